#pragma once

#include "game/level/board/TileView.h"
#include "match3/boosters/BoostTile.h"

namespace tallowby::game {

class M3GfxAnimationPool;

/// A booster on the board. It holds one animated object at a time.
class BoostTileView : public TileViewOf<match3::BoostTile> {
public:
    /// A match has made it; it comes with a burst.
    void ShowMatchSpawn();
    /// A colour bomb's combo has made it.
    virtual void ShowComboSpawn() { PlayThenIdle("in"); }
    /// It was taken into the level.
    virtual void PlayShowOnStart() { PlayThenIdle("showOnStart"); }
    /// It begins to be swapped or to fall.
    virtual void ShowMoveStart() {}
    virtual void PlayLineAndBombCombo() {}
    virtual void PlayJetAndBoostCombo() {}
    /// What it casts on the board while a jet carries it, for the caller to release. Null if it never flies.
    virtual M3GfxObject* GetFlightShadowObj(const Ref<Node>& /*parent*/) { return nullptr; }

    void ShowDefaultDestroy() override {}

protected:
    M3GfxAnimation& MainAnim() const { return *_mainAnim; }
    /// Releases the object that it held before.
    void SetMainAnim(M3GfxAnimation& anim);
    /// Plays an effect over the board, where this view stands.
    void PlayFxHere(M3GfxAnimationPool& pool) const;

private:
    virtual void PlayIdle() {}
    virtual M3GfxAnimationPool& MatchSpawnFx() const;
    void PerformClear() final;
    void PlayThenIdle(std::string stateName);

    M3GfxAnimation* _mainAnim = nullptr;
};

class LineTileView final : public BoostTileView {
public:
    void ShowMoveStart() override;
    void PlayLineAndBombCombo() override;
    void PlayJetAndBoostCombo() override { PlayLineAndBombCombo(); }
    M3GfxObject* GetFlightShadowObj(const Ref<Node>& parent) override;

private:
    void PerformLoad() override;

    match3::GridOrient _orient;
};

class BombTileView final : public BoostTileView {
public:
    void PlayLineAndBombCombo() override;
    void PlayJetAndBoostCombo() override;
    M3GfxObject* GetFlightShadowObj(const Ref<Node>& parent) override;

private:
    void PerformLoad() override;
    void PlayIdle() override;
    M3GfxAnimationPool& MatchSpawnFx() const override;
};

/// However it is made, a jet comes in in two phases, each with an object of its own.
class JetTileView final : public BoostTileView {
public:
    void ShowComboSpawn() override;
    void PlayShowOnStart() override {}
    void PlayJetAndBoostCombo() override;
    M3GfxObject* GetFlightShadowObj(const Ref<Node>& parent) override;

private:
    void PerformLoad() override { StartFirstPhase(); }
    void PerformShowFall() override;
    void StartFirstPhase();
    void EndFirstPhase();

    bool _inAnimFirstPhaseInProgress = false;
};

class ColorBombTileView final : public BoostTileView {
public:
    void ShowDefaultDestroy() override;
    /// It spins above the tiles, where it now stands, until the view is released.
    void ShowStartUse();
    void ShowDoubleComboSwap();

private:
    void PerformLoad() override;
    void PlayIdle() override;
    M3GfxAnimationPool& MatchSpawnFx() const override;
};

} // namespace tallowby::game
