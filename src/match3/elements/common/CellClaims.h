#pragma once

#include <string_view>
#include <vector>

#include "match3/core/grid/GridVector.h"
#include "match3/rules/Mech.h"

namespace tallowby::match3 {

struct BoardCell;

/// Hands out the cells that one block names, and fails the load for a cell that is off the board or named twice.
class CellClaims {
public:
    explicit CellClaims(const Mech& mech);

    /// The cell of that index, or the one at an offset from it.
    BoardCell& Claim(int index, GridVector offset = {});
    /// The same without claiming it.
    BoardCell& Find(int index, GridVector offset = {}) const;
    /// Raises, naming the block and the index.
    [[noreturn]] void Reject(int index, std::string_view problem) const;

private:
    const Mech& _mech;
    std::vector<bool> _isClaimed;
};

} // namespace tallowby::match3
