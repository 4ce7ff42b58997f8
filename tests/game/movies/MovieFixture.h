#pragma once

#include <memory>
#include <string>

#include "game/movies/MovieScene.h"
#include "game/movies/TimeProcessor.h"
#include "platform/animation/Animator.h"
#include "platform/render/Screen.h"
#include "support/Content.h"
#include "support/LoopTest.h"

namespace tallowby::test {

/// A small movie scene: a camera that sees x from -10 to 10 and y from -5 to 5, a boat whose rig animates it, a
/// buoy the boat may sail to, and a sail with a material. The test gives the rig's states and the scene's lists.
class MovieFixture : public LoopTest {
protected:
    void Load(const std::string& rigStates, const std::string& sceneFields) {
        root = Spawn(
            R"({"name": "Movie", "components": {"MovieScene": {"viewport": "Camera", "animators": ["Boat/Rig"],)" +
            sceneFields + R"(}}, "children": [
            {"name": "Camera", "position": [0, 0, -10], "components": {"Camera": {"orthographicSize": 5}}},
            {"name": "Boat", "position": [-2, 1], "components": {"BoxCollider": {"size": [1, 1]}}, "children": [
                {"name": "Rig", "components": {"Animator": {"states": )" +
            rigStates + R"(}}}]},
            {"name": "Buoy", "position": [2, 1]},
            {"name": "Sail", "components": {"SpriteRenderer": {}}}]})");
        scene = root->Get<game::MovieScene>();
        rig = root->FindDescendant("Rig")->Get<Animator>();
        boat = root->FindDescendant("Boat");
    }

    /// Sets a trigger and lets the animator follow it.
    void Trigger(std::string_view name) {
        rig->SetTrigger(name);
        RunFrames();
    }

    Screen screen{1000, 500};
    CancellationSource lifetime;
    std::shared_ptr<game::TimeProcessor> clock = game::TimeProcessor::Create(lifetime.Token());
    Ref<Node> root;
    Ref<game::MovieScene> scene;
    Ref<Animator> rig;
    Ref<Node> boat;
};

} // namespace tallowby::test
