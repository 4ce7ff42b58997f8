#pragma once

#include <initializer_list>

#include "match3/core/board/JetCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/utils/FixedList.h"

namespace tallowby::match3 {

class Generator;
struct GravityCell;
struct SeaCell;

class Box;
class CocktailBox;
class LifebuoyStand;
class MaskBox;
class OrangeBox;
class PirateBox;
class Rope;
class SandCastle;
class SandElement;
class Suitcase;
class Wall;

/// One cell of the board area, enabled or not, with a slot for every rule and element that keeps something per cell.
struct BoardCell {
    static int CompareByRowCol(const BoardCell& a, const BoardCell& b) {
        return GridCell::CompareByRowCol(a.pos, b.pos);
    }

    /// Null at the border; the cell itself for any direction but the main four.
    BoardCell* GetAdjCell(GridDir dir) { return AdjCellOf(*this, dir); }

    /// Left, right, up, down.
    FixedList<BoardCell*, 5> EnumerateAdjCells(bool includeSelf = false, bool nullAllowed = false) {
        FixedList<BoardCell*, 5> cells;
        if (includeSelf)
            cells.push_back(this);
        for (BoardCell* side : {leftCell, rightCell, upCell, downCell})
            if (side || nullAllowed)
                cells.push_back(side);
        return cells;
    }
    /// The sides as above, then up-left, up-right, down-left, down-right.
    FixedList<BoardCell*, 9> EnumerateAroundCells(bool includeSelf = false, bool nullAllowed = false);

    bool HasFigMoveInLock() const { return figMoveInPermLockCount != 0 || figMoveInTempLockCount != 0; }
    bool HasFigMoveOutLock() const { return figMoveOutPermLockCount != 0 || figMoveOutTempLockCount != 0; }

    GridCell pos;
    /// Part of the playing field.
    bool isEnabled = false;
    BoardCell* leftCell = nullptr;
    BoardCell* rightCell = nullptr;
    BoardCell* upCell = nullptr;
    BoardCell* downCell = nullptr;
    /// The tile at rest here.
    Tile* fixedTile = nullptr;

    // Locks. Change them through the mech API, which tells gravity and the generators.
    int figMoveInPermLockCount = 0;
    int figMoveOutPermLockCount = 0;
    int figMoveInTempLockCount = 0;
    int figMoveOutTempLockCount = 0;
    int matchingLockCount = 0;

    GravityCell* gravityCell = nullptr;
    Generator* generator = nullptr;
    JetCell jetCell;

    // Scratch marks. Each belongs to one operation at a time, which leaves it 0.
    int matchMark = 0;
    int swapMark = 0;
    int shuffleSrcColorId = 0;
    int shuffleDestColorId = 0;

    // Elements. Each fills and clears its own slots.
    Box* box = nullptr;
    Box* metalBox = nullptr;
    SandElement* sandElement = nullptr;
    Rope* rope = nullptr;
    bool hasCauldron = false;
    bool hasCloudElement = false;
    bool hasCoconutReceiver = false;
    OrangeBox* orangeBox = nullptr;
    MaskBox* maskBox = nullptr;
    SandCastle* sandCastle = nullptr;
    Suitcase* suitcase = nullptr;
    CocktailBox* cocktailBox = nullptr;
    PirateBox* pirateBox = nullptr;
    Wall* wall = nullptr;
    int wallLevel = 0;
    LifebuoyStand* lifebuoyStand = nullptr;
    bool hasLifebuoy = false;

    // The sea zone, where each cell is two half-row sea cells.
    bool isSea = false;
    SeaCell* upperSeaCell = nullptr;
    SeaCell* lowerSeaCell = nullptr;
};

} // namespace tallowby::match3
