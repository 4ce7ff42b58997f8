/*
 * Judges a swap from the cells around its target alone, on a board that stays as it is. Both
 * functions build an `Arrival` from the target, the swipe direction and the moving tile's colour.
 * `GetTurnHints` asks it for a booster first and for a plain match second, while
 * `GetTurnHintDetails` asks which cells form the shape. The two answers agree only while `Booster`
 * and `FormCells` rank the shapes in the same order.
 */
#include "match3/rules/match/MatchHints.h"

#include <optional>
#include <utility>

#include "match3/boosters/BoostTypes.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridDir.h"
#include "match3/rules/TurnHint.h"
#include "match3/rules/match/MatchDetectionData.h"
#include "match3/rules/swap/ISwapReactMech.h"

namespace tallowby::match3 {

namespace {

/// The cells of a tile's colour around the cell that it is swiped into, as seen along the swipe; null where there is
/// none. A cell counts only if it connects to the target.
struct Arrival {
    // The cell behind the target is left out, because the tile comes from there. A far cell is
    // reached through its near one, so a non-null `farLeft` implies a non-null `left`.
    Arrival(BoardCell& target, GridDir dir, int colorId) {
        const auto next = [colorId](BoardCell* from, GridDir step) {
            BoardCell* cell = from ? from->GetAdjCell(step) : nullptr;
            return cell && MatchableColorAt(cell) == colorId ? cell : nullptr;
        };
        left = next(&target, dir.Ccw90Dir());
        farLeft = next(left, dir.Ccw90Dir());
        right = next(&target, dir.Cw90Dir());
        farRight = next(right, dir.Cw90Dir());
        ahead = next(&target, dir);
        farAhead = next(ahead, dir);
        leftCorner = ahead ? next(left, dir) : nullptr;
        rightCorner = ahead ? next(right, dir) : nullptr;
    }

    bool MakesLineAcross() const { return (left && right) || farLeft || farRight; }
    // Squares are absent here: `GetTurnHints` asks `Booster` first, and a square has already
    // counted as a `Jet` there.
    bool MakesMatch() const { return MakesLineAcross() || farAhead; }

    std::optional<BoostTileType> Booster() const {
        if (farLeft && farRight)
            return BoostTileType::ColorBomb;
        if (farAhead && MakesLineAcross())
            return BoostTileType::Bomb;
        if (leftCorner || rightCorner)
            return BoostTileType::Jet;
        // Four across: `left`, `right` and `farRight` with the target as the fourth. Five across
        // has already returned above.
        if ((right && farLeft) || (left && farRight))
            return BoostTileType::Line;
        return std::nullopt;
    }

    /// Without the target.
    std::vector<BoardCell*> FormCells() const {
        if (farLeft && farRight)
            return {farLeft, left, right, farRight};
        if (farAhead && farLeft)
            return {ahead, farAhead, left, farLeft};
        if (farAhead && farRight)
            return {ahead, farAhead, right, farRight};
        if (farAhead && left && right)
            return {ahead, farAhead, left, right};
        if (rightCorner)
            return {ahead, right, rightCorner};
        if (leftCorner)
            return {ahead, left, leftCorner};
        if (left && right && (farLeft || farRight))
            return {left, right, farLeft ? farLeft : farRight};
        if (left && right)
            return {left, right};
        if (farLeft)
            return {left, farLeft};
        if (farRight)
            return {right, farRight};
        if (farAhead)
            return {ahead, farAhead};
        return {};
    }

    BoardCell *left, *farLeft, *leftCorner;
    BoardCell *right, *farRight, *rightCorner;
    BoardCell *ahead, *farAhead;
};

} // namespace

void MatchHints::GetTurnHints(const std::vector<PossibleSwapInfo>& possibleSwapInfos,
                              std::vector<TurnHint>& outputList) {
    bool ignoreMatch3 = !outputList.empty();
    for (const PossibleSwapInfo& swap : possibleSwapInfos) {
        // `Arrival` tests the neighbours but not the target itself, so the target's lock has to be
        // checked here.
        if (swap.toCell->matchingLockCount != 0)
            continue;
        const Arrival arrival(*swap.toCell, swap.dir, swap.leadTile->colorId);
        if (const auto booster = arrival.Booster()) {
            // The list is cleared at most once, and only if it came in empty, so a caller's own
            // entries survive. After two small matches, the first booster leaves a list of one.
            if (!std::exchange(ignoreMatch3, true))
                outputList.clear();
            outputList.push_back(
                {TurnHintType::BoostMatch, swap.fromCell, swap.dir, GetBoostTileTypeTurnHintRating(*booster)});
        } else if (!ignoreMatch3 && arrival.MakesMatch()) {
            outputList.push_back({TurnHintType::SmallMatch, swap.fromCell, swap.dir, 0});
        }
    }
}

void MatchHints::GetTurnHintDetails(TurnHintDetails& details) {
    const Tile* tile = details.swapFromCell->fixedTile;
    if (!tile || !details.swapToCell)
        return;
    details.formCells = Arrival(*details.swapToCell, details.swapDir, tile->colorId).FormCells();
    // `FormCells` leaves the target out. If no shape is found, the target is the only cell listed.
    details.formCells.insert(details.formCells.begin(), details.swapToCell);
}

} // namespace tallowby::match3
