#pragma once

#include <cstddef>
#include <vector>

#include "match3/core/grid/GridDir.h"
#include "match3/core/utils/IndexSet.h"
#include "match3/core/utils/M3Pool.h"
#include "match3/rules/Mech.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/gravity/GravityCell.h"
#include "match3/rules/gravity/GravityMoveProcess.h"

namespace tallowby::match3 {

class BaseLevel;
struct BoardCell;
class IBigFallMech;
class IBigFallObject;
class IJetHitCellMarker;
class Tile;

/// Tiles only; a big object's mech reports its landing itself.
class IGravityMechListener {
public:
    virtual ~IGravityMechListener() = default;
    virtual void OnGravityMoveProcessStarted(const GravityMoveProcess&) {}
    /// The tile has arrived but is not yet fixed, or is being killed.
    virtual void OnGravityMoveProcessFinished(const GravityMoveProcess&) {}
    /// A falling tile has turned into a diagonal step.
    virtual void OnGravityDiagProlong() {}
};

/// Moves tiles into empty cells: straight, past disabled cells, and diagonally around obstacles.
///
/// Nothing is polled. Every change of a lock or a tile raises flags on the cells that it concerns, and one check pass,
/// a millisecond later, starts whatever falls have become possible.
class GravityMech : public Mech, public IFigureMovingMech, public ITileFixReactMech, public ITileKillListenMech {
public:
    /// How long the cell that a figure has just left stays closed. All times are in ms.
    static constexpr int FREE_CELL_TIMEOUT = 35;
    /// How long the tile that another one slides off is held in place.
    static constexpr int DIAG_FOOTING_CELL_LOCK_TIME = 120;
    /// How long a slide waits for a big object that might fall into the same cell.
    static constexpr int DIAG_VS_BIG_FALL_TIMEOUT = 150;

    void Load(const BaseLevel& level) override;
    int TryPostLoad(const BaseLevel& level) override;
    void Start() override;
    void Dispose() override { moveProcesses.clear(); }

    /// `DOWN` or `UP`.
    GridDir Dir() const { return _dir; }
    /// Lets a new tile, already placed outside the board, fall into a generator's cell.
    void StartOuterMoveProcess(Tile& tile, BoardCell& targetCell, int fallStartTime);
    Tile* FindTileWhichIsMovingToCell(const BoardCell& cell) const;
    void RefreshTilePos(Tile& tile) const;
    /// Marks the cells whose hits would let the tile fall.
    void MarkJetHitCellsForTileFallOut(IJetHitCellMarker& marker, const Tile& tile);

    void OnFigMoveInToCellPermLocked(BoardCell& cell) override;
    void OnFigMoveOutFromCellPermLocked(BoardCell& cell) override;
    void OnFigMoveInToCellPermUnlocked(BoardCell& cell) override;
    void OnFigMoveInToCellTempUnlocked(BoardCell& cell) override;
    void OnFigMoveInToCellUnlockedByNoFixedTile(BoardCell& cell) override;
    void OnFigMoveOutFromCellPermUnlocked(BoardCell& cell) override;
    void OnFigMoveOutFromCellTempUnlocked(BoardCell& cell) override;
    void OnTileMovingTempUnlocked(Tile& tile) override;
    void OnTileFixedInCell(Tile& fixedTile, BoardCell& fixedCell) override;
    void OnBeforeTileKill(Tile& tileToKill, bool isSilent) override;

    GravityMoveProcessList moveProcesses;
    IGravityMechListener* listener = nullptr;

private:
    /// Raises the flags on the cell, if there is one, and sees to it that a pass follows.
    void RequestChecks(GravityCell* cell, unsigned checks);
    void PerformChecks();
    /// Visits the cells that may have checks waiting, in scan order, as a walk over every cell would find them.
    template <class Visit>
    void ForEachCellToCheck(Visit visit);
    bool HasChecksWaiting(const GravityCell& cell) const;

    bool TryStartVertMoveProcess(GravityCell* from, GravityCell* to);
    /// Whether a tile may slide into the cell, from a side that lets it.
    bool CanTakeSlide(const GravityCell& to) const;
    /// Either, or null; draws only when both are open.
    GravityCell* ChooseSide(GravityCell* left, bool isLeftOpen, GravityCell* right, bool isRightOpen);
    void TryStartDiagMoveProcessFromCell(GravityCell& from);
    void TryStartDiagMoveProcessToCell(GravityCell& to);
    void StartDiagMoveProcess(GravityCell& from, GravityCell& to);
    void StartMoveProcessFromCellToCell(Tile& tile, GravityCell* from, GravityCell& to, int fallStartTime);

    GravityMoveProcess& AddProcess();
    void RemoveProcess(GravityMoveProcess& process);
    void ScheduleArrival(GravityMoveProcess& process);
    void OnTileReachedDestCell(GravityMoveProcess& process);
    void ReportEndOfEntry(const GravityMoveProcess& process);
    void DetachTile(GravityMoveProcess& process);
    bool TryProlongMoveProcess(GravityMoveProcess& process);
    /// Whether the process can go on into the next cell, pushing on the tiles that fall in front of it.
    bool TryClearWayAhead(const GravityMoveProcess& process);
    void TryPushProcessOneCellFarther(GravityMoveProcess& process);
    void ProlongMoveProcess(GravityMoveProcess& process, GravityCell& to);

    // Big objects, in GravityMechBigFalls.cpp.
    void TryStartBigFallAboveCell(GravityCell& cell);
    GravityCell* FindBigFallDest(const IBigFallObject& obj, BoardCell& base, bool isFalling) const;
    void StartBigFall(IBigFallObject& obj, GravityCell& dest);
    void ScheduleBigFallPhase(GravityMoveProcess& process);
    void ReserveBigFallWay(GravityMoveProcess& process, const GravityCell& from, const GravityCell& dest);
    void ReleaseBigFallCells(const IBigFallObject& obj, BoardCell& base);
    void OnBigObjReachedDestCell(GravityMoveProcess& process);
    bool TryPauseDiagFallForBigObj(GravityCell& to);

    GridDir _dir = GridDir::DOWN;
    IBigFallMech* _bigFallMech = nullptr;
    /// The enabled cells first, farthest along gravity first, so that a column starts together in one pass; then the
    /// disabled ones.
    std::vector<GravityCell> _gravityCells;
    std::size_t _enabledCellCount = 0;
    /// The scan index of each cell on which a flag may be up; a pass visits these alone, and drops those whose flags it
    /// has put down.
    IndexSet _cellsToCheck;
    M3Pool<GravityMoveProcess> _processPool{80};
    int _loadIdCounter = 0;
    bool _checksScheduled = false;
    bool _checkGenFlowsScheduled = false;
};

} // namespace tallowby::match3
