/*
 * Takes a player to an opponent level whose audio has to be fetched, and follows the download
 * window through its states: loading, paused, done, failed and offline. The fixture hosts the
 * audio on a local server and points the game's bundle entry at it; the tests then set faults on
 * that server to hold the download at a known point or make it fail. What the window shows is read
 * from the canvas and compared with the game's own locale texts. The bundle entry has to be
 * changed before play is pressed, as that press is what leads to the window.
 */
#include <optional>

#include <gmock/gmock.h>

#include "game/app/assets/PreloadingBundlesHelper.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/common/InternetChecker.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/level/Match3ScreenCore.h"
#include "journeys/Journey.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "services/assets/BundleLibrary.h"
#include "support/TestServer.h"

namespace tallowby::test {
namespace {

using namespace game;

/// Where the opponent levels' audio lies on the server, and under no name that the shipped index knows.
constexpr const char* HOSTED_AUDIO = "audio/pvp_m3-fresh/audio_pvp_m3_fresh.bundle";
/// The tenth level is the first sea battle.
constexpr int OPPONENT_LEVEL = 10;

/// A player at an opponent level whose audio is not on the device: the level waits behind the download window.
class DownloadWindows : public Journey {
protected:
    // Hosts the bytes of the shipped bundle under another name, so the download brings a bundle
    // the game can load and whose size is known. The file is in place before the server starts,
    // and the server runs before the launch so that the game finds a connection. A failed
    // assertion here keeps the test body from running.
    void SetUp() override {
        const auto bytes = ReadFile(Folders::Instance().shipped / "bundles_audio_pvp_m3");
        ASSERT_TRUE(bytes);
        audioSize = bytes->size();
        hosted.Write(HOSTED_AUDIO, *bytes);
        server.emplace(hosted.path);
        ASSERT_TRUE(LaunchAtMainScreen(OPPONENT_LEVEL));
        ASSERT_TRUE(RunUntil(InternetChecker::IsConnectionAvailable));
        // A newer version than the one shipped, and so not on the device.
        const_cast<assets::BundleLibItem&>(Audio()).file.binary = HOSTED_AUDIO;
    }

    // Refers to the entry inside the running game's library, not to a copy, which is why SetUp can
    // redirect the download through it. A bundle of this name must exist, as the result is
    // dereferenced unchecked.
    static const assets::BundleLibItem& Audio() {
        return *assets::BundleLibrary::Instance().GetBundleByName("audio/pvp_m3");
    }

    static bool IsShown(std::string_view path) { return !FindOnCanvas(path).empty(); }
    // Both buttons are looked at, so a window that showed the two together, or neither, would fail
    // this check and the next one alike.
    static bool ShowsStart() { return IsShown("DownloadWindow/StartButton") && !IsShown("DownloadWindow/PauseButton"); }
    static bool ShowsPause() { return !IsShown("DownloadWindow/StartButton") && IsShown("DownloadWindow/PauseButton"); }
    static const auto& Texts() { return LocaleLibrary::Locale().windows.download; }
    static std::string Message() { return TextOf("DownloadWindow/Message"); }
    static std::string Progress() { return TextOf("DownloadWindow/Progress/Label"); }
    /// As in "0.3mb / 0.7mb".
    std::string HalfWay() const {
        // For 1572864 bytes this is 1.5 megabytes, so the first number is made from 0.75 and the
        // second from 1.5.
        const float megabytes = static_cast<float>(audioSize) / 1024 / 1024;
        return PreloadingBundlesHelper::GetMbText(megabytes / 2) + " / " +
               PreloadingBundlesHelper::GetMbText(megabytes);
    }

    /// Lets the window settle first.
    void Picture(const std::string& name) {
        RunSeconds(0.9);
        Screenshot(name);
    }

