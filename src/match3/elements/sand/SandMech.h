#pragma once

#include <deque>
#include <vector>

#include "match3/elements/common/CellElementMech.h"
#include "match3/elements/common/ElementBlocks.h"

namespace tallowby::match3 {

class SandElement {
public:
    BoardCell* cell = nullptr;
    /// The strong hits that it still needs.
    int level = 0;
};

class ISandMechListener {
public:
    virtual ~ISandMechListener() = default;
    /// Lowered by a hit, or topped up by a castle.
    virtual void OnSandElementLevelChanged(const SandElement&) {}
    /// It has left the list and its cell.
    virtual void OnSandElementDestroyed(const SandElement&) {}
    virtual void OnSandElementSpawned(const SandElement&) {}
};

/// An element that keeps spreading sand out of its cells.
class ISandSpawnAffectMech {
public:
    virtual ~ISandSpawnAffectMech() = default;
    virtual bool AllowsSandSpawnAtCell(const BoardCell& cell) const = 0;
};

struct SandBlock : LayeredBlock {
    void Read(const JsonRecord& record) override { ReadList(record, "elements"); }
};

/// Sand lies under the tiles, and loses a level with each strong hit that has gone through its cell's tile.
class SandMech final : public CellElementMech {
public:
    using BlockData = SandBlock;

    static constexpr int MAX_SAND_LEVEL = 2;

    void Load(const BaseLevel& level) override;
    void Dispose() override { _elements.clear(); }

    /// Oldest first. One that is gone keeps its address for the round.
    const std::vector<SandElement*>& Elements() const { return _elements; }

    /// Leaves sand of the top level there, if the cell can have any. New sand adds to an open goal's total.
    void TrySpreadSandToCell(GridCell targetPos);
    bool TestCellIsValidForSandSpawn(const BoardCell& cell) const;

    int HitReactOrder() const override { return 10; }
    void ReactOnCellHit(BoardCell& targetCell, Hit& hit) override;
    bool WillHaveEffectOnCellStrongHit(const BoardCell& targetCell) const override;
    void MarkJetHitCellsForCellHitStopReactionRemoval(IJetHitCellMarker& marker, BoardCell& targetCell,
                                                      const Hit& hypoHit) override;
    void MarkJetHitCellsForOwnGoals(IJetHitCellMarker& marker, const Goal&) override;

    ISandMechListener* listener = nullptr;

private:
    SandElement& AddElement(BoardCell& cell, int level);
    void ChangeLevel(SandElement& element, int level);
    void Spawn(BoardCell& cell);

    std::deque<SandElement> _storage;
    std::vector<SandElement*> _elements;
    std::vector<ISandSpawnAffectMech*> _spawnAffectMechs;
};

} // namespace tallowby::match3
