#pragma once

#include <array>
#include <optional>
#include <vector>

#include "match3/core/grid/GridRect.h"

namespace tallowby::match3 {

struct BoardCell;
class CellClaims;
struct Hit;
class M3Randomizer;

/// An element of two by two cells.
class SquareElement {
public:
    static constexpr int SIZE = 2;

    /// Takes the four cells, and deals the element's units of damage out to them at random.
    void Load(CellClaims& claims, int topLeftIndex, int unitCount, M3Randomizer& random);
    /// Counts one unit off the cell, or off the first that has any left.
    void TakeUnit(const BoardCell& hitCell);

    GridRect rect;
    /// In reading order.
    std::array<BoardCell*, 4> cells{};
    /// Each cell's share of the damage still needed. It spreads jets over the element and decides nothing else.
    std::array<int, 4> hitCounts{};
};

/// A two by two element under a cover. The first hit only takes the cover off, and whatever made that hit does nothing
/// more to the element, for the rest of the round.
class CoveredSquare : public SquareElement {
public:
    /// Whether the hit comes from what took the cover off.
    bool IsIgnored(const Hit& hit) const;
    /// Takes the cover off, if it is still on, and remembers the cause of the hit.
    bool TryTakeCover(const Hit& hit);

    bool hasCover = true;
    /// 0 while the cover is on.
    int ignoreHitSourceId = 0;
};

/// Removes from the list the part that the hit takes, and gives its colour: the hit's own, or for a strong hit without
/// one a colour drawn from the list.
std::optional<int> TakeColoredPart(std::vector<int>& partColorIds, const Hit& hit, M3Randomizer& random);

} // namespace tallowby::match3
