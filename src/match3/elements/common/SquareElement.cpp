/*
 * Keeps the state of two by two elements: their cells, the share of damage that each cell still
 * has, and the cover or coloured parts that decide what a hit does.
 */
#include "match3/elements/common/SquareElement.h"

#include <algorithm>

#include "match3/core/board/BoardCell.h"
#include "match3/core/utils/Lists.h"
#include "match3/core/utils/M3Randomizer.h"
#include "match3/elements/common/CellClaims.h"
#include "match3/rules/hit/Hit.h"

namespace tallowby::match3 {

void SquareElement::Load(CellClaims& claims, int topLeftIndex, int unitCount, M3Randomizer& random) {
    for (int i = 0; i < std::ssize(cells); ++i)
        cells[i] = &claims.Claim(topLeftIndex, {i / SIZE, i % SIZE});
    rect = {cells.front()->pos, SIZE, SIZE};
    for (int unit = 0; unit < unitCount; ++unit)
        ++hitCounts[random.GetInt(SIZE * SIZE)];
}

void SquareElement::TakeUnit(const BoardCell& hitCell) {
    int& own = hitCounts[rect.IndexOfCell(hitCell.pos)];
    // If the hit cell's share is used up, the first cell with any left pays: a hit on the first
    // cell of {0, 2, 0, 1} leaves {0, 1, 0, 1}. At least one unit must be left;
    // `LevelledSquareMech` sees to that by lowering `level` and the units together.
    --(own > 0 ? own : *std::ranges::find_if(hitCounts, [](int count) { return count > 0; }));
}

bool CoveredSquare::IsIgnored(const Hit& hit) const {
    // An id of 0 means that no source is recorded, so it must not match a hit whose own id is 0.
    return ignoreHitSourceId != 0 && hit.SourceId() == ignoreHitSourceId;
}

bool CoveredSquare::TryTakeCover(const Hit& hit) {
    if (!hasCover)
        return false;
    hasCover = false;
    ignoreHitSourceId = hit.SourceId();
    return true;
}

std::optional<int> TakeColoredPart(std::vector<int>& partColorIds, const Hit& hit, M3Randomizer& random) {
    // A strong hit that has a colour still takes only that colour.
    const bool takesAny = hit.colorId <= 0 && hit.strength == HitStrength::Strong;
    const int colorId = takesAny ? random.ChooseFromList(partColorIds) : hit.colorId;
    if (!Lists::Contains(partColorIds, colorId))
        return std::nullopt;
    Lists::Remove(partColorIds, colorId);
    return colorId;
}

} // namespace tallowby::match3
