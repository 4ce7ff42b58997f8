#pragma once

#include <map>

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"
#include "game/ui/settings/ProfileData.h"

namespace tallowby::platform {
class InputField;
}

namespace tallowby::game {

class AvatarButton;

/// Lets the player choose a name and an avatar. On closing it reports what was saved, or else what it began with;
/// storing that is the opener's business.
class EditProfileWindow final : public WindowWith<EditProfileParams> {
public:
    /// Empty unless one is open.
    static Ref<EditProfileWindow> CurrentInstance() { return _currentInstance; }
    static inline Event<> onCurrentInstanceAssigned;

    void Load(EditProfileParams params) override;
    void Bind(Fields& fields) override;

    // The areas that the tutorial highlights.
    Ref<Node> nameInputFieldRect;
    Ref<Node> avatarsScrollRect;
    Ref<Node> saveButtonRect;

private:
    void PerformBeginWork() override;
    void PerformEndWork() override { _currentInstance = nullptr; }
    void PerformOnClosed() override { InvokeOnce(_params.onClose, _currentData); }

    void SelectAvatar(int avatarId);
    void OnNameChangeClick();
    void OnSaveClick();

    static inline Ref<EditProfileWindow> _currentInstance;

    Ref<InputField> _nameInputField;
    Ref<GameButton> _nameChangeButton;
    Ref<Node> _avatarsContainer;
    /// Moves onto the chosen avatar.
    Ref<Node> _selectionMark;
    Ref<GameButton> _saveButton;

    EditProfileParams _params;
    ProfileData _currentData;
    int _selectedAvatarId = 0;
    std::map<int, Ref<AvatarButton>> _avatarButtons;
};

} // namespace tallowby::game
