#pragma once

namespace tallowby::match3 {

struct BoardCell;
struct SeaCell;

/// Through this a mech tells a jet which cells are worth hitting. Mark only what the player can see.
class IJetHitCellMarker {
public:
    virtual ~IJetHitCellMarker() = default;

    /// `hitCount` is how many hits the cell can use. A missing or disabled cell is ignored.
    virtual void MarkHitCell(BoardCell* cell, int hitCount) = 0;
    virtual void MarkHitSeaCell(SeaCell* seaCell, int hitCount) = 0;
    /// A target of this marker's kind will appear within that many ms.
    virtual void AddTimeout(int timeout) = 0;
    /// The marker for cells that only may bring such a target.
    virtual IJetHitCellMarker& MarkerForSearch() = 0;
    /// Makes later marks count that much more, or less.
    virtual void IncrementPriority(int value) = 0;
    virtual void DecrementPriority(int value) = 0;
};

} // namespace tallowby::match3
