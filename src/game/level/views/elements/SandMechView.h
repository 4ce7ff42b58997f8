#pragma once

#include <map>
#include <set>

#include "game/level/gfx/M3Gfx.h"
#include "game/level/views/MechView.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridRect.h"
#include "match3/elements/sand/SandMech.h"

namespace tallowby::game {

/// The corner pieces of the sand layers, and the puffs of sand that is swept away.
class SandMechGfx final : public MechGfx<SandMechGfx> {
public:
    /// The piece for that corner code of that layer's level.
    M3GfxImage& GetElement(int level, int nodeCode, const Ref<Node>& parent);
    M3GfxAnimationPool& SandDestroyFx(int level) { return level == 1 ? _firstLevelDestroyFx : _secondLevelDestroyFx; }

private:
    M3GfxImagePool _elementPool{GetPrefab("Sand_Element")};
    const Sprites _sandSprites = GetSprites("sand-", 1, 15);
    ByActivationM3GfxAnimationPool _firstLevelDestroyFx{GetPrefab("Sand_destroy_1"), 2};
    ByActivationM3GfxAnimationPool _secondLevelDestroyFx{GetPrefab("Sand_destroy_2"), 2};
};

/// One layer of sand: the cells that it covers, drawn as one shape by a piece at each corner of theirs.
class SandElementView {
public:
    explicit SandElementView(int level) : _level(level) {}

    void Load(const std::vector<match3::GridCell>& cells, match3::GridRect boardArea);
    /// The cell leaves the layer, with a puff.
    void DestroyElement(const match3::SandElement& element);
    /// The cell joins the layer.
    void OnElementSpawn(match3::GridCell cell);
    void Clear();

private:
    void PlacePiece(match3::GridNode node);
    void FadeOutNodeElement(match3::GridNode node);
    void FadeInNodeElement(match3::GridNode node);

    const int _level;
    std::set<match3::GridCell> _sandPoses;
    std::map<match3::GridNode, M3GfxImage*> _elementsByNode;
};

/// Draws all sand in one layer and the thick sand in another above it.
class SandMechView final : public MechView<match3::SandMech>, private match3::ISandMechListener {
private:
    void PerformLoad() override;
    void PerformClear() override;

    void OnSandElementLevelChanged(const match3::SandElement& element) override;
    void OnSandElementDestroyed(const match3::SandElement& element) override;
    void OnSandElementSpawned(const match3::SandElement& element) override;

    SandElementView _bgView1{1};
    SandElementView _bgView2{2};
};

} // namespace tallowby::game
