#pragma once

#include <span>
#include <vector>

#include "match3/core/board/BoardCell.h"

namespace tallowby::match3 {

class MechApi;
class Tile;

/// A mech that moves figures (tiles and big objects) and so must hear when a way opens or closes.
class IFigureMovingMech {
public:
    virtual ~IFigureMovingMech() = default;
    virtual void OnFigMoveInToCellPermLocked(BoardCell&) {}
    virtual void OnFigMoveOutFromCellPermLocked(BoardCell&) {}
    virtual void OnFigMoveInToCellPermUnlocked(BoardCell&) {}
    virtual void OnFigMoveInToCellTempUnlocked(BoardCell&) {}
    virtual void OnFigMoveInToCellUnlockedByNoFixedTile(BoardCell&) {}
    virtual void OnFigMoveOutFromCellPermUnlocked(BoardCell&) {}
    virtual void OnFigMoveOutFromCellTempUnlocked(BoardCell&) {}
    virtual void OnTileMovingTempUnlocked(Tile&) {}
};

/// The locks that keep figures from entering or leaving a cell, and a tile from moving at all. Obstacles hold
/// permanent locks; swaps, matches and effects hold temporary ones.
///
/// Once the round has started, removing a cell's last lock reaches gravity and the generators before the call returns.
/// Removing a lock that is not held raises.
class MechFigMovingApi {
public:
    explicit MechFigMovingApi(MechApi& api) : _api(api) {}

    void Load();
    void Start() { _isStarted = true; }

    // The expected values are what the caller counts on finding, such as the locks that it holds itself.

    bool TestCellHasFigMoveInPermLock(const BoardCell& toCell) const { return toCell.figMoveInPermLockCount != 0; }
    bool TestCellHasFigMoveOutPermLock(const BoardCell& fromCell) const {
        return fromCell.figMoveOutPermLockCount != 0;
    }
    bool TestCellAllowsFigMoveIn(const BoardCell& toCell, int expectedPermLockCount, int expectedTempLockCount,
                                 const Tile* expectedFixedTile) const {
        return toCell.fixedTile == expectedFixedTile && toCell.figMoveInPermLockCount == expectedPermLockCount &&
               toCell.figMoveInTempLockCount == expectedTempLockCount;
    }
    bool TestCellAllowsFigMoveOut(const BoardCell& fromCell, int expectedPermLockCount) const {
        return fromCell.figMoveOutPermLockCount == expectedPermLockCount && fromCell.figMoveOutTempLockCount == 0;
    }
    bool TestTileMovingAllowed(const Tile& targetTile, int expectedTempLockCount) const {
        return targetTile.movingTempLockCount == expectedTempLockCount;
    }

    void AddFigMoveInPermLockAtCell(BoardCell& cell);
    void AddFigMoveOutPermLockAtCell(BoardCell& cell);
    void RemoveFigMoveInPermLockAtCell(BoardCell& cell);
    void RemoveFigMoveOutPermLockAtCell(BoardCell& cell);

    void AddFigMoveInTempLockAtCell(BoardCell& cell) { ++cell.figMoveInTempLockCount; }
    void AddFigMoveOutTempLockAtCell(BoardCell& cell) { ++cell.figMoveOutTempLockCount; }
    void AddFigMoveInOutTempLockAtCell(BoardCell& cell);
    void AddFigMoveInOutTempLockAtCells(std::span<BoardCell* const> cells);
    void RemoveFigMoveInTempLockAtCell(BoardCell& cell) {
        if (--cell.figMoveInTempLockCount <= 0)
            OnLockCountDropped<&IFigureMovingMech::OnFigMoveInToCellTempUnlocked>(cell, cell.figMoveInTempLockCount,
                                                                                  "wrong figMoveInTempLockCount!");
    }
    void RemoveFigMoveOutTempLockAtCell(BoardCell& cell) {
        if (--cell.figMoveOutTempLockCount <= 0)
            OnLockCountDropped<&IFigureMovingMech::OnFigMoveOutFromCellTempUnlocked>(cell, cell.figMoveOutTempLockCount,
                                                                                     "wrong figMoveOutTempLockCount!");
    }
    /// Move-in first.
    void RemoveFigMoveInOutTempLockAtCell(BoardCell& cell);
    void RemoveFigMoveInTempLockAtCells(std::span<BoardCell* const> cells);
    void RemoveFigMoveInOutTempLockAtCells(std::span<BoardCell* const> cells);

    /// These lift themselves after `delay` ms, and keep the board unstable until then.
    void AddTemporaryFigMoveInLockAtCell(BoardCell& cell, int delay);
    void AddTemporaryFigMoveOutLockAtCell(BoardCell& cell, int delay);
    void AddTemporaryFigMoveInOutLockAtCell(BoardCell& cell, int delay);

    void AddMovingTempLockOnTile(Tile& tile) { ++tile.movingTempLockCount; }
    void RemoveMovingTempLockOnTile(Tile& tile) {
        if (--tile.movingTempLockCount <= 0)
            OnLockCountDropped<&IFigureMovingMech::OnTileMovingTempUnlocked>(tile, tile.movingTempLockCount,
                                                                             "wrong movingTempLockCount!");
    }

    void OnTileUnfixedFromCell(BoardCell& cell);

private:
    template <auto notice, class Target, class Holds>
    void Notify(Target& target, Holds stillHolds);
    template <auto notice, class Target>
    void RemoveLock(Target& target, int& lockCount, const char* error);
    /// The rest of a removal whose count has come down to zero or below.
    template <auto notice, class Target>
    void OnLockCountDropped(Target& target, int& lockCount, const char* error);
    template <auto notice>
    void AddPermLock(BoardCell& cell, int& lockCount);

    MechApi& _api;
    std::vector<IFigureMovingMech*> _figureMovingMechs;
    bool _isStarted = false;
};

} // namespace tallowby::match3
