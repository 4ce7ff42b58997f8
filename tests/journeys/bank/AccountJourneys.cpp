/*
 * Walks through the terms, settings, profile and privacy windows by pressing their buttons, and
 * checks what is stored, opened or shown next. The two aliases give the tests their suite names
 * and choose how they begin: Terms with no saved player, Account on the first level's board with
 * the terms already accepted. Being online depends on whether a test makes a server before the
 * launch.
 */
#include "journeys/WindowJourney.h"
#include "services/configuration/ConfigurationData.h"
#include "support/TestServer.h"

namespace tallowby::test {
namespace {

using namespace game;
using Terms = Journey;
using Account = WindowJourney;

TEST_F(Terms, AgreeingLetsLoadingGoOnAndIsAskedOnlyOnce) {
    Launch();
    ASSERT_TRUE(WaitForWindow("TermsAgreementWindow"));
    RunSeconds(0.5);
    Screenshot("window-terms");
    ASSERT_TRUE(Press("TermsAgreementWindow/AgreeButton"));
    ASSERT_TRUE(WaitForScreen(ScreenNames::MATCH3));
    // The answer was kept in the data folder, so this time the level screen must come without a
    // press.
    Launch();
    EXPECT_TRUE(WaitForScreen(ScreenNames::MATCH3));
}

TEST_F(Terms, DismissingThemQuits) {
    // With a server the privacy link opens its address instead of the offline notice. Following
    // the link must not quit; closing the window must.
    TestServer server;
    Launch();
    ASSERT_TRUE(Press("TermsAgreementWindow/PrivacyButton", 40));
    EXPECT_EQ(fakeDevice->openedUrls, std::vector{configuration::ConfigurationData::Instance().privacyPolicyUrl});
    EXPECT_FALSE(engine.IsQuitRequested());
    ASSERT_TRUE(Press("TermsAgreementWindow/CloseButton"));
    EXPECT_TRUE(engine.IsQuitRequested());
}

TEST_F(Account, ASavedNameIsFilteredAndSurvivesARestart) {
    // SetUp has set 30. A player at level 1 is taken straight to the level screen, which the wait
    // after the restart expects.
    Player().GetData().level.currentLevelOrder = 1;
    Player().GetData().nickName = "";
    Windows().OpenSettingsWindow();
    ASSERT_TRUE(Press("SettingsWindow/NameChangeButton"));
    ASSERT_TRUE(Press("EditProfileWindow/NameChangeButton"));
    // Closed without saving, so this name must not be stored.
    Type("Dropped");
    ASSERT_TRUE(Press("EditProfileWindow/CloseButton"));
    EXPECT_EQ(Player().GetData().nickName, "");

    ASSERT_TRUE(Press("SettingsWindow/Portrait"));
    ASSERT_TRUE(Press("EditProfileWindow/NameChangeButton"));
    // Spaces, the underscore and the exclamation mark are dropped, while letters stay, Cyrillic
    // ones too.
    Type(" Ab_c!Я ");
    // The second button, at index 1, is the avatar stored as id 2.
    Tap(ScreenCenterOf(*FindOnCanvas("EditProfileWindow/AvatarButton").at(1)));
    Picture("window-edit-profile");
    ASSERT_TRUE(Press("EditProfileWindow/SaveButton"));
    EXPECT_EQ(TextOf("SettingsWindow/Name"), "AbcЯ");
    ASSERT_TRUE(Press("SettingsWindow/SoundSwitch"));
    Picture("window-settings");

    Launch();
    ASSERT_TRUE(WaitForScreen(ScreenNames::MATCH3));
    EXPECT_EQ(Player().GetData().nickName, "AbcЯ");
    EXPECT_EQ(Player().GetData().avatarId, 2);
    EXPECT_FALSE(Player().Settings().IsSoundsEnabled());
}

// No server is made here, so each link brings up the notice and no address may reach the device.
TEST_F(Account, OfflineTheLinksOpenANoticeInstead) {
    Windows().OpenSettingsWindow();
    ASSERT_TRUE(Press("SettingsWindow/SupportButton"));
    Picture("window-no-internet");
    ASSERT_TRUE(Press("NoInternetWindow/CloseButton"));
    ASSERT_TRUE(Press("SettingsWindow/TermsButton"));
    Picture("window-privacy");
    ASSERT_TRUE(Press("PrivacyPolicyWindow/TermsOfUseButton"));
    ASSERT_TRUE(Press("NoInternetWindow/CloseButton"));
    EXPECT_TRUE(fakeDevice->openedUrls.empty());

    ASSERT_TRUE(Press("SettingsWindow/TermsButton"));
    ASSERT_TRUE(Press("PrivacyPolicyWindow/DeleteAccountButton"));
    Picture("window-delete-account");
    ASSERT_TRUE(Press("DeleteAccountWindow/CloseButton"));
    // Neither the closed window nor the privacy window it was opened from may remain on top of the
    // settings.
    EXPECT_EQ(TopWindow(), "SettingsWindow");
}

} // namespace
} // namespace tallowby::test
