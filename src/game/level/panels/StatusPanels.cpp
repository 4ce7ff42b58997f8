/*
 * Drives the level's status bar, turn counter, pirate and opponent name. Each panel publishes
 * itself in Init and withdraws in Dispose; the status bar also waits off screen until BeginWork
 * slides it in. The pirate panel hands its image to the shared avatar controller for as long as it
 * is the current one.
 */
#include "game/level/panels/StatusPanels.h"

#include "game/app/pirate/PirateAvatarController.h"
#include "platform/render/Screen.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/RawImage.h"

namespace tallowby::game {

REGISTER_COMPONENT(LevelStatusPanel);
REGISTER_COMPONENT(LevelTurnsPanel);
REGISTER_COMPONENT(LevelPiratePanel);
REGISTER_COMPONENT(LevelOpponentPanel);

void LevelStatusPanel::Init() {
    constexpr float TOP_OFFSET = 350;
    Publish();
    // The strip above the safe area is added to the offset, so the bar starts higher on a screen
    // with a notch. With a height of 2400 and a safe top of 2300 it waits at 450.
    WaitAt(Screen::Size().y - Screen::SafeArea().max.y + TOP_OFFSET);
}

void LevelStatusPanel::Dispose() {
    Withdraw();
    StopSliding();
}

void LevelTurnsPanel::SetTurnCount(int count) {
    _turnsCount->SetText(std::to_string(count));
}

Vec3 LevelTurnsPanel::TurnsGlobalPoint() const {
    return _turnsCount->GetNode().Position();
}

void LevelTurnsPanel::Bind(Fields& fields) {
    fields("turnsCount", _turnsCount);
}

void LevelPiratePanel::Init() {
    auto& pirate = PirateAvatarController::Instance();
    pirate.Attach(_pirateAvatarImage);
    Publish();
    pirate.Activate();
    pirate.PlayEmotion(PirateEmotion::Idle);
}

void LevelPiratePanel::Dispose() {
    // Another pirate panel may have been published since, and the avatar attached to it must stay.
    if (CurrentInstance().Get() != this)
        return;
    Withdraw();
    if (PirateAvatarController* pirate = PirateAvatarController::TryInstance())
        pirate->Detach();
}

void LevelPiratePanel::PlayPirateEmotion(PirateEmotion emotion) {
    PirateAvatarController::Instance().PlayEmotion(emotion);
}

void LevelPiratePanel::Bind(Fields& fields) {
    fields("pirateAvatarImage", _pirateAvatarImage);
}

void LevelOpponentPanel::Init(std::string opponentName) {
    Publish();
    GetNode().SetActive(true);
    _name->SetText(std::move(opponentName));
}

void LevelOpponentPanel::Bind(Fields& fields) {
    fields("name", _name);
}

} // namespace tallowby::game
