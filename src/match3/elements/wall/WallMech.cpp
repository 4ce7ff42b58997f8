/*
 * Gives wall cells their levels, draws the seams, takes hits and marks targets for jets, and hands
 * the reports of `PatchMech` on to the listener. Seams and marks both draw from the round's
 * generator, so a change in the number or order of draws alters what follows in the round.
 */
#include "match3/elements/wall/WallMech.h"

#include "match3/core/utils/Lists.h"

namespace tallowby::match3 {

void WallMech::Load(const BaseLevel& level) {
    LoadPatches(GetBlock<BlockData>(level));
    for (const Wall* wall : Walls())
        for (BoardCell* cell : wall->cells)
            cell->wallLevel = MAX_WALL_LEVEL;
}

void WallMech::Start() {
    for (Wall* wall : Walls())
        DrawSeams(*wall);
}

void WallMech::DrawSeams(Wall& wall) {
    std::vector<GridNode> nodes;
    for (const BoardCell* cell : wall.cells)
        for (GridNode node : cell->pos.EnumerateNodes())
            Lists::AddOnce(nodes, node);

    const auto isInWall = [&](GridCell pos) {
        const BoardCell* cell = api->GetBoardCell(pos);
        return cell && cell->wall == &wall;
    };
    // Each seam is found from its upper or left end only, so none is drawn twice. A wall of two by
    // two cells gets four: two down and two to the right.
    for (GridNode node : nodes) {
        if (!isInWall(node.DownRightCell()))
            continue;
        if (isInWall(node.DownLeftCell()))
            wall.seams.push_back({node, /*isDown=*/true, api->random.GetInt(2, 3)});
        if (isInWall(node.UpRightCell()))
            wall.seams.push_back({node, /*isDown=*/false, api->random.GetInt(0, 1)});
    }
}

void WallMech::Damage(Wall& wall, BoardCell& cell, const Hit&) {
    if (wall.destroyStarted)
        return;
    // Four hits take a cell from 5 to 1, and the fifth starts the collapse with the level left at
    // 1.
    if (cell.wallLevel == 1)
        return StartCollapse(wall, cell);
    --cell.wallLevel;
    if (listener)
        listener->OnWallCellLevelChanged(wall, cell);
}

// The weakest cell. The draw is made even when the last choice stands.
void WallMech::MarkElement(IJetHitCellMarker& marker, Wall& wall) {
    BoardCell* weakest = api->random.ChooseFromList(wall.cells);
    // Only a strictly lower level replaces the drawn cell, so it wins a tie for the weakest.
    for (BoardCell* cell : wall.cells)
        if (cell->wallLevel < weakest->wallLevel)
            weakest = cell;
    // The earlier target stays until some cell is weaker, which keeps jets on one cell.
    if (!wall.lastJetHitCell || weakest->wallLevel < wall.lastJetHitCell->wallLevel)
        wall.lastJetHitCell = weakest;
    MarkCell(marker, *wall.lastJetHitCell, wall.lastJetHitCell->wallLevel);
}

void WallMech::ReportCellsDestroyed(const Wall& wall, const std::vector<BoardCell*>& cells) {
    if (listener)
        listener->OnWallCellsDestroyed(wall, cells);
}

void WallMech::ReportSomeCellsDestroyed(const Wall& wall) {
    if (listener)
        listener->OnWallSomeCellsDestroyed(wall);
}

void WallMech::ReportCompletelyDestroyed(const Wall& wall) {
    if (listener)
        listener->OnWallCompletelyDestroyed(wall);
}

} // namespace tallowby::match3
