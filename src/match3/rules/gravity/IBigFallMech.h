#pragma once

#include "match3/core/utils/FixedList.h"

namespace tallowby::match3 {

struct BoardCell;

/// An element of several cells that falls as one piece.
class IBigFallObject {
public:
    using Cells = FixedList<BoardCell*, 4>;

    virtual ~IBigFallObject() = default;
    virtual BoardCell& BaseCell() const = 0;
    /// The cells that it would cover with its base there; an entry is null where the board has no cell.
    virtual Cells EnumerateAllCells(BoardCell& baseCell) const = 0;
};

/// At rest, a big object holds one permanent move-in and one permanent move-out lock on each of its cells, and their
/// gravity cells name it. These two take all that away and put it back.
class IBigFallMech {
public:
    virtual ~IBigFallMech() = default;
    virtual void UnfixBigFallObjFromCells(IBigFallObject& obj) = 0;
    virtual void FixBigFallObjInCells(IBigFallObject& obj, BoardCell& landCell) = 0;
};

/// Declares that tiles fall upward in a round with this mech.
class IInverseGravityMech {
public:
    virtual ~IInverseGravityMech() = default;
};

} // namespace tallowby::match3
