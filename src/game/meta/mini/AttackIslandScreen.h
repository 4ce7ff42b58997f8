#pragma once

#include "game/meta/mini/BaseMetaScreen.h"

namespace tallowby::game {

class AttackIslandScreenUi;
class CannonItemAnimator;
class ShieldAnimator;
class TargetItem;

/// Three cannon balls. A hit destroys a decor and wins the most coins; a shielded decor survives and wins the least.
class AttackIslandScreen final : public BaseMetaScreen {
public:
    AttackIslandScreen();

private:
    void OnLoaded() override;
    MetaScreenRewardRandomizer CreateRandomizer(int minCoins, int maxCoins, int markerCount) const override;
    void LogStart() const override;
    Task<> PlayStart() override { return AnimateDefaultState(); }
    Task<> AnimateClick(int id, MetaScreenRewardRandomizer::DecorData prize) override;
    /// A shield still lets some coins through.
    int PrizeCoins(const MetaScreenRewardRandomizer::DecorData& prize) const override { return prize.currency; }
    void LogReward(const Drop& drop) const override;
    void PerformUnload() override;

    /// Brings on the cannon and the targets that are left.
    Task<> AnimateDefaultState();
    Task<> AnimateShot(int id);
    void DestroyDecor(int id);
    Task<> ShowCoinsDrop();
    Task<> HandleShieldOkButtonClicked();
    Task<> SpendBall();
    void FinishLevel();

    Ref<AttackIslandScreenUi> AttackUi() const;
    Ref<TargetItem> Target(int id) const;

    Ref<ShieldAnimator> _shieldAnimator;
    Ref<CannonItemAnimator> _cannonItemAnimator;
    Vec3 _cameraInitPosition{0};
};

} // namespace tallowby::game
