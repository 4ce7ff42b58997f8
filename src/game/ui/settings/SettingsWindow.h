#pragma once

#include "game/app/windows/Window.h"

namespace tallowby::game {

class AvatarButton;
class SwitchIconButton;

/// The player's profile, the switches for music and sound, and the ways to the support and to the terms.
class SettingsWindow final : public Window {
public:
    void Bind(Fields& fields) override;

private:
    void PerformInit() override;
    void PerformBeginWork() override;
    void PerformEndWork() override;

    void ShowProfile();
    void EditProfile();

    Ref<AvatarButton> _avatarButton;
    Ref<GameButton> _nameChangeButton;
    Ref<Text> _nameText;
    Ref<Text> _levelText;
    Ref<SwitchIconButton> _musicSwitch;
    Ref<SwitchIconButton> _soundSwitch;
    Ref<GameButton> _supportButton;
    Ref<GameButton> _termsAndPrivacyButton;
    Ref<Text> _versionInfo;
    Ref<Text> _userId;
};

} // namespace tallowby::game
