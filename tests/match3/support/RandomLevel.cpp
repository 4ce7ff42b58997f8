/*
 * Builds a level from a seed alone, so that a level can be made again from its number. Mixer draws
 * the land with its holes and boosters, then extends the generators, adds ships to a sea battle,
 * and mixes in up to three drawn kinds of element with their goals. Cells in use are kept in
 * _taken, which steers later elements to free ones. Adding, dropping or moving a draw changes what
 * is drawn after it.
 */
#include "match3/support/RandomLevel.h"

#include <algorithm>
#include <array>
#include <set>

#include "match3/core/grid/GridRect.h"
#include "match3/core/utils/M3Randomizer.h"
#include "match3/rules/MechId.h"

namespace tallowby::match3 {

namespace {

using Json = nlohmann::json;

struct Kind {
    const char* block;
    int mechId;
};

// Those that a sea battle allows come first.
constexpr std::array<Kind, 19> KINDS{{
    {"box", MechId::BOX},
    {"metal-box", MechId::METAL_BOX},
    {"cloud", MechId::CLOUD},
    {"helm", MechId::HELM},
    {"rune", MechId::RUNE},
    {"totem", MechId::TOTEM},
    {"faller", MechId::FALLER},
    {"pirate-box", MechId::PIRATE_BOX},
    {"suitcase", MechId::SUITCASE},
    {"mask-box", MechId::MASK_BOX},
    {"orange-box", MechId::ORANGE_BOX},
    {"cocktail", MechId::COCKTAIL},
    {"wall", MechId::WALL},
    {"lifebuoy", MechId::LIFEBUOY},
    {"rope", MechId::ROPE},
    {"sand", MechId::SAND},
    {"sand-castle", MechId::SAND_CASTLE},
    {"cauldron", MechId::CAULDRON},
    {"coconut", MechId::COCONUT},
}};
// Covers the entries of KINDS from box to rope, so it must change when a kind is added to or taken
// from that part.
constexpr int SEA_KIND_COUNT = 15;
constexpr int COL_COUNT = 9;

class Mixer {
public:
    // _land depends on _isSea, which is declared and so initialised before it. The board waits for
    // the body, because the dice must be seeded before the first draw.
    explicit Mixer(int seed)
        : _isSea(seed % 4 == 0), _land(_isSea ? GridRect(5, 0, 6, COL_COUNT) : GridRect(0, 0, 9, COL_COUNT)) {
        _dice.SetSeed(seed * 7919 + 1);
        _level = DrawBoard();
    }

    TestLevel Mix() {
        for (int type = 1; type <= 4; ++type)
            AddToGenerators(MechId::BOOST_TILE, type, type == 4 ? 0.02 : 0.05);
        if (_isSea)
            AddShips();
        for (int count = _dice.GetInt(1, 3); count > 0; --count)
            AddKind(_dice.ChooseFromListRange(KINDS, _isSea ? SEA_KIND_COUNT : KINDS.size()));
        return _level;
    }

private:
    TestLevel DrawBoard() {
        // Repeats act as weights: '#' is three times as likely as '.' or any single booster.
        constexpr std::string_view CELLS = "????????????????????????????????????????###.-|BJC";
        std::vector<std::string> rows(_land.BottomRow(), std::string(COL_COUNT, '#'));
        for (GridCell pos : _land.Cells()) {
            rows[pos.row][pos.col] = _dice.ChooseFromList(CELLS);
            if (rows[pos.row][pos.col] != '?')
                _taken.insert(pos);
        }
        TestLevel level(rows);
        // Each '?' was written as a tile of colour 0. With that list gone, the block names only
        // the cells without a tile.
        level.blocks["simple-tile"].erase("tiles");
        return level.Generators(_isSea ? _land.BottomRow() - 1 : 0).Turns(12);
    }

    void AddToGenerators(int mechId, int subId, double weight) {
        // A tile and its weight belong together by their position in two lists, so both must be
        // pushed in step. The five colours weigh 1 each, against 0.02 for the colour bomb.
        _level.blocks["generator"]["tiles"].push_back({{"m", mechId}, {"t", subId}});
        _level.blocks["generator"]["usuals"]["props"]["w"].push_back(weight);
    }

    void AddShips() {
        Json pages;
        for (int count = _dice.GetInt(1, 2); count > 0; --count) {
            const auto ship = [this](int type, int dblRow) {
                return Json{
                    {"t", type}, {"p", dblRow * COL_COUNT + _dice.GetInt(6)}, {"h", _dice.GetInt(1, 12)}, {"s", 4}};
            };
            pages.push_back({{"s", {ship(1, 0), ship(2, 4), ship(3, 7), ship(100, 9)}}});
        }
        _level.Block("sea-battle", {{"pages", pages}}).Goal(MechId::SEA_BATTLE, 1, 0, 1);
    }

