/*
 * Displays the chapter's texts and passes clicks on the exit button to the subscribers of
 * `onExitButtonClicked`. The button is listened to between BeginWork and EndWork.
 */
#include "game/meta/island/IslandPreviewScreenUi.h"

#include "game/app/buttons/GameButton.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"

namespace tallowby::game {

REGISTER_COMPONENT(IslandPreviewScreenUi);

void IslandPreviewScreenUi::Bind(Fields& fields) {
    fields("title", _title)("description", _description)("exitButton", _exitButton);
}

void IslandPreviewScreenUi::Load(const std::string& title, const std::string& description) {
    _title->SetText(title);
    _description->SetText(description);
}

void IslandPreviewScreenUi::BeginWork() {
    _exitButton->AddClickListener(this, [this] { onExitButtonClicked.Invoke(); });
}

void IslandPreviewScreenUi::EndWork() {
    // Removes every listener on the button, so a later BeginWork does not make one click fire
    // twice.
    _exitButton->RemoveAllListeners();
}

} // namespace tallowby::game
