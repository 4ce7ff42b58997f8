#pragma once

#include "game/level/screens/BaseTurnsScreen.h"

namespace tallowby::game {

/// The screen of usual and hard levels. A lost level is tried again in place, without a switch of screens.
class Match3Screen final : public BaseTurnsScreen {
public:
    Match3Screen();

    /// With another seed. The round before must have ended.
    void SoftRestartLevel(const std::vector<BoostType>& startBoosts);

private:
    void PerformLoadScreenParams(const ScreenParams& params) override;
    void PerformLoadUi() override;
    void PerformLoadBoardCameras() override;
    void PerformBeginWork() override;
    void PlayLevelMusic() override;
    void OnLevelLost() override;

    void OnLoseLevelWindowDone(bool restartConfirmed, const std::vector<BoostType>& startBoosts);
};

} // namespace tallowby::game
