/*
 * Destroys a node under two guarded tweens and a plain one and checks that only the guarded ones
 * report it.
 */
#include <gmock/gmock.h>

#include "platform/render/SpriteRenderer.h"
#include "services/logging/DebugTweenShortcutExtensions.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using testing::EndsWith;
using GuardedTweenTest = LoopTest;

TEST_F(GuardedTweenTest, ALostTargetIsReportedOnceWithItsLabel) {
    const Ref<Node> node = world.Root().CreateChild("Rope");
    guarded::Scale(node, "Rope::Pull", 2, 1);
    tween::NewSequence().Append(guarded::Fade(node->Add<SpriteRenderer>(), "Rope::Vanish", 0, 1));
    tween::Scale(node, 2, 1);
    node->Destroy();
    // Over several frames, a tween that reported its lost target in each of them would leave more
    // than two errors.
    RunFrames(5);
    EXPECT_THAT(errors.Take(), testing::ElementsAre(EndsWith("Scale tween target fail! info: Rope::Pull"),
                                                    EndsWith("Fade tween target fail! info: Rope::Vanish")));
}

} // namespace
} // namespace tallowby::test
