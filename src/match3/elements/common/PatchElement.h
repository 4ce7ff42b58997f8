#pragma once

#include <vector>

namespace tallowby::match3 {

struct BoardCell;
class CellClaims;

/// An element of free shape that in the end collapses ring by ring, outward from the cell of the last hit.
class PatchElement {
public:
    /// Fails the load unless the cells hang together by their sides. There must be at least one.
    void Load(CellClaims& claims, const std::vector<int>& cellIndexes);
    /// Takes the ring out of `cells` and gives it; its neighbours become the next.
    std::vector<BoardCell*> TakeRing();

    /// Those that stand, in the level's order.
    std::vector<BoardCell*> cells;
    bool destroyStarted = false;
    /// The cells that go at the next step of the collapse.
    std::vector<BoardCell*> ring;
    /// Jets stay with one cell, so that their hits add up.
    BoardCell* lastJetHitCell = nullptr;
};

} // namespace tallowby::match3
