/*
 * Edits the name and avatar as a draft. Load copies the player's record into the controls and into
 * _currentData, the pair handed to onClose once the window has closed. Typing and picking change
 * just the input field and _selectedAvatarId, and a click on save moves them into _currentData, so
 * closing in another way reports the values from Load. Load has to run before PerformBeginWork,
 * which attaches listeners to the avatar buttons made there.
 */
#include "game/ui/settings/EditProfileWindow.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/app/buttons/Buttons.h"
#include "game/data/common/Text.h"
#include "game/data/player/Player.h"
#include "platform/scene/Fields.h"
#include "platform/ui/InputField.h"

namespace tallowby::game {
namespace {

constexpr int NAME_INPUT_LIMIT = 20;
constexpr std::array AVATAR_IDS{1, 2};

// The range from А to я leaves out Ё and ё, which Unicode places apart from the other Russian
// letters, so they are tested by themselves.
bool IsNameCharacter(char32_t code) {
    const auto isIn = [code](char32_t first, char32_t last) { return code >= first && code <= last; };
    const bool isLatin = isIn(U'A', U'Z') || isIn(U'a', U'z');
    const bool isCyrillic = isIn(U'А', U'я') || code == U'Ё' || code == U'ё';
    return isLatin || isCyrillic || isIn(U'0', U'9') || code == U' ';
}

} // namespace

REGISTER_COMPONENT(EditProfileWindow);

void EditProfileWindow::Load(EditProfileParams params) {
    _params = std::move(params);
    const PlayerData& record = Player::Instance().GetData();
    _currentData = {record.nickName, record.avatarId};

    _nameInputField->characterLimit = NAME_INPUT_LIMIT;
    _nameInputField->characterFilter = IsNameCharacter;
    _nameInputField->readOnly = true;
    _nameInputField->SetText(record.nickName);

    for (const int id : AVATAR_IDS) {
        _avatarButtons[id] =
            GameAssetsController::Instance().MainUi().Instantiate<AvatarButton>("AvatarButton", _avatarsContainer);
        _avatarButtons[id]->SetAvatar(id);
    }
    // This comes after the loop because the mark is hung on one of the buttons just made.
    SelectAvatar(record.avatarId);
}

void EditProfileWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("nameInputField", _nameInputField)("nameChangeButton", _nameChangeButton)("saveButton", _saveButton);
    fields("avatarsContainer", _avatarsContainer)("selectionMark", _selectionMark);
    fields("nameInputFieldRect", nameInputFieldRect)("avatarsScrollRect", avatarsScrollRect);
    fields("saveButtonRect", saveButtonRect);
}

void EditProfileWindow::PerformBeginWork() {
    _currentInstance = this;
    onCurrentInstanceAssigned.Invoke();
    Listen(_nameChangeButton, [this] { OnNameChangeClick(); });
    Listen(_saveButton, [this] { OnSaveClick(); });
    for (const auto& [id, button] : _avatarButtons)
        Listen(button, [this, id] { SelectAvatar(id); });
}

void EditProfileWindow::SelectAvatar(int avatarId) {
    // The id is kept even if it has no button. With 7, the mark goes to avatar 1, yet saving
    // without a new pick still reports 7.
    _selectedAvatarId = avatarId;
    // An id without a picture of its own is shown as the first avatar.
    const int shownId = _avatarButtons.contains(avatarId) ? avatarId : AVATAR_IDS.front();
    _selectionMark->SetActive(false);
    _selectionMark->SetParent(_avatarButtons.at(shownId)->GetNode());
    _selectionMark->SetActive(true);
}

void EditProfileWindow::OnNameChangeClick() {
    _nameInputField->readOnly = false;
    _nameInputField->Focus();
}

void EditProfileWindow::OnSaveClick() {
    // This must be filled before Close, since closing is what hands it to the opener.
    _currentData = {std::string(Trim(_nameInputField->GetText())), _selectedAvatarId};
    Close();
}

} // namespace tallowby::game
