#include "sim/MoveAppraiser.h"

#include <algorithm>

#include "match3/boosters/BoostTile.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/utils/FixedList.h"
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

/// The match that a tile makes by leaving one place for the one beside it.
class Match {
public:
    Match(const ColorGrid& grid, int colorId, int from, int to) : _grid(grid), _colorId(colorId), _from(from), _to(to) {
        for (GridDir dir : GridDir::MAIN_4_DIRS)
            _beside[dir.Id()] = Next(_to, dir);
        // Most moves make nothing, and every shape through the target takes in one of its neighbours.
        if (std::ranges::all_of(GridDir::MAIN_4_DIRS, [&](GridDir dir) { return _beside[dir.Id()] == NONE; }))
            return;
        const int across = AddLine(GridDir::LEFT, GridDir::RIGHT);
        const int along = AddLine(GridDir::UP, GridDir::DOWN);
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

    /// The places of the matched cells; empty when there is no match.
    FixedList<int, 12> places;
    int boosterWorth = 0;

private:
    static constexpr int NONE = ColorGrid::NONE;

    /// The place beside, when it lends its colour to the match.
    int Next(int place, GridDir dir) const {
        if (place == NONE)
            return NONE;
        const int next = _grid.Step(place, dir);
        return next != _from && _grid.ColorAt(next) == _colorId ? next : NONE;
    }

    void Add(int place) {
        if (place != NONE && std::ranges::find(places, place) == places.end())
            places.push_back(place);
    }

    /// Gives the line's length, or 0 when it is too short.
    int AddLine(GridDir back, GridDir ahead) {
        const int before = _beside[back.Id()];
        const int after = _beside[ahead.Id()];
        const std::array line{Next(before, back), before, _to, after, Next(after, ahead)};
        const int length = static_cast<int>(line.size()) - static_cast<int>(std::ranges::count(line, NONE));
        if (length < 3)
            return 0;
        for (int place : line)
            Add(place);
        return length;
    }

    bool AddSquare() {
        // Each side, with the one a quarter turn clockwise from it.
        static constexpr std::array<std::pair<GridDir, GridDir>, 4> CORNERS{{{GridDir::RIGHT, GridDir::DOWN},
                                                                             {GridDir::DOWN, GridDir::LEFT},
                                                                             {GridDir::LEFT, GridDir::UP},
                                                                             {GridDir::UP, GridDir::RIGHT}}};
        for (const auto& [dir, turned] : CORNERS) {
            const int ahead = _beside[dir.Id()];
            const std::array square{_to, ahead, Next(ahead, turned), _beside[turned.Id()]};
            if (std::ranges::count(square, NONE) == 0) {
                for (int place : square)
                    Add(place);
                return true;
            }
        }
        return false;
    }

    const ColorGrid& _grid;
    int _colorId;
    int _from;
    int _to;
    /// By direction id, what `Next` gives from the target.
    std::array<int, GridDir::MAIN_4_DIRS.size() + 1> _beside{};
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
    if (match.places.empty())
        return 0;
    // Far from the generators a match stirs more of the board.
    int worth = match.boosterWorth + (_api.seaBattleMech ? _api.BoardArea().rowCount - to.pos.row : to.pos.row + 1);
    for (int place : match.places)
        worth += ClearingWorth(*_colors.CellAt(place), colorId);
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
    int worth = 0;
    for (int row = onBoard.TopRow(); row < onBoard.BottomRow(); ++row)
        for (int col = onBoard.LeftCol(); col < onBoard.RightCol(); ++col)
            if (const GridCell pos{row, col}; pos != center)
                worth += _worths.Strong(pos);
    return worth;
}

int MoveAppraiser::ClearingWorth(BoardCell& cell, int colorId) const {
    int worth = _worths.Strong(cell.pos);
    for (const BoardCell* beside : {cell.leftCell, cell.rightCell, cell.upCell, cell.downCell})
        if (beside)
            worth += _worths.Weak(*beside, colorId);
    return worth;
}

} // namespace tallowby::sim
