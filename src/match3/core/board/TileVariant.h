#pragma once

#include <string>

namespace tallowby::match3 {

/// Names a kind of tile for the generators: the mech that makes it, and the kind within that mech.
struct TileVariant {
    int parentMechId = 0;
    int subId = 0;

    /// As in "simple-tile.2".
    std::string ToString() const;
    bool operator==(const TileVariant&) const = default;
};

} // namespace tallowby::match3
