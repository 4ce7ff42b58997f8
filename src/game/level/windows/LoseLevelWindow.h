#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::game {

class LevelWindowGoalsBlock;
class LevelWindowStartBoostsBlock;

/// Follows a lost round of a usual level: which goals were met, and whether to retry with which boosters. It answers
/// once, even if the player goes for lives or boosters in between.
class LoseLevelWindow final : public WindowWith<LoseLevelParams> {
public:
    void Load(LoseLevelParams params) override;
    void Bind(Fields& fields) override;

private:
    bool CloseByHiderClickEnabled() const override { return false; }

    void PerformBeginWork() override;
    void PerformEndWork() override;
    void PerformOnClosed() override { InvokeOnce(_params.onDone, _restartConfirmed, _startBoosts); }

    void OnRetryBtnClick();
    void PerformBuyStartBoost(BoostType type);
    Action Reopener() const;
    void CloseWithoutAnswer();

    Ref<GameButton> _retryButton;
    Ref<LevelWindowGoalsBlock> _goalsBlock;
    Ref<LevelWindowStartBoostsBlock> _boostsBlock;
    LoseLevelParams _params;
    bool _restartConfirmed = false;
    std::vector<BoostType> _startBoosts;
};

} // namespace tallowby::game
