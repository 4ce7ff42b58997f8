#pragma once

#include "game/meta/mini/BaseMetaScreen.h"

namespace tallowby::game {

class ChestItem;
class KeyAnimator;

/// Three keys for the island's chests, which hold unequal shares of a random sum.
class TreasureSearchScreen final : public BaseMetaScreen {
public:
    TreasureSearchScreen();

private:
    void OnLoaded() override;
    MetaScreenRewardRandomizer CreateRandomizer(int minCoins, int maxCoins, int markerCount) const override;
    void LogStart() const override;
    Task<> PlayStart() override { return {}; }
    Task<> AnimateClick(int id, MetaScreenRewardRandomizer::DecorData prize) override;
    /// An empty chest gives nothing.
    int PrizeCoins(const MetaScreenRewardRandomizer::DecorData& prize) const override {
        return prize.success ? prize.currency : 0;
    }
    void LogReward(const Drop& drop) const override;
    void PerformBeginDisplaying() override;

    /// Runs `action` after a while, unless the visit has ended.
    Task<> After(int milliseconds, std::function<void()> action);
    Task<> AnimateNoKeysLeft();
    Ref<ChestItem> Chest(int id) const;

    /// Spent from the last to the first.
    std::vector<Ref<KeyAnimator>> _keys;
};

} // namespace tallowby::game
