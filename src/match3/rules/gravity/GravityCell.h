#pragma once

#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridDir.h"

namespace tallowby::match3 {

class Generator;
class GravityMoveProcess;
class IBigFallObject;

/// A board cell as gravity sees it: where its tile comes from and goes to, and what is waiting to be checked.
struct GravityCell {
    /// Links the cell to the others once the generators are in place.
    void LoadLinkages(GridDir dir);

    BoardCell* boardCell = nullptr;

    /// The nearest enabled cells against and along gravity, past any disabled ones. Nothing falls into a generator's
    /// cell from another cell, so no link leads there.
    GravityCell* mainSrcCell = nullptr;
    GravityCell* mainDestCell = nullptr;
    bool mainSrcCellIsAdj = false;
    bool mainDestCellIsAdj = false;
    GravityCell* leftDiagSrcCell = nullptr;
    GravityCell* rightDiagSrcCell = nullptr;
    GravityCell* leftDiagDestCell = nullptr;
    GravityCell* rightDiagDestCell = nullptr;

    GravityMoveProcess* incomingGravityMoveProcess = nullptr;
    /// The generator that feeds this cell with no obstacle in between; such a cell takes no diagonal falls.
    Generator* permFlowSourceGenerator = nullptr;
    /// The big object at rest here.
    IBigFallObject* bigFallObject = nullptr;
    /// How many of the cell's temporary move-in locks are held by falling big objects.
    int bigObjExpectedTempFigMoveInLockCount = 0;
    /// 0, or the round time before which nothing may slide in.
    int diagInFallsAllowedSinceStamp = 0;

    /// Its place in the order in which check passes visit the cells; -1 for a disabled cell, which none visits.
    int scanIndex = -1;
    // What the next check pass has to try here.
    bool tryFallFromScheduled = false;
    bool tryFallToScheduled = false;
    bool tryBigFallFromAboveScheduled = false;
    bool checkGenFlowScheduled = false;
};

} // namespace tallowby::match3
