#pragma once

#include <array>
#include <map>

#include "game/level/gfx/M3Gfx.h"
#include "game/level/views/MechView.h"
#include "game/level/views/input/ITappedMechView.h"
#include "match3/elements/box/BoxMech.h"

namespace tallowby::game {

/// The boxes, a picture for each level, and their bursts.
class BoxMechGfx final : public MechGfx<BoxMechGfx> {
public:
    void Populate(const match3::LevelRound& levelRound) override;

    M3GfxAnimation& GetElement(const Ref<Node>& parent) { return _elementPool.GetInstance(parent); }
    /// A level beyond those drawn shows the nearest one.
    void SetElementLevel(M3GfxAnimation& element, int level) const;
    /// The burst of a box that had that level.
    M3GfxAnimationPool& HitFx(int level);

    ByActivationM3GfxAnimationPool offFx{GetPrefab("Box_OffFx"), 1.5f};

private:
    static constexpr int FIRST_HIT_LEVEL = 2;

    ByAnimatorM3GfxAnimationPool _elementPool{GetPrefab("Box_Element")};
    const Sprites _boxSprites = GetSprites("box-", 1, match3::BaseBoxMech::MAX_BOX_LEVEL);
    std::array<ByActivationM3GfxAnimationPool, 3> _hitFxPools{{
        {GetPrefab("Box_HitFx2"), 1.5f},
        {GetPrefab("Box_HitFx3"), 1.5f},
        {GetPrefab("Box_HitFx4"), 1.5f},
    }};
};

/// Shakes a box at each hit, shows its new level a moment later, and breaks it at the last.
class BoxMechView final : public MechView<match3::BoxMech>, private match3::IBoxMechListener, public ITappedMechView {
public:
    int TapEffectOrder() const override { return 0; }
    bool TryShowTapEffectAtCell(match3::BoardCell& cell, match3::GridPoint point) override;

private:
    void PerformLoad() override;
    void PerformClear() override;

    void OnBoxLevelChanged(const match3::Box& box) override;
    void OnBoxDestroyed(const match3::Box& box) override;

    M3GfxAnimation* FindElement(const match3::Box& box) const;

    std::map<const match3::Box*, M3GfxAnimation*> _boxAnimsByModel;
};

} // namespace tallowby::game
