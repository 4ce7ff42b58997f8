/*
 * Decides whether the player may use a tool now and at the chosen place, then passes the target to
 * that tool's controller. Board and sea targets enter separately but share the same first check. A
 * false result means that no action began, whether a check here or the controller refused it.
 */
#include "match3/boosters/actions/BoostActionMech.h"

#include <stdexcept>

#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/actions/BoostActionControllers.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridCell.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/sea/ISeaBattle.h"
#include "match3/rules/sea/SeaCell.h"
#include "match3/rules/sea/SemiCell.h"
#include "match3/rules/tutorial/TutorialMech.h"

namespace tallowby::match3 {

bool BoostActionMech::AllowsBoostActions() const {
    // A level with a time mech raises here instead of answering false, so both entry points do so
    // before they look at the target.
    if (api->timeMech)
        Raise("Boost actions now allowed with time mech!");
    return !EffectInProgress() && api->AllowsMoves();
}

bool BoostActionMech::TestPosSuitedForTriggerBoost(std::optional<GridCell> pos) const {
    const BoardCell* cell = pos ? api->GetBoardCell(*pos) : nullptr;
    return cell && cell->isEnabled;
}

bool BoostActionMech::TryPerformBoostAction(BoostActionType actionType, GridCell actionPos) {
    // The position test comes before the controller call because it also proves that the cell
    // exists, and the call dereferences it.
    if (!AllowsBoostActions() || !TestPosSuitedForTriggerBoost(actionPos) ||
        (api->tutorialMech && !api->tutorialMech->TestAllowsBoostAction(actionPos)))
        return false;
    return GetActionControllerByType(actionType).TryPerformActionAtCell(*api->GetBoardCell(actionPos));
}

bool BoostActionMech::TryPerformBoostActionAtSea(BoostActionType actionType, SemiCell actionPos) {
    SeaCell* seaCell =
        AllowsBoostActions() && api->seaBattleMech ? api->seaBattleMech->FindSeaCell(actionPos) : nullptr;
    // At sea a playing tutorial refuses every use, whereas on the board it is asked about the
    // cell.
    if (!seaCell || (api->tutorialMech && api->tutorialMech->IsPlaying()))
        return false;
    return GetActionControllerByType(actionType).TryPerformActionAtSeaCell(*seaCell);
}

BoostActionController& BoostActionMech::GetActionControllerByType(BoostActionType actionType) {
    switch (actionType) {
    case BoostActionType::Shovel: return _shovelController;
    case BoostActionType::Saber: return _saberController;
    case BoostActionType::Anchor: return _anchorController;
    default: throw std::out_of_range("actionType");
    }
}

} // namespace tallowby::match3
