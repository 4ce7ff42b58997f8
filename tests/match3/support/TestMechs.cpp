/*
 * Supplies three small mechs for testing the rules, and the rounds that use them. Each is
 * registered with the same kind of block, whose cell numbers CellsLevelMech turns into grid
 * positions at import. On Load the probe and the faller look up their data by id and lock their
 * cells, while the sea mech lays out its zone from the board alone. ProbedRoundTest hands the
 * mechs to the engine and builds levels with the matching blocks.
 */
#include "match3/support/TestMechs.h"

#include "match3/core/level/JsonRecord.h"
#include "match3/core/level/LevelImporter.h"
#include "match3/rules/gravity/GravityCell.h"
#include "match3/rules/hit/IJetHitCellMarker.h"

namespace tallowby::match3 {

namespace {

struct CellsBlock : IBlockData {
    void Read(const JsonRecord& record) override {
        cells = record.Ints("cells");
        shields = record.Ints("shields");
    }

    std::vector<int> cells;
    std::vector<int> shields;
};

struct CellsLevelMech : BaseLevelMech {
    using BlockData = CellsBlock;

    void Import(const BaseLevelImporter& importer) override {
        cells = importer.CellsAt(importer.GetBlock<CellsBlock>(id).cells);
        shields = importer.CellsAt(importer.GetBlock<CellsBlock>(id).shields);
    }