    // Declared before the server, so it is destroyed after it, and the folder outlasts the server
    // that reads from it.
    TempFolder hosted;
    // Optional because it can start only once the bundle is written, and because a test can take
    // it down in mid-game.
    std::optional<TestServer> server;
    size_t audioSize = 0;
};

TEST_F(DownloadWindows, TheDownloadPausesAndGoesOnAndThenPlayOpensTheStartWindowOverIt) {
    // Half the bundle arrives, and the rest only when the fault is cleared.
    server->traffic.SetFault(HOSTED_AUDIO, {.stallAfter = audioSize / 2});
    ASSERT_TRUE(Press("BottomPanel/PlayButton", 30));
    ASSERT_TRUE(WaitForWindow("DownloadWindow"));
    EXPECT_TRUE(ShowsPause());
    EXPECT_EQ(TextOf("DownloadWindow/Title"), Texts().title);
    EXPECT_EQ(Message(), Texts().downloading);
    // The stall holds the label at half, so this is a state to wait for and not a moment that
    // could slip by between two frames.
    ASSERT_TRUE(RunUntil([&] { return Progress() == HalfWay(); }, 10)) << Progress();
    Picture("window-download");

    ASSERT_TRUE(Press("DownloadWindow/PauseButton"));
    EXPECT_TRUE(ShowsStart());
    EXPECT_EQ(TextOf("DownloadWindow/StartButton"), Texts().startButton);
    EXPECT_TRUE(IsShown("DownloadWindow/Progress")) << "a pause keeps the progress in view";
    Picture("window-download-paused");
    // Kept as the mark for the whole pause: the count must still be the same after the window is
    // reopened, and must rise once the download goes on.
    const int requests = server->traffic.Count(HOSTED_AUDIO);
    RunSeconds(1);
    EXPECT_EQ(server->traffic.Count(HOSTED_AUDIO), requests) << "nothing is asked for while paused";

    // Closed and opened again, the window still knows the pause.
    ASSERT_TRUE(Press("DownloadWindow/CloseButton"));
    ASSERT_TRUE(WaitForWindow(""));
    ASSERT_TRUE(Press("BottomPanel/PlayButton"));
    ASSERT_TRUE(WaitForWindow("DownloadWindow"));
    EXPECT_TRUE(ShowsStart());
    EXPECT_EQ(server->traffic.Count(HOSTED_AUDIO), requests);

    ASSERT_TRUE(Press("DownloadWindow/StartButton"));
    EXPECT_TRUE(ShowsPause());
    // The fault is still set here, so the new request is seen while the bundle cannot yet be
    // complete. Clearing it earlier could let the download end before the pause button was
    // checked.
    ASSERT_TRUE(RunUntil([&] { return server->traffic.Count(HOSTED_AUDIO) > requests; }, 10)) << "it goes on";
    server->traffic.ClearFaults();
    ASSERT_TRUE(RunUntil([] { return Message() == Texts().done; }, 20)) << Message();
    EXPECT_TRUE(ShowsStart());
    // One button serves to start, retry and play, so its text is what tells the states apart.
    EXPECT_EQ(TextOf("DownloadWindow/StartButton"), Texts().playButton);
    EXPECT_FALSE(IsShown("DownloadWindow/Progress"));
    Picture("window-download-done");

    ASSERT_TRUE(Press("DownloadWindow/StartButton"));
    EXPECT_EQ(TopWindow(), "StartPvpLevelWindow");
    // The start window is on top at once, while the download window gets half a second to leave
    // the canvas.
    RunSeconds(0.5);
    EXPECT_FALSE(IsShown("DownloadWindow"));
    const auto hiders = FindOnCanvas("WindowHider");
    ASSERT_EQ(hiders.size(), 1U);
    // The hider must lie directly beneath the top window: if it is child 3 of their parent, the
    // window is child 4.
    EXPECT_EQ(hiders.front()->SiblingIndex() + 1, WindowManager::Instance().TopWindow()->GetNode().SiblingIndex());

    ASSERT_TRUE(Press("StartPvpLevelWindow/PlayButton"));
    ASSERT_TRUE(WaitForScreen(ScreenNames::MATCH3_PVP));
    EXPECT_TRUE(RunUntil([] { return Match3ScreenCore::Instance().IsReadyForInteraction(); }));
}

TEST_F(DownloadWindows, AFailedDownloadIsRetriedWhileOnlineAndGoesOnWithTheWindowClosed) {
    server->traffic.SetFault(HOSTED_AUDIO, {.status = 503});
    ASSERT_TRUE(Press("BottomPanel/PlayButton", 30));
    ASSERT_TRUE(WaitForWindow("DownloadWindow"));
    // The retry text marks the failure as final for this attempt; until then the window may still
    // be loading.
    ASSERT_TRUE(RunUntil([] { return TextOf("DownloadWindow/StartButton") == Texts().retryButton; }, 20));
    EXPECT_EQ(Message(), Texts().error);
    EXPECT_FALSE(IsShown("DownloadWindow/Progress"));
    EXPECT_THAT(errors.Take(), testing::Contains(testing::HasSubstr("Web bundle loading error")));

    server->traffic.ClearFaults();
    // The server answers again but stops half way, so the retry can be observed in progress and is
    // still unfinished when the window is closed.
    server->traffic.SetFault(HOSTED_AUDIO, {.stallAfter = audioSize / 2});
    ASSERT_TRUE(Press("DownloadWindow/StartButton"));
    EXPECT_TRUE(ShowsPause());
    EXPECT_TRUE(IsShown("DownloadWindow/Progress"));
    EXPECT_EQ(Message(), Texts().downloading);
    ASSERT_TRUE(RunUntil([&] { return Progress() == HalfWay(); }, 10)) << Progress();

    // Closing the window leaves the download going; once it is in, play needs no window before the start window.
    ASSERT_TRUE(Press("DownloadWindow/CloseButton"));
    ASSERT_TRUE(WaitForWindow(""));
    server->traffic.ClearFaults();
    // Loading also ends when a download fails, hence the separate check for an error after it.
    ASSERT_TRUE(RunUntil([] { return !PreloadingBundlesHelper::ContentGroup().IsLoading(); }, 20));
    EXPECT_FALSE(PreloadingBundlesHelper::ContentGroup().IsError());
    ASSERT_TRUE(Press("BottomPanel/PlayButton"));
    EXPECT_EQ(TopWindow(), "StartPvpLevelWindow");
}

TEST_F(DownloadWindows, WithTheServerGoneTheDownloadFailsAndARetryOpensTheNoInternetNotice) {
    server.reset();
    // The game was launched with a connection, so it has to notice the loss first. The retry below
    // depends on that: online it would start the download again, as in the test above, and offline
    // it opens the notice.
    ASSERT_TRUE(RunUntil([] { return !InternetChecker::IsConnectionAvailable(); }, 20));
    ASSERT_TRUE(Press("BottomPanel/PlayButton", 30));
    ASSERT_TRUE(WaitForWindow("DownloadWindow"));
    ASSERT_TRUE(RunUntil([] { return TextOf("DownloadWindow/StartButton") == Texts().retryButton; }, 20));
    EXPECT_TRUE(ShowsStart());
    EXPECT_EQ(Message(), Texts().error);
    Picture("window-download-failed");

    ASSERT_TRUE(Press("DownloadWindow/StartButton"));
    ASSERT_TRUE(WaitForWindow("NoInternetWindow"));
    Picture("window-download-offline");
    ASSERT_TRUE(Press("NoInternetWindow/CloseButton"));
    EXPECT_TRUE(WaitForWindow("DownloadWindow")) << "the download window waits under the notice";
    // Only the game's own requests complain of the missing host; the bundle's download does not.
    EXPECT_THAT(errors.Take(), testing::Each(testing::HasSubstr("Couldn't connect to server")));
}

} // namespace
} // namespace tallowby::test
