#pragma once

#include <memory>
#include <vector>

#include "game/level/gfx/M3Gfx.h"
#include "game/level/views/MechView.h"
#include "game/level/views/elements/ElementViews.h"
#include "match3/elements/cauldron/CauldronMech.h"

namespace tallowby::game {

class GoalFlightView;

/// The cauldrons, the bottles that they brew and what the bottles carry to the goal.
class CauldronMechGfx final : public MechGfx<CauldronMechGfx> {
public:
    M3GfxAnimation& GetElement(const Ref<Node>& parent) { return _elementPool.GetInstance(parent); }
    M3GfxAnimation& GetBottle(const Ref<Node>& parent, Vec3 position) {
        return _bottlePool.GetInstance(parent, position);
    }
    M3GfxImage& GetGoalFlightObject(const Ref<Node>& parent) { return _goalFlightObjectPool.GetInstance(parent); }

    ByActivationM3GfxAnimationPool hitFx{GetPrefab("Cauldron_hit"), 2.5f};
    ByActivationM3GfxAnimationPool smokeFx{GetPrefab("Cauldron_smoke"), 2.5f};

private:
    ByAnimatorM3GfxAnimationPool _elementPool{GetPrefab("Cauldron_Element")};
    ByAnimatorM3GfxAnimationPool _bottlePool{GetPrefab("Bottle")};
    M3GfxImagePool _goalFlightObjectPool{GetPrefab("Cauldron_GoalFlightObject")};
};

/// One cauldron, and the bottles that it has thrown and that are still in the air.
class CauldronView {
public:
    CauldronView(const match3::CauldronMech& mech, const match3::BoardCell& cell);
    CauldronView(const CauldronView&) = delete;
    CauldronView& operator=(const CauldronView&) = delete;
    ~CauldronView();

    /// Bubbles over and throws a bottle, whose contents fly to the goal.
    void Damage();
    /// Goes out for good.
    void Off();

private:
    void PlayIdle();
    void StartFlyGoal(M3GfxAnimation& bottle, const std::shared_ptr<GoalFlightView>& flight);

    const match3::CauldronMech& _mech;
    const match3::BoardCell& _viewCell;
    M3GfxAnimation* _mainAnim = nullptr;
    std::vector<M3GfxAnimation*> _bottles;
};

/// Shows the cauldrons.
class CauldronMechView final : public MechView<match3::CauldronMech>, private match3::ICauldronMechListener {
private:
    void PerformLoad() override;
    void PerformClear() override;

    void OnCauldronTriggered(match3::BoardCell& cell) override;
    void OnCauldronsTurnedOff() override;

    ElementViews<match3::BoardCell, CauldronView> _views;
};

} // namespace tallowby::game