    std::vector<GridCell> cells;
    std::vector<GridCell> shields;
};

std::vector<std::unique_ptr<MechDescriptor>> TestDescriptors() {
    constexpr MechDescriptor::Traits IF_BLOCK{InLevelIncludingPolicy::Optional, LevelDataImportingPolicy::Always};
    std::vector<std::unique_ptr<MechDescriptor>> list;
    list.push_back(std::make_unique<DataMechDescriptor<ProbeMech, CellsLevelMech>>(200, "test-probe", IF_BLOCK));
    list.push_back(std::make_unique<DataMechDescriptor<TestFallerMech, CellsLevelMech>>(201, "test-faller", IF_BLOCK));
    list.push_back(std::make_unique<DataMechDescriptor<TestSeaMech, CellsLevelMech>>(202, "test-sea", IF_BLOCK));
    return list;
}

// Locks the cell both ways, so that no tile moves in or out. The locks stay until Unblock removes
// them, so the two calls must be paired.
void Block(MechApi& api, BoardCell& cell) {
    api.moving.AddFigMoveInPermLockAtCell(cell);
    api.moving.AddFigMoveOutPermLockAtCell(cell);
}

void Unblock(MechApi& api, BoardCell& cell) {
    api.moving.RemoveFigMoveInPermLockAtCell(cell);
    api.moving.RemoveFigMoveOutPermLockAtCell(cell);
}

} // namespace

void ProbeMech::Load(const BaseLevel& level) {
    for (GridCell pos : level.GetMech<CellsLevelMech>(id).cells)
        Block(*api, *stones.emplace_back(api->GetBoardCell(pos)));
    for (GridCell pos : level.GetMech<CellsLevelMech>(id).shields)
        shields.push_back(api->GetBoardCell(pos));
}

// Hypothetical hits are stopped like real ones, but are not noted and break nothing. The stop
// comes before the erase, so the hit that breaks a stone still ends there; the other way round it
// would pass on. A weak hit is stopped and leaves the stone whole.
void ProbeMech::ReactOnCellHit(BoardCell& cell, Hit& hit) {
    if (!hit.IsHypo())
        hits.push_back({cell.pos, api->LevelRoundPassedTime(), hit.strength});
    if (Lists::Contains(stones, &cell) || Lists::Contains(shields, &cell))
        hit.Stop();
    if (hit.IsRealAndStrong() && std::erase(stones, &cell) > 0)
        Unblock(*api, cell);
}

void ProbeMech::MarkJetHitCellsForHindranceRemoval(IJetHitCellMarker& marker) {
    for (BoardCell* stone : stones)
        marker.MarkHitCell(stone, 1);
}

void TestFallerMech::Load(const BaseLevel& level) {
    FixBigFallObjInCells(*this, *api->GetBoardCell(level.GetMech<CellsLevelMech>(id).cells.at(0)));
}

IBigFallObject::Cells TestFallerMech::EnumerateAllCells(BoardCell& baseCell) const {
    Cells cells;
    cells.push_back(&baseCell);
    cells.push_back(baseCell.downCell);
    return cells;
}

// Works from _base, which keeps the old place until FixBigFallObjInCells sets the new one, so this
// must run first or the old cells would stay locked.
void TestFallerMech::UnfixBigFallObjFromCells(IBigFallObject&) {
    for (BoardCell* cell : EnumerateAllCells(*_base)) {
        cell->gravityCell->bigFallObject = nullptr;
        Unblock(*api, *cell);
    }
}

void TestFallerMech::FixBigFallObjInCells(IBigFallObject&, BoardCell& landCell) {
    _base = &landCell;
    for (BoardCell* cell : EnumerateAllCells(landCell)) {
        Block(*api, *cell);
        cell->gravityCell->bigFallObject = this;
    }
}

// Takes two passes, because FindSeaCell sees only cells already listed: linking in the first would
// leave the right and lower neighbours null. Two half rows share a board row, so half rows 4 and 5
// both lead to row 2. Links past the edge of the zone are null.
void TestSeaMech::Load(const BaseLevel&) {
    for (GridCell half : GridRect(0, 0, 2 * ZONE_ROW_COUNT, api->BoardArea().colCount).Cells()) {
        // A deque leaves its elements in place as it grows at the end, so the pointers in _cells
        // and on the board stay valid. A growing vector would move them.
        SeaCell& cell = *_cells.emplace_back(&_storage.emplace_back(SeaCell{{half.row, half.col}}));
        BoardCell& parent = *api->GetBoardCell({half.row / 2, half.col});
        cell.parentBoardCell = &parent;
        parent.isSea = true;
        (cell.pos.IsBottomSemiCell() ? parent.lowerSeaCell : parent.upperSeaCell) = &cell;
    }
    for (SeaCell* cell : _cells) {
        const int dblRow = cell->pos.dblRow;
        const int col = cell->pos.col;
        cell->leftCell = FindSeaCell({dblRow, col - 1});
        cell->rightCell = FindSeaCell({dblRow, col + 1});
        cell->upCell = FindSeaCell({dblRow - 1, col});
        cell->downCell = FindSeaCell({dblRow + 1, col});
    }
}

SeaCell* TestSeaMech::FindSeaCell(SemiCell pos) const {
    const auto found = std::ranges::find(_cells, pos, &SeaCell::pos);
    return found == _cells.end() ? nullptr : *found;
}

bool TestSeaMech::ReactOnSeaCellHit(SeaCell& cell, SeaBattleHitType) {
    hits.emplace_back(cell.pos, api->LevelRoundPassedTime());
    // An unset shipPos equals no position, so no ship is reported then.
    return cell.pos == shipPos;
}

void TestSeaMech::HitZoneWholeCellByWave(BoardCell& cell, bool upper, bool lower) {
    if (upper)
        ReactOnSeaCellHit(*cell.upperSeaCell, SeaBattleHitType::HitWave);
    if (lower)
        ReactOnSeaCellHit(*cell.lowerSeaCell, SeaBattleHitType::HitWave);
}

ProbedRoundTest::ProbedRoundTest() : RoundTest(TestDescriptors()) {}

TestLevel ProbedRoundTest::Probed(TestLevel source, std::vector<int> shields) {
    if (const auto fallers = source.Indexes("F"); !fallers.empty())
        source.Block("test-faller", {{"cells", fallers}});
    // Written even when the picture has no stones, because Probe() dereferences the mech without a
    // check.
    return source.Block("test-probe", {{"cells", source.Indexes("X")}, {"shields", shields}});
}

TestLevel ProbedRoundTest::Quiet(int rowCount, int colCount, std::map<GridCell, char> extras) {
    Rows rows(rowCount);
    // Row 0 starts "rygbp" and row 1 "gbpry". Any five neighbours along a row or column differ,
    // and the nearest cells of one colour are a knight's move apart.
    for (GridCell pos : GridRect(0, 0, rowCount, colCount).Cells())
        rows[pos.row] += extras.contains(pos) ? extras[pos] : "rygbp"[(2 * pos.row + pos.col) % 5];
    return Probed(TestLevel(rows));
}

std::map<GridCell, int> ProbedRoundTest::HitTimes(int startTime) const {
    std::map<GridCell, int> times;
    // Hits are noted in the order they land and try_emplace keeps the first for a cell. With a
    // startTime of 400, strong hits at 500 and 620 give 100.
    for (const auto& hit : Probe().hits)
        if (hit.strength == HitStrength::Strong)
            times.try_emplace(hit.pos, hit.time - startTime);
    return times;
}

} // namespace tallowby::match3
