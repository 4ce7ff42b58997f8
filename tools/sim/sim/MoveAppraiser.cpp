#include "sim/MoveAppraiser.h"

#include <algorithm>

#include "match3/boosters/BoostTile.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/utils/FixedList.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/match/MatchDetectionData.h"
#include "match3/rules/swap/ISwapReactMech.h"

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

/// The match that a tile makes by leaving `from` for `to`.
class Match {
public:
    Match(int colorId, const BoardCell& from, BoardCell& to) : _colorId(colorId), _from(from), _to(to) {
        // Most moves make nothing, and every shape through the target takes in one of its neighbours.
        if (std::ranges::none_of(GridDir::MAIN_4_DIRS, [&](GridDir dir) { return Next(&_to, dir); }))
            return;
        const int across = AddLine(GridDir::LEFT);
        const int along = AddLine(GridDir::UP);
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

    /// Empty when there is no match.
    FixedList<BoardCell*, 12> cells;
    int boosterWorth = 0;

private:
    BoardCell* Next(BoardCell* cell, GridDir dir) const {
        BoardCell* next = cell ? cell->GetAdjCell(dir) : nullptr;
        return next != &_from && MatchableColorAt(next) == _colorId ? next : nullptr;
    }

    void Add(BoardCell* cell) {
        if (cell && std::ranges::find(cells, cell) == cells.end())
            cells.push_back(cell);
    }

    /// Gives the line's length, or 0 when it is too short.
    int AddLine(GridDir dir) {
        BoardCell* before = Next(&_to, dir);
        BoardCell* after = Next(&_to, dir.BackDir());
        const std::array line{Next(before, dir), before, &_to, after, Next(after, dir.BackDir())};
        const int length = static_cast<int>(line.size()) - static_cast<int>(std::ranges::count(line, nullptr));
        if (length < 3)
            return 0;
        for (BoardCell* cell : line)
            Add(cell);
        return length;
    }

    bool AddSquare() {
        for (GridDir dir : GridDir::MAIN_4_DIRS) {
            BoardCell* ahead = Next(&_to, dir);
            const std::array square{&_to, ahead, Next(ahead, dir.Cw90Dir()), Next(&_to, dir.Cw90Dir())};
            if (std::ranges::count(square, nullptr) == 0) {
                for (BoardCell* cell : square)
                    Add(cell);
                return true;
            }
        }
        return false;
    }

    int _colorId;
    const BoardCell& _from;
    BoardCell& _to;
};

} // namespace

int MoveAppraiser::SwapWorth(const PossibleSwapInfo& swap) const {
    const int ofLead = ArrivalWorth(*swap.leadTile, *swap.fromCell, *swap.toCell, swap.slaveTile);
    return ofLead + (swap.slaveTile ? ArrivalWorth(*swap.slaveTile, *swap.toCell, *swap.fromCell, swap.leadTile) : 0);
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
    : _api(api), _worths(api), _matchWorths(api.BoardCells().size() * GridDir::MAIN_4_DIRS.size(), UNKNOWN) {}

int MoveAppraiser::MatchWorth(int colorId, const BoardCell& from, BoardCell& to) const {
    // Each swap is looked at from both of its cells, and the tile that arrives in a cell always comes from the other.
    const auto known = static_cast<std::size_t>(_api.BoardArea().IndexOfCell(from.pos)) * GridDir::MAIN_4_DIRS.size() +
                       static_cast<std::size_t>(GridDir::FromTo(from.pos, to.pos).Id() - GridDir::RIGHT.Id());
    if (_matchWorths[known] == UNKNOWN)
        _matchWorths[known] = NewMatchWorth(colorId, from, to);
    return _matchWorths[known];
}

int MoveAppraiser::NewMatchWorth(int colorId, const BoardCell& from, BoardCell& to) const {
    const Match match(colorId, from, to);
    if (match.cells.empty())
        return 0;
    // Far from the generators a match stirs more of the board.
    int worth = match.boosterWorth + (_api.seaBattleMech ? _api.BoardArea().rowCount - to.pos.row : to.pos.row + 1);
    for (BoardCell* cell : match.cells) {
        worth += _worths.Strong(cell->pos);
        for (const BoardCell* beside : cell->EnumerateAdjCells())
            worth += _worths.Weak(*beside, colorId);
    }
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
    int worth = 0;
    for (BoardCell* cell : _api.EnabledBoardCells()) {
        if (MatchableColorAt(cell) != colorId)
            continue;
        worth += _worths.Strong(cell->pos);
        for (const BoardCell* beside : cell->EnumerateAdjCells())
            worth += _worths.Weak(*beside, colorId);
    }
    return worth;
}

int MoveAppraiser::AreaWorth(GridCell center, int rowRadius, int colRadius) const {
    int worth = 0;
    for (int row = center.row - rowRadius; row <= center.row + rowRadius; ++row)
        for (int col = center.col - colRadius; col <= center.col + colRadius; ++col)
            if (const GridCell pos{row, col}; pos != center)
                worth += _worths.Strong(pos);
    return worth;
}

} // namespace tallowby::sim
