#pragma once

#include <vector>

#include "match3/elements/seabattle/SemiRect.h"

namespace tallowby::match3 {

struct SeaCell;

/// Level files hold these numbers.
enum class ShipType {
    /// Three half rows by three columns.
    Big = 1,
    /// Two by two.
    Medium = 2,
    /// One half row, of any length.
    Long = 3,
    /// One half cell.
    Dummy = 100,
};

/// It keeps its address for the round, also once sunk.
class Ship {
public:
    ShipType type = ShipType::Dummy;
    SemiRect rect;
    /// 0 once sunk.
    int health = 0;
    /// In reading order.
    std::vector<SeaCell*> seaCells;
};

} // namespace tallowby::match3
