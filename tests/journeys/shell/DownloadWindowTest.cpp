/*
 * Opens an opponent level directly through the window manager after renaming its audio bundle to
 * one that cannot be had, and checks that the download window reports the error and that its
 * button then leads to the offline notice.
 */
#include "game/app/assets/PreloadingBundlesHelper.h"
#include "game/data/library/LocaleLibrary.h"
#include "journeys/WindowJourney.h"
#include "services/assets/BundleLibrary.h"

namespace tallowby::test {
namespace {

using namespace game;

using DownloadWindow = WindowJourney;

LibPtr<LevelLibItem> FirstOpponentLevel() {
    // Empty entries are skipped, and null comes back when no level is an opponent one.
    for (const auto& level : LevelLibrary::Instance().LevelsByOrder())
        if (level && level->IsPvp())
            return level;
    return nullptr;
}

TEST_F(DownloadWindow, AnOpponentLevelWithoutItsSoundsIsFetchedFirstAndOfflineThatEndsInANotice) {
    const auto level = FirstOpponentLevel();
    ASSERT_TRUE(level);
    const auto sounds = PreloadingBundlesHelper::GetBundlesForPvpLevel().at(0);
    // The entry is changed in place, before the window opens, so that the level counts as lacking
    // its sounds.
    const_cast<assets::BundleLibItem&>(*sounds).file.binary = "gone.bundle";

    Windows().OpenStartAnyTypeLevelWindow(level, false);
    ASSERT_TRUE(WaitForWindow("DownloadWindow"));
    ASSERT_TRUE(RunUntil([] { return !PreloadingBundlesHelper::ContentGroup().IsLoading(); }));
    RunSeconds(0.5);
    EXPECT_EQ(TextOf("DownloadWindow/Message"), LocaleLibrary::Locale().windows.download.error);
    ASSERT_TRUE(Press("DownloadWindow/StartButton"));
    EXPECT_TRUE(WaitForWindow("NoInternetWindow"));
}

} // namespace
} // namespace tallowby::test