    /// The indexes of a rectangle of that size, nearly always a free one.
    std::vector<int> Place(int rowCount, int colCount) {
        std::vector<GridCell> cells;
        // A rectangle that touches a taken cell is still accepted in about one of twenty tries,
        // which also ends the loop on a board with no room left.
        do {
            // The row is drawn in its own statement, because two draws among the arguments of one
            // call would have no fixed order. A height of 2 on nine rows gives 0 to 7, so the
            // rectangle stays on the land.
            const int row = _land.row + _dice.GetInt(_land.rowCount - rowCount + 1);
            cells = GridRect(row, _dice.GetInt(COL_COUNT - colCount + 1), rowCount, colCount).Cells();
        } while (std::ranges::any_of(cells, [this](GridCell pos) { return _taken.contains(pos); }) &&
                 !_dice.GetBool(0.05f));
        std::vector<int> indexes;
        for (GridCell pos : cells) {
            _taken.insert(pos);
            indexes.push_back(_level.Index(pos));
        }
        return indexes;
    }

    // A kind drawn twice is added once. A sand castle brings sand first, with a goal of its own.
    // The first Goal call replaces the level's starting goal, so a land level with nothing but
    // fallers keeps that one.
    void AddKind(Kind kind) {
        if (_level.blocks.contains(kind.block))
            return;
        if (kind.mechId == MechId::SAND_CASTLE)
            AddKind({"sand", MechId::SAND});
        for (int count = _dice.GetInt(1, 3); count > 0; --count)
            AddElement(kind.mechId, _level.blocks[kind.block]);
        if (!_isSea && kind.mechId != MechId::FALLER)
            _level.Goal(kind.mechId, _dice.GetInt(1, 4), 0, 1);
    }

    void AddElement(int mechId, Json& block) {
        // Drawn for every kind, even those that ignore it.
        const int height = _dice.GetInt(1, 2);
        switch (mechId) {
        case MechId::BOX:
        case MechId::METAL_BOX: return block["boxes"].push_back({{"p", Place(1, 1)[0]}, {"l", _dice.GetInt(1, 4)}});
        case MechId::SAND: return block["elements"].push_back({{"p", Place(1, 1)[0]}, {"l", height}});
        case MechId::CAULDRON: return block["positions"].push_back(Place(1, 1)[0]);
        case MechId::CLOUD: return AddClouds(block["positions"]);
        case MechId::FALLER: return block["elems"].push_back({{"p", Place(height, 3 - height)[0]}, {"o", height}});
        case MechId::WALL: return block["walls"].push_back({{"p", Place(height, 3)}});
        case MechId::LIFEBUOY: return block["stands"].push_back({{"p", Place(height, 2)}});
        case MechId::ROPE: {
            const std::vector<int> cells = height == 1 ? Place(1, 4) : Place(3, 1);
            return block["ropes"].push_back({{"s", cells.back()}, {"e", cells.front()}});
        }
        case MechId::HELM:
        case MechId::RUNE:
        case MechId::TOTEM:
        case MechId::COCONUT:
            // Runs once for each element placed, so three of a kind make three generator entries
            // of weight 0.1, and the limits drawn last are the ones that hold.
            AddToGenerators(mechId, 0, 0.1);
            block["maxTotal"] = _dice.GetInt(10);
            block["maxOnBoard"] = _dice.GetInt(5);
            return block["positions"].push_back(Place(1, 1)[0]);
        default: return block["positions"].push_back(Place(2, 2)[0]);
        }
    }

    /// They cover anything.
    void AddClouds(Json& positions) {
        for (GridCell pos : _land.Cells()) {
            const Json index = _level.Index(pos);
            // AddClouds may run several times for one level, so the search keeps a cell from being
            // listed twice. The chance is drawn first, so the number of draws does not depend on
            // the clouds already there.
            if (_dice.GetBool(0.08f) && std::find(positions.begin(), positions.end(), index) == positions.end())
                positions.push_back(index);
        }
    }

    const bool _isSea;
    const GridRect _land;
    M3Randomizer _dice;
    std::set<GridCell> _taken;
    TestLevel _level{"?"};
};

} // namespace

TestLevel RandomLevel(int seed) {
    return Mixer(seed).Mix();
}

} // namespace tallowby::match3
