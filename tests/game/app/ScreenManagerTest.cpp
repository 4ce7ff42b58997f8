/*
 * Drives a BaseScreenManager whose screens and curtains write each step into one string, so that a
 * test can compare the whole order of a switch with a line of text. The fixture starts the manager
 * on screen A, and each call of Story() lets the current switch finish and hands over the steps
 * since the last call. Screens called BadInit and BadLoad throw on purpose, which leads to the
 * fallback screen. The last tests check a few plain functions on numbers and versions.
 */
#include <gmock/gmock.h>

#include "game/app/AppPrimaryInitializer.h"
#include "game/app/assets/PreloadingBundlesHelper.h"
#include "game/app/screens/BaseScreenManager.h"
#include "game/data/common/Text.h"
#include "platform/async/Wait.h"
#include "support/LoopTest.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Writes its steps into a story. Its name says how it misbehaves.
class StoryScreen final : public BaseScreen {
public:
    StoryScreen(std::string_view name, std::string& story) : BaseScreen(name), _story(story) {}
    void OnEscapeButtonClick() override {}

private:
    Task<> PerformInitAsync(CancellationToken token) override {
        // Told before the wait, so the step appears in the story even when the screen then fails
        // or is disposed of.
        Tell("init");
        // Waiting a frame makes the load span frames, so a test can act in the middle of it and a
        // failure comes from a resumed task.
        co_await NextFrame(token);
        if (Name() == "BadInit")
            throw std::runtime_error("no scene");
    }
    Task<> PerformLoadAsync(ScreenParams, CancellationToken token) override {
        Tell("load");
        co_await NextFrame(token);
        if (Name() == "BadLoad")
            throw std::runtime_error("no level");
    }
    void PerformBeginDisplaying() override { Tell("show"); }
    void PerformBeginWork() override { Tell("work"); }
    void PerformLockNonUiInteractions() override { Tell("lock"); }
    void PerformUnlockNonUiInteractions() override { Tell("unlock"); }
    void PerformEndWork() override { Tell("rest"); }
    void PerformEndDisplaying() override { Tell("hide"); }
    void PerformUnload() override { Tell("unload"); }
    void PerformDispose() override { Tell("dispose"); }
    void Tell(std::string_view step) { _story += fmt::format("{}.{} ", Name(), step); }

    std::string& _story;
};

// Makes the base's switching calls public for the tests and gives its own story to every screen it
// creates.
class StoryManager final : public BaseScreenManager {
public:
    using BaseScreenManager::PostSwitchToScreenAsync;
    using BaseScreenManager::PreSwitchToScreenAsync;
    using BaseScreenManager::SwitchToScreenAsync;

    std::string story;

private:
    void PerformInit() override {}
    void PerformStart() override { SwitchToScreenAsync("A", false, {}).Forget(); }
    std::shared_ptr<BaseScreen> CreateScreen(std::string_view name) override {
        return std::make_shared<StoryScreen>(name, story);
    }
    Task<> PerformShowCurtainsAsync() override { return Curtains("close "); }
    Task<> PerformHideCurtainsAsync() override { return Curtains("open "); }
    Destination FallbackScreen() const override { return {"A"}; }
    void OnFellBack() override { story += "alert "; }
    void PerformDispose() override {}

    Task<> Curtains(const char* move) {
        // The move is written at once, while the returned task ends a frame later.
        story += move;
        return NextFrame();
    }
};

class ScreenManagerTest : public LoopTest {
protected:
    ScreenManagerTest() {
        screens->Init();
        screens->Start();
        // Drops the steps of A's first appearance, so each test's story begins with A at work.
        Story();
    }

    /// Lets any switch finish, and answers what has happened since the last time.
    std::string Story() {
        // Ten frames outlast the longest switch here, in which the curtains, init and load each
        // wait for a frame. The exchange leaves an empty story for the next call.
        RunFrames(10);
        return std::exchange(screens->story, {});
    }

    std::shared_ptr<StoryManager> screens = std::make_shared<StoryManager>();
};

TEST_F(ScreenManagerTest, ASwitchHappensBehindTheCurtainsAndCarriesALockOver) {
    screens->AddNonUiInteractionLock();
    screens->SwitchToScreenAsync("B", true, {}).Forget();
    // The refused switch throws at once through Result() and leaves no step of C in the story
    // below.
    EXPECT_THAT([&] { screens->SwitchToScreenAsync("C", true, {}).Result(); },
                ThrowsMessage<std::logic_error>("cant switch while previous switch still in progress!"));
    // The lock belongs to the manager, not to a screen: A is unlocked before it rests, and B is
    // locked as soon as it works.
    EXPECT_EQ(Story(), "A.lock A.unlock A.rest close A.hide A.unload B.init B.load B.show open B.work B.lock ");

    screens->RemoveNonUiInteractionLock();
    screens->SwitchToScreenAsync("B", false, {}).Forget();
    // B is loaded again but not initialised again, since the manager keeps a screen that it has
    // created. With the second argument false the curtains stay out.
    EXPECT_EQ(Story(), "B.unlock B.rest B.hide B.unload B.load B.show B.work ");
    // The one lock has already been removed, so there is none left to take away.
    EXPECT_THROW(screens->RemoveNonUiInteractionLock(), std::logic_error);
}

