#pragma once

#include "game/data/player/PlayerSubcontroller.h"

namespace tallowby::game::controllers {

/// Remembers which tutorial steps the player has been through.
class TutorialController final : public PlayerSubcontroller {
public:
    using PlayerSubcontroller::PlayerSubcontroller;

    void Init(PlayerData& record) override { _data = &record.tutorial; }

    bool IsStepClosed(int stepId) const;
    void CloseStep(int stepId);

private:
    TutorialData* _data = nullptr;
};

} // namespace tallowby::game::controllers
