/*
 * Keeps the sand on the board: hits wear it down level by level, while spreading tops it up or
 * creates it in bare cells. `_storage` owns the elements, `_elements` lists those still present,
 * and each cell points to its own, so the list and the cell's pointer must change together. Before
 * sand appears in a bare cell, the mechs gathered in Load are asked whether they allow it.
 */
#include "match3/elements/sand/SandMech.h"

#include <algorithm>
#include <limits>

#include "match3/core/board/BoardCell.h"
#include "match3/core/utils/Lists.h"
#include "match3/elements/common/CellClaims.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/hit/IJetHitCellMarker.h"

namespace tallowby::match3 {

void SandMech::Load(const BaseLevel& level) {
    _spawnAffectMechs = api->GetMechsOfType<ISandSpawnAffectMech>();
    CellClaims claims(*this);
    for (const auto& record : GetBlock<BlockData>(level).elements)
        AddElement(claims.Claim(record.cellIndex), record.level);
}

SandElement& SandMech::AddElement(BoardCell& cell, int level) {
    // A deque doesn't move its elements when it grows at the end, so the pointers held by cells
    // and by `_elements` stay valid.
    cell.sandElement = &_storage.emplace_back(SandElement{&cell, level});
    return *_elements.emplace_back(cell.sandElement);
}

void SandMech::ChangeLevel(SandElement& element, int level) {
    element.level = level;
    if (listener)
        listener->OnSandElementLevelChanged(element);
}

void SandMech::ReactOnCellHit(BoardCell& targetCell, Hit& hit) {
    SandElement* element = targetCell.sandElement;
    // Absorb is asked only where there is sand, so a bare cell makes no claim on the hit.
    if (!element || !Absorb(hit))
        return;
    if (element->level > 1)
        return ChangeLevel(*element, element->level - 1);
    // The last level is gone. Only the links are cut, and the element stays in `_storage`, so the
    // listener can still read it.
    Lists::Remove(_elements, element);
    targetCell.sandElement = nullptr;
    if (listener)
        listener->OnSandElementDestroyed(*element);
    CountGoal(targetCell.pos.CenterPoint());
}

bool SandMech::WillHaveEffectOnCellStrongHit(const BoardCell& targetCell) const {
    return targetCell.sandElement != nullptr;
}

bool SandMech::TestCellIsValidForSandSpawn(const BoardCell& cell) const {
    return cell.isEnabled &&
           std::ranges::all_of(_spawnAffectMechs, [&](const auto* mech) { return mech->AllowsSandSpawnAtCell(cell); });
}

void SandMech::TrySpreadSandToCell(GridCell targetPos) {
    BoardCell* cell = api->GetBoardCell(targetPos);
    if (!cell)
        return;
    if (SandElement* element = cell->sandElement) {
        // Sand already at the top level is left alone, and the listener hears of no change.
        if (element->level != MAX_SAND_LEVEL)
            ChangeLevel(*element, MAX_SAND_LEVEL);
    } else if (TestCellIsValidForSandSpawn(*cell)) {
        Spawn(*cell);
    }
}

void SandMech::Spawn(BoardCell& cell) {
    const SandElement& element = AddElement(cell, MAX_SAND_LEVEL);
    if (listener)
        listener->OnSandElementSpawned(element);
    // New sand doesn't reopen a completed goal, and a total at the largest int would overflow if
    // one were added.
    if (goal->IsComplete() || goal->progress.totalCount == std::numeric_limits<int>::max())
        return;
    goal->progress.ShiftTotalCount(1);
    // A count of nothing, so that the goal's view shows the new total.
    api->goalMech->TryIncrementGoalCount(*this, cell.pos.CenterPoint(), 0);
}

void SandMech::MarkJetHitCellsForCellHitStopReactionRemoval(IJetHitCellMarker& marker, BoardCell& targetCell,
                                                            const Hit&) {
    // The target cell must have sand, since its level is read without a check.
    marker.MarkHitCell(&targetCell, targetCell.sandElement->level);
}

void SandMech::MarkJetHitCellsForOwnGoals(IJetHitCellMarker& marker, const Goal&) {
    for (const SandElement* element : _elements)
        MarkCell(marker, *element->cell, element->level);
    MarkHidingPlaces(marker);
}

} // namespace tallowby::match3
