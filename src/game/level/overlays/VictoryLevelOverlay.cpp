/*
 * Restarts a timeline under a lock on the interface; as the last frame is held, picture and lock
 * stay until `Hide` removes both.
 */
#include "game/level/overlays/VictoryLevelOverlay.h"

#include "platform/animation/TimelineDirector.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(VictoryLevelOverlay);

void VictoryLevelOverlay::Show() {
    _lock.emplace();
    GetNode().SetActive(true);
    _director->Restart(TimelineDirector::WrapMode::Hold);
}

void VictoryLevelOverlay::Hide() {
    _director->Stop();
    GetNode().SetActive(false);
    _lock.reset();
}

void VictoryLevelOverlay::Bind(Fields& fields) {
    fields("director", _director);
}

} // namespace tallowby::game
