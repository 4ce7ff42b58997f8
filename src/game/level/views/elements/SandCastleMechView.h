#pragma once

#include <array>

#include "game/level/gfx/M3Gfx.h"
#include "game/level/views/MechView.h"
#include "game/level/views/elements/ElementViews.h"
#include "match3/elements/sandcastle/SandCastleMech.h"

namespace tallowby::game {

/// The castle's base, a castle for each level, the puffs between levels and the collapse.
class SandCastleMechGfx final : public MechGfx<SandCastleMechGfx> {
public:
    void Populate(const match3::LevelRound& levelRound) override;

    M3GfxAnimation& GetBorderElement(const Ref<Node>& parent) { return _borderElementPool.GetInstance(parent); }
    /// A level beyond those drawn shows the nearest one.
    M3GfxAnimation& GetCastleElement(int level, const Ref<Node>& parent);
    M3GfxAnimation& GetDamageElement(const Ref<Node>& parent, Vec3 position) {
        return _castleDamagePool.GetInstance(parent, position);
    }

    ByActivationM3GfxAnimationPool destroyFx{GetPrefab("Sand_Castle_Destroy"), 3};

private:
    ByAnimatorM3GfxAnimationPool _borderElementPool{GetPrefab("Sand_Castle_Element")};
    ByAnimatorM3GfxAnimationPool _castleDamagePool{GetPrefab("Sand_Castle_Smoke")};
    std::array<ByAnimatorM3GfxAnimationPool, match3::SandCastleMech::MAX_CASTLE_LEVEL> _castlesPools{{
        {GetPrefab("Sand_Castle1")},
        {GetPrefab("Sand_Castle2")},
        {GetPrefab("Sand_Castle3")},
        {GetPrefab("Sand_Castle4")},
        {GetPrefab("Sand_Castle5")},
    }};
};

/// One castle on its base.
class SandCastleView {
public:
    SandCastleView(const match3::SandCastle& castle, const match3::MechApi& api);
    SandCastleView(const SandCastleView&) = delete;
    SandCastleView& operator=(const SandCastleView&) = delete;
    ~SandCastleView();

    /// The castle has lost a level and still stands.
    void Damage();
    void CastleDestroy();

private:
    /// Two changes closer together than this in round time show one puff.
    static constexpr int MIN_SHOW_CASTLE_PERIOD = 30;

    const match3::SandCastle& _castle;
    const match3::MechApi& _api;
    M3GfxAnimation* _borderAnim = nullptr;
    Ref<Node> _castlePlace;
    M3GfxAnimation* _currentCastleAnim = nullptr;
    int _currentCastleAnimShowTime = 0;
};

/// Crumbles the sand castles level by level.
class SandCastleMechView final : public MechView<match3::SandCastleMech>, private match3::ISandCastleMechListener {
private:
    void PerformLoad() override;
    void PerformClear() override;

    void OnSandCastleLevelChanged(const match3::SandCastle& castle) override;
    void OnSandCastleDestroyed(const match3::SandCastle& castle) override;

    ElementViews<match3::SandCastle, SandCastleView> _views;
};

} // namespace tallowby::game
