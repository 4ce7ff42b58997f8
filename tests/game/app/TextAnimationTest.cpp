/*
 * Plays text animations and a warp on built UI objects and compares the characters with an
 * untouched copy. The fixture copies the characters before anything plays; the tests then advance
 * time and read heights and colours again. The warp test works the other way round: it copies the
 * bent characters and rebuilds the text to get the plain ones.
 */
#include <gmock/gmock.h>

#include "game/app/text/TextCharAnimator.h"
#include "platform/ui/UiTest.h"

namespace tallowby::test {
namespace {

Vec3 CenterOf(const TextCharacter& character) {
    return (character.corners[0] + character.corners[2]) / 2.0f;
}

class TextAnimationTest : public UiTest {
protected:
    TextAnimationTest() {
        Build(R"([{"name": "Title", "components": {"Text": {"text": "ab cde"}, "TextCharAnimator": {"states": [
            {"name": "Rise", "characterDelay": 0.1, "duration": 0.5,
             "modifiers": [{"transform": {"position": [0, 100, 0], "positionCurve": [[0, 0], [1, 1, "linear"]]}}]},
            {"name": "Snap", "characterDelay": 0.1, "modifiers": [{"gradient": ["#ffffff", "#ff0000"]}]},
            {"name": "Broken", "duration": 1, "modifiers": [null]}]}}}])");
        text = The<Text>("Title");
        animator = The<game::TextCharAnimator>("Title");
        plain.assign(text->Characters().begin(), text->Characters().end());
    }

    float RiseOf(size_t index) { return (CenterOf(text->Characters()[index]) - CenterOf(plain[index])).y; }

    Ref<Text> text;
    Ref<game::TextCharAnimator> animator;
    std::vector<TextCharacter> plain;
};

TEST_F(TextAnimationTest, VisibleCharactersStartOneDelayApartAndKeepTheirLastPose) {
    animator->Play("Rise");
    // Turns start 0.1 s apart and last 0.5 s: 'a' is at 0.3 / 0.5 = 60%, 'c' has the third turn
    // and is at 0.1 / 0.5 = 20%, and 'e' waits until 0.4 s.
    RunSeconds(0.3);
    EXPECT_NEAR(RiseOf(0), 60, 0.1);
    EXPECT_NEAR(RiseOf(3), 20, 0.1) << "the space takes no turn";
    EXPECT_NEAR(RiseOf(5), 0, 0.1);

    // The last character arrives at 0.4 + 0.5 = 0.9 s, yet the state still counts as playing at
    // 0.98 s, which fits 5 * 0.1 + 0.5 = 1 s.
    RunSeconds(0.68);
    EXPECT_TRUE(animator->IsPlaying());
    RunFrames(2);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_NEAR(RiseOf(5), 100, 0.1);

    animator->resetMeshAfterPlaying = true;
    animator->Stop();
    EXPECT_NEAR(RiseOf(5), 0, 0.1);
}

TEST_F(TextAnimationTest, FollowsAChangedTextAndTakesADurationOfZero) {
    animator->Play("Rise");
    RunFrames();
    text->SetText("xyz");
    animator->Play("Snap");
    // The second letter's turn came at 0.1 s and it is red at once; the third waits until 0.2 s.
    RunSeconds(0.15);
    EXPECT_EQ(text->Characters()[1].colors[0], Color(1, 0, 0, 1));
    EXPECT_EQ(text->Characters()[2].colors[0], Color(1, 1, 1, 1));
    RunSeconds(0.2);
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(TextAnimationTest, AnUnknownOrBrokenStateOnlyStopsWhatPlays) {
    // State names are case-sensitive, so "rise" is unknown. It stops the running state without a
    // log entry: the one error after both rounds is about "Broken".
    for (const char* name : {"rise", "Broken"}) {
        animator->Play("Rise");
        animator->Play(name);
        EXPECT_FALSE(animator->IsPlaying());
    }
    EXPECT_THAT(errors.Take(), testing::ElementsAre(testing::EndsWith(
                                   "TextCharAnimatorState: some modifiers are null in state 'Broken'")));
}

TEST_F(TextAnimationTest, AWarpLiftsCharactersAndTurnsThemAlongItsSlope) {
    Build(
        R"([{"name": "Arch", "components": {"Text": {"text": "ooooo"}, "TextWarp": {"curve": [0, 1, 0], "curveScale": 40}}},
              {"name": "Empty", "components": {"Text": {}, "TextWarp": {}}}])");
    Text& arch = The<Text>("Arch");
    const std::vector<TextCharacter> bent(arch.Characters().begin(), arch.Characters().end());
    arch.Rebuild();
    EXPECT_NEAR((CenterOf(bent[2]) - CenterOf(arch.Characters()[2])).y, 40, 0.5);
    // Corners 0 and 3 lie one after the other along the line, so their heights show the tilt: up
    // before the peak, down after it.
    EXPECT_GT(bent[1].corners[3].y, bent[1].corners[0].y + 1);
    EXPECT_LT(bent[3].corners[3].y, bent[3].corners[0].y - 1);
}

} // namespace
} // namespace tallowby::test
