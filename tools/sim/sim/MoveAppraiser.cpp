#include "sim/MoveAppraiser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>
#include <tuple>

#include "match3/boosters/BoostTile.h"
#include "match3/core/board/BoardCell.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/match/MatchDetectionData.h"
#include "match3/rules/swap/ISwapReactMech.h"
#include "sim/ColorGrid.h"

namespace tallowby::sim {

using namespace match3;

namespace {

// What it is worth to make each booster.
constexpr int NEW_JET = 150;
constexpr int NEW_LINE = 200;
constexpr int NEW_BOMB = 280;
constexpr int NEW_COLOR_BOMB = 400;
constexpr int COMBO = 600;

constexpr int BOMB_RADIUS = 2;
constexpr int WHOLE_LINE = 12;
constexpr int COLOR_COUNT = 5;

const BoostTile* AsBooster(const Tile* tile) {
    return tile && tile->BelongsTo(MechId::BOOST_TILE) ? static_cast<const BoostTile*>(tile) : nullptr;
}

/// The match that a tile makes by leaving one place for the one beside it. The bot asks this of every swap on the
/// board, and most make nothing, so the shapes are first told by their lengths alone.
class Match {
public:
    Match(const ColorGrid& grid, int colorId, int from, int to) : _grid(grid), _colorId(colorId), _from(from) {
        _places[TO] = to;
        _places[LEFT] = Next(to, GridDir::LEFT);
        _places[RIGHT] = Next(to, GridDir::RIGHT);
        _places[UP] = Next(to, GridDir::UP);
        _places[DOWN] = Next(to, GridDir::DOWN);
        // Every shape through the target takes in one of its neighbours.
        if (_places[LEFT] == NONE && _places[RIGHT] == NONE && _places[UP] == NONE && _places[DOWN] == NONE)
            return;
        _places[LEFT_2] = Next(_places[LEFT], GridDir::LEFT);
        _places[RIGHT_2] = Next(_places[RIGHT], GridDir::RIGHT);
        _places[UP_2] = Next(_places[UP], GridDir::UP);
        _places[DOWN_2] = Next(_places[DOWN], GridDir::DOWN);
        const int across = AddLine({LEFT_2, LEFT, RIGHT, RIGHT_2});
        const int along = AddLine({UP_2, UP, DOWN, DOWN_2});
        const bool hasSquare = AddSquare();
        if (std::max(across, along) >= 5)
            boosterWorth = NEW_COLOR_BOMB;
        else if (across > 0 && along > 0)
            boosterWorth = NEW_BOMB;
        else if (std::max(across, along) == 4)
            boosterWorth = NEW_LINE;
        else if (hasSquare)
            boosterWorth = NEW_JET;
    }

    bool IsEmpty() const { return _matched == 0; }
    /// Each matched place once.
    template <class Visit>
    void ForEachPlace(Visit visit) const {
        for (unsigned spots = _matched; spots != 0; spots &= spots - 1)
            visit(_places[std::countr_zero(spots)]);
    }

    int boosterWorth = 0;

private:
    static constexpr int NONE = ColorGrid::NONE;

    /// The places around the target that a shape can take. A place two steps away is never the one the tile left.
    enum Spot { TO, LEFT, RIGHT, UP, DOWN, LEFT_2, RIGHT_2, UP_2, DOWN_2, CORNER, SPOT_COUNT };

    /// The place beside, when it lends its colour to the match.
    int Next(int place, GridDir dir) const {
        if (place == NONE)
            return NONE;
        const int next = _grid.Step(place, dir);
        return next != _from && _grid.ColorAt(next) == _colorId ? next : NONE;
    }

    void Add(Spot spot) {
        if (_places[spot] != NONE)
            _matched |= 1u << spot;
    }

    /// Of the spots on either side of the target, from far to near and near to far. Gives the line's length, or 0
    /// when it is too short.
    int AddLine(std::array<Spot, 4> line) {
        const int length =
            1 + static_cast<int>(std::ranges::count_if(line, [&](Spot spot) { return _places[spot] != NONE; }));
        if (length < 3)
            return 0;
        Add(TO);
        for (Spot spot : line)
            Add(spot);
        return length;
    }

    /// Only the first square found counts.
    bool AddSquare() {
        // Each side, with the one a quarter turn clockwise from it.
        static constexpr std::array<std::tuple<Spot, GridDir, Spot>, 4> CORNERS{{{RIGHT, GridDir::DOWN, DOWN},
                                                                                 {DOWN, GridDir::LEFT, LEFT},
                                                                                 {LEFT, GridDir::UP, UP},
                                                                                 {UP, GridDir::RIGHT, RIGHT}}};
        for (const auto& [ahead, turn, turned] : CORNERS) {
            if (_places[ahead] == NONE || _places[turned] == NONE)
                continue;
            if (const int corner = Next(_places[ahead], turn); corner != NONE) {
                _places[CORNER] = corner;
                for (Spot spot : {TO, ahead, turned, CORNER})
                    Add(spot);
                return true;
            }
        }
        return false;
    }

