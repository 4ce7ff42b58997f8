#pragma once

#include <vector>

#include "match3/elements/common/CellElementMech.h"
#include "match3/elements/common/ElementBlocks.h"
#include "match3/elements/sand/SandMech.h"

namespace tallowby::match3 {

class ICauldronMechListener {
public:
    virtual ~ICauldronMechListener() = default;
    /// The goal is counted next.
    virtual void OnCauldronTriggered(BoardCell&) {}
    virtual void OnCauldronsTurnedOff() {}
};

/// Cauldrons never leave their cells. Every hit on one counts towards their goal, until that turns them all off.
class CauldronMech final : public CellElementMech, public IWeakHitSenseMech, public ISandSpawnAffectMech {
public:
    using BlockData = PositionsBlock;

    void Load(const BaseLevel& level) override;
    void Dispose() override { _cauldronCells.clear(); }

    const std::vector<BoardCell*>& CauldronCells() const { return _cauldronCells; }
    bool CauldronsTurnedOff() const { return _cauldronsTurnedOff; }

    void ReactOnCellHit(BoardCell& targetCell, Hit& hit) override;
    bool WillHaveEffectOnCellStrongHit(const BoardCell& targetCell) const override;
    /// No hit removes a cauldron.
    void MarkJetHitCellsForCellHitStopReactionRemoval(IJetHitCellMarker&, BoardCell&, const Hit&) override {}
    void MarkJetHitCellsForOwnGoals(IJetHitCellMarker& marker, const Goal& openGoal) override;
    bool AllowsSandSpawnAtCell(const BoardCell& cell) const override;

    ICauldronMechListener* listener = nullptr;

private:
    std::vector<BoardCell*> _cauldronCells;
    bool _cauldronsTurnedOff = false;
};

} // namespace tallowby::match3
