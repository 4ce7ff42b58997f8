/*
 * Keeps the settings button at its waiting place until work begins, then slides it in and lets a
 * tap open the settings window.
 */
#include "game/level/panels/LevelSettingsPanel.h"

#include "game/app/TutorialLink.h"
#include "game/app/buttons/GameButton.h"
#include "game/app/windows/WindowManager.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(LevelSettingsPanel);

void LevelSettingsPanel::Init() {
    Publish();
    WaitAt(-BOTTOM_OFFSET);
}

void LevelSettingsPanel::BeginWork() {
    SlideIn();
    // The tutorial is checked at the moment of the tap, so one that starts after `BeginWork`
    // blocks the button too.
    button->AddClickListener(this, [] {
        if (!TutorialLink::IsPlaying())
            WindowManager::Instance().OpenInLevelSettingsWindow();
    });
}

void LevelSettingsPanel::EndWork() {
    // Clears listeners added by others through the public `button` as well.
    button->RemoveAllListeners();
}

void LevelSettingsPanel::Dispose() {
    Withdraw();
    StopSliding();
}

void LevelSettingsPanel::Bind(Fields& fields) {
    SlidingPanel::Bind(fields);
    fields("button", button);
}

} // namespace tallowby::game