    const ColorGrid& _grid;
    int _colorId;
    int _from;
    /// By spot; only those up to the neighbours are set before the shapes are looked at.
    std::array<int, SPOT_COUNT> _places;
    unsigned _matched = 0;
};

} // namespace

int MoveAppraiser::SwapWorth(const PossibleSwapInfo& swap) const {
    if (!swap.slaveTile)
        return ArrivalWorth(*swap.leadTile, *swap.fromCell, *swap.toCell, nullptr);
    // A swap of two tiles is looked at from both of its cells, and is worth the same from either.
    const bool isForward = swap.dir == GridDir::RIGHT || swap.dir == GridDir::DOWN;
    const BoardCell& first = isForward ? *swap.fromCell : *swap.toCell;
    int& known = _swapWorths[static_cast<std::size_t>(_api.BoardArea().IndexOfCell(first.pos)) * 2 +
                             (swap.dir == GridDir::DOWN || swap.dir == GridDir::UP)];
    if (known == UNKNOWN)
        known = ArrivalWorth(*swap.leadTile, *swap.fromCell, *swap.toCell, swap.slaveTile) +
                ArrivalWorth(*swap.slaveTile, *swap.toCell, *swap.fromCell, swap.leadTile);
    return known;
}

int MoveAppraiser::ComboWorth(const PossibleSwapInfo& combo) const {
    int worth = COMBO;
    for (const Tile* tile : {combo.leadTile, combo.slaveTile})
        if (const BoostTile* booster = AsBooster(tile))
            worth += BlastWorth(*booster, combo.toCell->pos);
    return worth;
}

int MoveAppraiser::TapWorth(const BoardCell& cell) const {
    const BoostTile* booster = AsBooster(cell.fixedTile);
    return booster ? BlastWorth(*booster, cell.pos) : 0;
}

int MoveAppraiser::ArrivalWorth(const Tile& tile, const BoardCell& from, BoardCell& to, const Tile* otherTile) const {
    if (tile.hasColor)
        return to.matchingLockCount == 0 ? MatchWorth(tile.colorId, from, to) : 0;
    const BoostTile* booster = AsBooster(&tile);
    if (!booster)
        return 0;
    if (booster->type == BoostTileType::ColorBomb)
        return otherTile && otherTile->hasColor ? ColorWorth(otherTile->colorId) : 0;
    return BlastWorth(*booster, to.pos);
}

MoveAppraiser::MoveAppraiser(const MechApi& api)
    : _api(api), _worths(api), _colors(api), _swapWorths(api.BoardCells().size() * 2, UNKNOWN) {}

int MoveAppraiser::MatchWorth(int colorId, const BoardCell& from, BoardCell& to) const {
    const Match match(_colors, colorId, _colors.PlaceOf(from.pos), _colors.PlaceOf(to.pos));
    if (match.IsEmpty())
        return 0;
    // Far from the generators a match stirs more of the board.
    int worth = match.boosterWorth + (_api.seaBattleMech ? _api.BoardArea().rowCount - to.pos.row : to.pos.row + 1);
    match.ForEachPlace([&](int place) { worth += ClearingWorth(*_colors.CellAt(place), colorId); });
    // The tile that is matched in the target cell is the swapped one, not the one that lies there now.
    return worth + _worths.OfTile(from.fixedTile).strong - _worths.OfTile(to.fixedTile).strong;
}

int MoveAppraiser::BlastWorth(const BoostTile& booster, GridCell pos) const {
    int worth = 0;
    switch (booster.type) {
    case BoostTileType::Line:
        worth = AreaWorth(pos, booster.orient.RowCoef() * WHOLE_LINE, booster.orient.ColCoef() * WHOLE_LINE);
        break;
    case BoostTileType::Bomb: worth = AreaWorth(pos, BOMB_RADIUS, BOMB_RADIUS); break;
    case BoostTileType::Jet: worth = AreaWorth(pos, 1, 0) + AreaWorth(pos, 0, 1) + _worths.Best(); break;
    case BoostTileType::ColorBomb:
        for (int colorId = 1; colorId <= COLOR_COUNT; ++colorId)
            worth += ColorWorth(colorId) / COLOR_COUNT;
        break;
    }
    return std::max(worth, 1);
}

int MoveAppraiser::ColorWorth(int colorId) const {
    // Every colour bomb on the board asks for the same colours.
    const auto known = std::ranges::find(_colorWorths, colorId, &std::pair<int, int>::first);
    if (known != _colorWorths.end())
        return known->second;
    int worth = 0;
    for (BoardCell* cell : _api.EnabledBoardCells())
        if (MatchableColorAt(cell) == colorId)
            worth += ClearingWorth(*cell, colorId);
    _colorWorths.emplace_back(colorId, worth);
    return worth;
}

int MoveAppraiser::AreaWorth(GridCell center, int rowRadius, int colRadius) const {
    // A line reaches far beyond the board, where there is nothing to gain.
    const GridRect onBoard =
        GridRect(center.row - rowRadius, center.col - colRadius, 2 * rowRadius + 1, 2 * colRadius + 1)
            .GetIntersection(_api.BoardArea())
            .value_or(GridRect::ZERO);
    return _worths.StrongSum(onBoard) - (onBoard.HasCell(center) ? _worths.Strong(center) : 0);
}

int MoveAppraiser::ClearingWorth(BoardCell& cell, int colorId) const {
    int worth = _worths.Strong(cell.pos);
    for (const BoardCell* beside : {cell.leftCell, cell.rightCell, cell.upCell, cell.downCell})
        if (beside)
            worth += _worths.Weak(*beside, colorId);
    return worth;
}

} // namespace tallowby::sim
