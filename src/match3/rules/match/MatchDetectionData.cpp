#include "match3/rules/match/MatchDetectionData.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <span>

#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/utils/Lists.h"

namespace tallowby::match3 {

namespace {

/// The cells that a shape can take, by their way from the centre: left, right, up and down.
enum Spot { L, R, U, D, LL, RR, UU, DD, RD, LD, RU, LU, SPOT_COUNT };

struct Shape {
    constexpr Shape(MatchType shapeType, GridOrient shapeOrient, std::initializer_list<Spot> shapeSpots)
        : type(shapeType), orient(shapeOrient) {
        for (Spot spot : shapeSpots) {
            spots[size++] = spot;
            mask |= 1u << spot;
        }
    }

    MatchType type;
    GridOrient orient;
    std::array<Spot, 4> spots{};
    std::size_t size = 0;
    unsigned mask = 0;
};

using enum MatchType;
constexpr GridOrient HOR = GridOrient::HOR;
constexpr GridOrient VER = GridOrient::VER;
constexpr GridOrient NONE = GridOrient::NONE;

// Best first. The order of the shapes and of their spots is the order of the hits, so replays depend on it.
// clang-format off
constexpr Shape SHAPES[] = {
    {Row5, HOR, {L, R, LL, RR}},    {Row5, VER, {U, D, UU, DD}},
    {ShapeL, NONE, {U, R, UU, RR}}, {ShapeL, NONE, {U, L, UU, LL}},
    {ShapeL, NONE, {D, L, DD, LL}}, {ShapeL, NONE, {D, R, DD, RR}},
    {ShapeT, NONE, {L, R, D, DD}},  {ShapeT, NONE, {L, R, U, UU}},
    {ShapeT, NONE, {D, U, R, RR}},  {ShapeT, NONE, {D, U, L, LL}},
    {Row4, HOR, {L, R, LL}},        {Row4, HOR, {L, R, RR}},
    {Row4, VER, {U, D, UU}},        {Row4, VER, {U, D, DD}},
    {Square, NONE, {R, D, RD}},     {Square, NONE, {L, D, LD}},
    {Square, NONE, {R, U, RU}},     {Square, NONE, {L, U, LU}},
    {Row3, HOR, {L, R}},            {Row3, VER, {U, D}},
    {Row3, HOR, {L, LL}},           {Row3, HOR, {R, RR}},
    {Row3, VER, {U, UU}},           {Row3, VER, {D, DD}},
};
// clang-format on

/// For each set of spots, the shapes that it holds: bit i stands for `SHAPES[i]`. A tile that lands makes one look-up
/// here instead of a test of every shape.
constexpr auto SHAPES_HELD = [] {
    std::array<std::uint32_t, std::size_t{1} << SPOT_COUNT> held{};
    for (std::size_t spots = 0; spots < held.size(); ++spots)
        for (std::size_t index = 0; index < std::size(SHAPES); ++index)
            if ((spots & SHAPES[index].mask) == SHAPES[index].mask)
                held[spots] |= std::uint32_t{1} << index;
    return held;
}();
static_assert(std::size(SHAPES) <= 32);

/// The spots around a centre that hold its colour, as far as they connect to it.
struct Surroundings {
    Surroundings(const BoardCell& center, int centerColorId) : colorId(centerColorId) {
        if (Take(L, center.leftCell)) {
            Take(LL, cells[L]->leftCell);
            Take(LU, cells[L]->upCell);
            Take(LD, cells[L]->downCell);
        }
        if (Take(R, center.rightCell)) {
            Take(RR, cells[R]->rightCell);
            Take(RU, cells[R]->upCell);
            Take(RD, cells[R]->downCell);
        }
        if (Take(U, center.upCell))
            Take(UU, cells[U]->upCell);
        if (Take(D, center.downCell))
            Take(DD, cells[D]->downCell);
    }

    bool Take(Spot spot, BoardCell* cell) {
        if (MatchableColorAt(cell) != colorId)
            return false;
        cells[spot] = cell;
        mask |= 1u << spot;
        return true;
    }

    int colorId;
    /// Set where the mask has the spot's bit, and unset elsewhere: this is made for every tile that lands.
    std::array<BoardCell*, SPOT_COUNT> cells;
    unsigned mask = 0;
};

} // namespace

void MatchDetectionData::DetectAround(const BoardCell& center, std::vector<BoardCell*>& output) {
    const Surroundings around(center, colorId);
    // Every shape takes two cells or more besides the centre, and most centres have fewer of their colour.
    if (std::popcount(around.mask) < 2)
        return;
    const MatchType earlierType = detectedType;
    for (std::uint32_t held = SHAPES_HELD[around.mask]; held != 0; held &= held - 1) {
        const Shape& shape = SHAPES[std::countr_zero(held)];
        for (Spot spot : std::span(shape.spots).first(shape.size))
            Lists::AddOnce(output, around.cells[spot]);
        // Of equal shapes, the first centre gives the orientation, and there the last shape.
        if (shape.type > earlierType && shape.type >= detectedType) {
            detectedType = shape.type;
            detectedOrient = shape.orient;
        }
    }
}

void MatchDetectionData::DetectAroundSeedCells() {
    for (const BoardCell* cell : _seedCells)
        DetectAround(*cell, involvedCells);
}

void MatchDetectionData::Reserve(std::size_t cellCount) {
    involvedCells.reserve(cellCount);
    _seedCells.reserve(cellCount);
    _adjCells.reserve(cellCount);
}

void MatchDetectionData::DetectMatches(BoardCell& origin, bool automatic) {
    originCell = &origin;
    colorId = origin.fixedTile->colorId;
    isAutoMatch = automatic;
    detectedType = MatchType::Undefined;
    detectedOrient = GridOrient::NONE;
    involvedCells.clear();
    _adjCells.clear();

    DetectAround(origin, involvedCells);
    if (involvedCells.empty())
        return;
    involvedCells.push_back(&origin);
    if (!automatic)
        return;

    _seedCells = involvedCells;
    involvedCells.clear();
    detectedType = MatchType::Undefined;
    DetectAroundSeedCells();
    if (involvedCells.size() > _seedCells.size()) {
        for (BoardCell* cell : involvedCells)
            Lists::AddOnce(_seedCells, cell);
        DetectAroundSeedCells();
    }
}

const std::vector<BoardCell*>& MatchDetectionData::GetAdjacentCells() {
    if (_adjCells.empty())
        for (const BoardCell* cell : involvedCells)
            for (BoardCell* side : {cell->rightCell, cell->leftCell, cell->upCell, cell->downCell})
                if (side && !Lists::Contains(involvedCells, side))
                    Lists::AddOnce(_adjCells, side);
    return _adjCells;
}

} // namespace tallowby::match3
