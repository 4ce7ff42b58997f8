#pragma once

#include "game/level/views/combos/BaseComboMechViewHelper.h"

// The merges of two boosters of one kind. The rockets and jets that follow are the single boosters' own.
namespace tallowby::game {

class DoubleLineComboMechViewHelper final : public BaseComboMechViewHelper {
    void OnEffectMergeBegin(const match3::ComboEffect& effect) override;
    void OnEffectMergeEnd(const match3::ComboEffect& effect) override;
};

class DoubleBombComboMechViewHelper final : public BaseComboMechViewHelper {
    void OnEffectMergeBegin(const match3::ComboEffect& effect) override;
    void OnEffectMergeEnd(const match3::ComboEffect& effect) override;
};

class DoubleJetComboMechViewHelper final : public BaseComboMechViewHelper {
    void OnEffectMergeBegin(const match3::ComboEffect& effect) override;
    void OnEffectMergeEnd(const match3::ComboEffect& effect) override;
};

class DoubleColorBombComboMechViewHelper final : public BaseComboMechViewHelper {
    void OnEffectMergeBegin(const match3::ComboEffect& effect) override;
};

} // namespace tallowby::game
