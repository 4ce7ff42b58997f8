/*
 * Fills the settings window from the player's data and turns its clicks into changed settings,
 * analytics events or further windows. PerformInit writes the texts and switch states, and
 * PerformBeginWork attaches the listeners. The profile takes a longer way: EditProfile opens the
 * edit window, whose result goes through SaveProfile into the player's record, and ShowProfile
 * then reads it back from there. The window keeps no copy of the profile.
 */
#include "game/ui/settings/SettingsWindow.h"

#include <fmt/format.h>

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/MetaEvents.h"
#include "game/app/GameFeedback.h"
#include "game/app/buttons/Buttons.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/common/InternetChecker.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/player/Player.h"
#include "game/ui/settings/ProfileData.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "services/device/OperatingSystem.h"

namespace tallowby::game {
namespace {

using ModePlace = ProfileWindowSwitchModeEvent::ModePlace;

// The setting is read again after the change, so the event carries the new state: if music was on,
// it is turned off and the event says false.
void ToggleMusic() {
    SettingsController& settings = Player::Instance().Settings();
    settings.SetMusicEnabled(!settings.IsMusicEnabled());
    AnalyticsService::LogEvent(ProfileWindowSwitchModeEvent(ModePlace::Music, settings.IsMusicEnabled()));
}

void ToggleSound() {
    SettingsController& settings = Player::Instance().Settings();
    settings.SetSoundsEnabled(!settings.IsSoundsEnabled());
    AnalyticsService::LogEvent(ProfileWindowSwitchModeEvent(ModePlace::Sound, settings.IsSoundsEnabled()));
}

void OpenSupport() {
    if (InternetChecker::IsConnectionAvailable())
        GameFeedback::Open(LocaleLibrary::Locale().windows.support.mailPrefix);
    else
        WindowManager::Instance().OpenNoInternetWindow();
}

// The record is a reference to the player's own data, so the fields besides these two go into
// SetData with the values they already have.
void SaveProfile(const ProfileData& profile) {
    PlayerData& record = Player::Instance().GetData();
    record.nickName = profile.nickName;
    record.avatarId = profile.avatarId;
    Player::Instance().SetData(record);
}

} // namespace

REGISTER_COMPONENT(SettingsWindow);

void SettingsWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("avatarButton", _avatarButton)("nameChangeButton", _nameChangeButton);
    fields("nameText", _nameText)("levelText", _levelText)("musicSwitch", _musicSwitch)("soundSwitch", _soundSwitch);
    fields("supportButton", _supportButton)("termsAndPrivacyButton", _termsAndPrivacyButton);
    fields("versionInfo", _versionInfo)("userId", _userId);
}

void SettingsWindow::PerformInit() {
    const auto& texts = LocaleLibrary::Locale().windows.settings;
    const SettingsController& settings = Player::Instance().Settings();
    _versionInfo->SetText(fmt::format("{}: {}", texts.version, device::OperatingSystem::GameVersion()));
    _userId->SetText(fmt::format("{}: {}", texts.userId, settings.Id()));
    _levelText->SetText(std::to_string(Player::Instance().GetData().level.currentLevelOrder));
    _musicSwitch->SetState(settings.IsMusicEnabled());
    _soundSwitch->SetState(settings.IsSoundsEnabled());
    // Name and avatar are set through a method of their own because they can change while the
    // window is open. The texts above are written just once, here.
    ShowProfile();
}

void SettingsWindow::PerformBeginWork() {
    Listen(_avatarButton, [this] { EditProfile(); });
    Listen(_nameChangeButton, [this] { EditProfile(); });
    Listen(_musicSwitch, ToggleMusic);
    Listen(_soundSwitch, ToggleSound);
    Listen(_supportButton, OpenSupport);
    Listen(_termsAndPrivacyButton, [] { WindowManager::Instance().OpenPrivacyPolicyWindow(); });
    // PerformEndWork logs the matching Close event, so a new way of leaving the window should
    // still pass through there.
    AnalyticsService::LogEvent(ProfileWindowEvent(ProfileWindowEvent::WindowStatus::Open));
}

void SettingsWindow::PerformEndWork() {
    AnalyticsService::LogEvent(ProfileWindowEvent(ProfileWindowEvent::WindowStatus::Close));
}

void SettingsWindow::ShowProfile() {
    const PlayerData& record = Player::Instance().GetData();
    _nameText->SetText(record.nickName);
    _avatarButton->SetAvatar(record.avatarId);
}

// The edit window reports on closing even if nothing was saved. In that case SaveProfile writes
// back the values the editor began with. The handle to this window is tested because the window
// may be gone by then: the profile is stored either way, and just the redraw is skipped.
void SettingsWindow::EditProfile() {
    WindowManager::Instance().OpenEditProfileWindow([self = Ref(this)](const ProfileData& profile) {
        SaveProfile(profile);
        if (self)
            self->ShowProfile();
    });
}

} // namespace tallowby::game