TEST_F(ScreenManagerTest, APreSwitchLoadsBehindTheWorkingScreen) {
    screens->PreSwitchToScreenAsync("B", {}).Forget();
    EXPECT_EQ(Story(), "B.init B.load ");
    // Neither refused call disturbs the waiting B, which the right call below can still bring up.
    EXPECT_THAT([&] { screens->PostSwitchToScreenAsync("C", false).Result(); },
                ThrowsMessage<std::logic_error>("target screen 'C' does not match pre-switched screen 'B'!"));
    EXPECT_THAT(
        [&] { screens->SwitchToScreenAsync("C", false, {}).Result(); },
        ThrowsMessage<std::logic_error>("invalid state! current is 'PreSwitchedStandby' while 'Standby' expected!"));

    screens->PostSwitchToScreenAsync("B", false).Forget();
    EXPECT_EQ(Story(), "A.rest A.hide A.unload B.show B.work ");
}

TEST_F(ScreenManagerTest, AScreenThatFailsGivesWayToTheFallbackEveryTime) {
    screens->SwitchToScreenAsync("BadLoad", true, {}).Forget();
    // A was unloaded before BadLoad began, so falling back must load it again. BadLoad was
    // initialised, so it is unloaded and not disposed of.
    EXPECT_EQ(Story(), "A.rest close A.hide A.unload BadLoad.init BadLoad.load BadLoad.unload "
                       "A.load A.show open A.work alert ");
    // A screen whose init failed is disposed of and not kept, so the second attempt must run its
    // init again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        screens->SwitchToScreenAsync("BadInit", true, {}).Forget();
        EXPECT_THAT(Story(), HasSubstr("BadInit.init BadInit.dispose A.load A.show open A.work alert "));
    }
    EXPECT_FALSE(screens->SwitchInProgress());
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("no level"), HasSubstr("no scene"), HasSubstr("no scene")));
}

TEST_F(ScreenManagerTest, DisposingInTheMiddleOfAFirstLoadTakesEveryScreenDown) {
    screens->SwitchToScreenAsync("B", false, {}).Forget();
    // No frame has run since the switch began, so B is still in its init and never reaches its
    // load. The second call must add nothing to the story.
    screens->Dispose();
    screens->Dispose();
    EXPECT_EQ(Story(), "A.rest A.hide A.unload B.init A.dispose B.dispose ");
}

TEST(ShellNumbers, TheMatchWeightFollowsTheScreensShape) {
    // The weight depends on width divided by height and grows with it: 1080 / 2160 is 0.5 and
    // gives 0.15, 1536 / 2048 is 0.75 and gives 0.7.
    const std::pair<Vec2, float> cases[] = {{{1080, 2560}, 0},    {{1080, 2400}, 0.11f}, {{1080, 2160}, 0.15f},
                                            {{1080, 1920}, 0.4f}, {{1536, 2048}, 0.7f},  {{2560, 1080}, 1}};
    for (const auto& [size, weight] : cases)
        EXPECT_NEAR(AppPrimaryInitializer::MatchWeight(size.x / size.y), weight, 1e-5) << size.x << 'x' << size.y;
}

TEST(ShellNumbers, MegabytesShowAtMostOneDecimal) {
    // A decimal that rounds to zero is left out, so 2.96 becomes "3mb" and not "3.0mb".
    for (const auto& [size, text] : {std::pair{6.17f, "6.2mb"}, {12.34f, "12.3mb"}, {2.96f, "3mb"}, {0.0f, "0mb"}})
        EXPECT_EQ(PreloadingBundlesHelper::GetMbText(size), text);
}

TEST(ShellNumbers, OnlyAVersionOlderPartByPartIsOlder) {
    // Parts compare as numbers and the first that differs decides: 3 is less than 10 in "1.2.10",
    // and 0 is less than 1 in "1.1.0" whatever follows. Versions with different counts of parts,
    // or with a part that is no number, are not called older, so "1.2.3" against "2" gives false.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"1.2.3", "1.2.10", true}, {"1.10.0", "1.9.9", false}, {"1.2.3", "1.2.3", false}, {"1.0.10000", "1.1.0", true},
        {"1.2", "1.2.0", false},   {"1.2.3", "1.2.x", false},  {"", "1.0", false},        {"1..2", "1.0.2", false},
        {"1.2.3", "2", false},     {"2.0.0", "10.0.0", true}};
    for (const auto& [version, required, older] : cases)
        EXPECT_EQ(IsVersionOlder(version, required), older) << version << " against " << required;
}

} // namespace
} // namespace tallowby::test
