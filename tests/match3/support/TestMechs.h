#pragma once

#include <deque>

#include "match3/rules/MechInterfaces.h"
#include "match3/rules/gravity/IBigFallMech.h"
#include "match3/rules/hit/Hit.h"
#include "match3/rules/sea/ISeaBattle.h"
#include "match3/support/RoundTest.h"

namespace tallowby::match3 {

/// The least of an element, for testing what the rules do around one. It also notes every hit.
class ProbeMech : public Mech, public ICellHitReactMech, public IWeakHitSenseMech, public IHinderingMech {
public:
    struct Record {
        GridCell pos;
        int time;
        HitStrength strength;
    };

    void Load(const BaseLevel& level) override;
    int HitReactOrder() const override { return 0; }
    void ReactOnCellHit(BoardCell& cell, Hit& hit) override;
    bool WillHaveEffectOnCellStrongHit(const BoardCell& cell) const override { return Lists::Contains(stones, &cell); }
    void MarkJetHitCellsForCellHitStopReactionRemoval(IJetHitCellMarker&, BoardCell&, const Hit&) override {}
    void MarkJetHitCellsForHindranceRemoval(IJetHitCellMarker& marker) override;

    /// These block their cells until a strong hit breaks them.
    std::vector<BoardCell*> stones;
    /// These stop every hit and nothing else.
    std::vector<BoardCell*> shields;
    std::vector<Record> hits;
};

/// One object, two cells tall.
class TestFallerMech : public Mech, public IBigFallMech, public IBigFallObject {
public:
    void Load(const BaseLevel& level) override;
    BoardCell& BaseCell() const override { return *_base; }
    Cells EnumerateAllCells(BoardCell& baseCell) const override;
    void UnfixBigFallObjFromCells(IBigFallObject&) override;
    void FixBigFallObjInCells(IBigFallObject&, BoardCell& landCell) override;

private:
    BoardCell* _base = nullptr;
};

/// A sea zone without ships to sink: it notes the waves, and reports a ship at `shipPos`.
class TestSeaMech : public Mech, public ISeaBattle, public IInverseGravityMech {
public:
    void Load(const BaseLevel& level) override;
    const std::vector<SeaCell*>& SeaCells() const override { return _cells; }
    SeaCell* FindSeaCell(SemiCell pos) const override;
    GridPoint GetShipCenterPoint(const Ship&) const override { return {}; }
    void OnColorTileKillByHit(const Tile&) override {}
    bool ReactOnSeaCellHit(SeaCell& cell, SeaBattleHitType) override;
    void HitShip(Ship&, SeaBattleHitType) override {}
    void HitZoneWholeCellByWave(BoardCell& cell, bool upper, bool lower) override;

    std::optional<SemiCell> shipPos;
    std::vector<std::pair<SemiCell, int>> hits;

private:
    std::deque<SeaCell> _storage;
    std::vector<SeaCell*> _cells;
};

/// Rounds with the mechs above. A picture draws a stone as 'X' and the faller's upper cell as 'F'.
class ProbedRoundTest : public RoundTest {
protected:
    ProbedRoundTest();

    static TestLevel Probed(TestLevel source, std::vector<int> shields = {});
    /// A board with no match and no swap that makes one, but for what is put on it.
    static TestLevel Quiet(int rowCount, int colCount, std::map<GridCell, char> extras);

    ProbeMech& Probe() const { return *round.FindMech<ProbeMech>(); }
    /// For each cell hit strongly, the ms from `startTime` to its first such hit.
    std::map<GridCell, int> HitTimes(int startTime) const;
};

} // namespace tallowby::match3
