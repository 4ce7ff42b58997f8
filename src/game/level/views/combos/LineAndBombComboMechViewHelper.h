#pragma once

#include "game/level/views/combos/BaseComboMechViewHelper.h"
#include "match3/core/grid/GridDir.h"

namespace tallowby::game {

/// The line and the bomb dance around each other along the swipe, swelling, shrinking and taking turns in front.
class LineAndBombComboMechViewHelper final : public BaseComboMechViewHelper {
    void OnEffectMergeBegin(const match3::ComboEffect& effect) override;
    void OnEffectMergeEnd(const match3::ComboEffect& effect) override;

    void InsertMoves(match3::GridDir swipeDir, float stepTime);
    void InsertScales(float stepTime);
    void SwitchTilesZOrder();

    bool _mergeSlaveTileIsOnTop = false;
};

} // namespace tallowby::game
