#pragma once

#include "game/level/board/TileView.h"
#include "game/level/gfx/M3Gfx.h"
#include "game/level/views/MechView.h"
#include "match3/elements/coconut/CoconutMech.h"
#include "match3/elements/helm/HelmMech.h"
#include "match3/elements/rune/RuneMech.h"
#include "match3/elements/totem/TotemMech.h"

// The tiles that are collected for a goal: helms, coconuts, runes and totems. Each tile view shows its element and
// its departure; only the rune's mech has more to report.
namespace tallowby::game {

class HelmMechGfx final : public MechGfx<HelmMechGfx> {
public:
    M3GfxAnimation& GetElement(const Ref<Node>& parent) { return _elementPool.GetInstance(parent); }

    ByActivationM3GfxAnimationPool blowFx{GetPrefab("Helm_blow"), 2};
    ByActivationM3GfxAnimationPool destroyFx{GetPrefab("Helm_destroy"), 2};

private:
    ByAnimatorM3GfxAnimationPool _elementPool{GetPrefab("Helm_Element")};
};

class CoconutMechGfx final : public MechGfx<CoconutMechGfx> {
public:
    void Populate(const match3::LevelRound& levelRound) override;

    M3GfxAnimation& GetElement(const Ref<Node>& parent) { return _elementPool.GetInstance(parent); }
    /// Its children are the coconut, its trail and its sparkles.
    M3GfxImage& GetGoalFlightObject(const Ref<Node>& parent) { return _goalFlightObjectPool.GetInstance(parent); }

private:
    ByAnimatorM3GfxAnimationPool _elementPool{GetPrefab("Coconut_Element")};
    M3GfxImagePool _goalFlightObjectPool{GetPrefab("Coconut_GoalFlightObject")};
};

class RuneMechGfx final : public MechGfx<RuneMechGfx> {
public:
    /// The whole rune for level 2 and more, the cracked one for level 1.
    M3GfxAnimation& GetElement(int level, const Ref<Node>& parent) {
        return (level == 1 ? _firstGradeElementPool : _secondGradeElementPool).GetInstance(parent);
    }

    ByActivationM3GfxAnimationPool damageFx{GetPrefab("Rune_damageFx"), 1.4f};
    ByActivationM3GfxAnimationPool destroy{GetPrefab("Rune_destroy"), 1};
    ByActivationM3GfxAnimationPool destroyFx{GetPrefab("Rune_destroyFx"), 1.4f};

private:
    ByAnimatorM3GfxAnimationPool _firstGradeElementPool{GetPrefab("Rune_Element_1")};
    ByAnimatorM3GfxAnimationPool _secondGradeElementPool{GetPrefab("Rune_Element_2")};
};

class TotemMechGfx final : public MechGfx<TotemMechGfx> {
public:
    void Populate(const match3::LevelRound& levelRound) override;

    M3GfxAnimation& GetElement(const Ref<Node>& parent) { return _elementPool.GetInstance(parent); }

    ByActivationM3GfxAnimationPool destroyFx{GetPrefab("Totem_destroy"), 1.2f};

private:
    ByAnimatorM3GfxAnimationPool _elementPool{GetPrefab("Totem_Element")};
};

/// The base of the four: an element under the content display, which leaves with a show of its own.
class CollectibleTileView : public TileViewOf<match3::CollectibleTile> {
protected:
    void PerformClear() override { ReleaseAndForget(_mainAnim); }
    /// Takes the element out of the view, which goes back to its pool next, and puts it among the tiles.
    M3GfxAnimation* DetachElement();

    M3GfxAnimation* _mainAnim = nullptr;
};

class HelmTileView final : public CollectibleTileView {
public:
    void ShowDefaultDestroy() override;

private:
    void PerformLoad() override;
};

class CoconutTileView final : public CollectibleTileView {
public:
    void ShowDefaultDestroy() override;

private:
    void PerformLoad() override;
};

class RuneTileView final : public CollectibleTileView {
public:
    void ShowDefaultDestroy() override;
    /// The rune has cracked.
    void ShowDamage();

private:
    void PerformLoad() override;
};

class TotemTileView final : public CollectibleTileView {
public:
    void ShowDefaultDestroy() override;

private:
    void PerformLoad() override;
};

/// The tile views draw all there is of these three.
class HelmMechView final : public MechView<match3::HelmMech> {};
class CoconutMechView final : public MechView<match3::CoconutMech> {};
class TotemMechView final : public MechView<match3::TotemMech> {};

/// Cracks the rune that the model reports.
class RuneMechView final : public MechView<match3::RuneMech>, private match3::IRuneMechListener {
private:
    void PerformLoad() override { _mech->listener = this; }
    void PerformClear() override { _mech->listener = nullptr; }

    void OnRuneLevelChanged(match3::RuneTile& rune) override;
};

} // namespace tallowby::game
