/*
 * Marks the run of cells that a generator feeds, by walking along `mainDestCell` and looking at
 * permanent locks alone. `CheckAtCell` repairs the marks from one cell onward, so it has to run
 * for a cell whose permanent locks have changed.
 */
#include "match3/rules/gravity/GeneratorFlow.h"

#include "match3/rules/generator/Generator.h"
#include "match3/rules/gravity/GravityCell.h"

namespace tallowby::match3 {

namespace {

bool IsClosedIn(const GravityCell& cell) {
    return cell.boardCell->figMoveInPermLockCount != 0;
}
bool IsClosedOut(const GravityCell& cell) {
    return cell.boardCell->figMoveOutPermLockCount != 0;
}

// A cell closed to entry stays unmarked, while one closed to exit is still marked but ends the
// run: with four cells in a column and the third closed to exit, the first three are marked.
void Propagate(GravityCell* cell, Generator* generator) {
    for (; cell && !IsClosedIn(*cell); cell = cell->mainDestCell) {
        cell->permFlowSourceGenerator = generator;
        if (IsClosedOut(*cell))
            break;
    }
}

// Stops at another generator's marks and leaves them as they are.
void Cut(GravityCell* cell, const Generator* generator) {
    for (; cell && cell->permFlowSourceGenerator == generator; cell = cell->mainDestCell)
        cell->permFlowSourceGenerator = nullptr;
}

} // namespace

void GeneratorFlow::Load(Generator& generator) {
    Propagate(generator.Cell().gravityCell, &generator);
}

void GeneratorFlow::CheckAtCell(GravityCell& cell) {
    if (Generator* flow = cell.permFlowSourceGenerator) {
        if (IsClosedIn(cell))
            Cut(&cell, flow);
        else if (IsClosedOut(cell))
            Cut(cell.mainDestCell, flow);
        else if (cell.mainDestCell && !cell.mainDestCell->permFlowSourceGenerator)
            Propagate(cell.mainDestCell, flow);
    } else if (cell.boardCell->generator) {
        Propagate(&cell, cell.boardCell->generator);
    } else if (const GravityCell* source = cell.mainSrcCell;
               source && source->permFlowSourceGenerator && !IsClosedOut(*source)) {
        Propagate(&cell, source->permFlowSourceGenerator);
    }
}

} // namespace tallowby::match3
