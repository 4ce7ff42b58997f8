/*
 * Checks each input action against the locks and then sends it, by its id, to the mech that
 * carries it out. The result tells whether the action took effect, and a locked action gives false
 * before any mech is called. Once an action has been executed, OnActionExecuted passes it to the
 * listening mechs.
 */
#include "match3/rules/input/InputMech.h"

#include <stdexcept>

#include <fmt/format.h>

#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/MagicTimeMech.h"
#include "match3/boosters/actions/BoostActionMech.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/replay/BaseInputAction.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/finish/FailProlongMech.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/input/InputActions.h"
#include "match3/rules/shuffle/ShuffleMech.h"
#include "match3/rules/turn/TurnMech.h"
#include "match3/rules/tutorial/TutorialMech.h"

namespace tallowby::match3 {

void InputMech::Load(const BaseLevel&) {
    // The listeners are gathered once, at load, and held as plain pointers, so those mechs must
    // outlive this one's use of them.
    _listenMechs = api->GetMechsOfType<IInputListenMech>();
}

// Combines the lock count with the flags for single kinds of move. With a count of 0 and
// tapActionLocked set, a tap is refused but a swipe still passes; with a count of 1 both are
// refused.
bool InputMech::IsLockedOut(int actionId) const {
    switch (actionId) {
    // These two have to pass while input is locked, since they answer states in which the player
    // cannot make a move.
    case InputActionId::ANSWER_PROLONG:
    case InputActionId::SKIP: return false;
    case InputActionId::SWIPE_FROM_CELL: return !IsInputEnabled() || nearbyPosActionLocked;
    case InputActionId::TAP_CELL: return !IsInputEnabled() || tapActionLocked;
    case InputActionId::BOOST_ACTION:
    case InputActionId::BOOST_ACTION_AT_SEA: return !IsInputEnabled() || boostActionLocked;
    default: return !IsInputEnabled();
    }
}

bool InputMech::TryPerformExecuteAction(const BaseInputAction& action) {
    if (IsLockedOut(action.id))
        return false;
    switch (action.id) {
    case InputActionId::SWIPE_FROM_CELL: {
        // The cast is to a reference, so an action whose id does not fit its type throws
        // std::bad_cast instead of being misread.
        const auto& swipe = dynamic_cast<const SwipeFromCellAction&>(action);
        return api->TryPerformSwipeFromCellAction(swipe.fromPos, swipe.dir);
    }
    case InputActionId::TAP_CELL: return api->TryPerformTapCellAction(dynamic_cast<const TapCellAction&>(action).pos);
    case InputActionId::BOOST_ACTION: {
        const auto& boost = dynamic_cast<const BoostAction&>(action);
        return api->boostActionMech->TryPerformBoostAction(boost.actionType, boost.pos);
    }
    case InputActionId::BOOST_ACTION_AT_SEA: {
        const auto& boost = dynamic_cast<const BoostActionAtSea&>(action);
        return api->boostActionMech->TryPerformBoostActionAtSea(boost.actionType, boost.pos);
    }
    case InputActionId::ANSWER_PROLONG:
        return api->failProlongMech->OnProlongAnswer(dynamic_cast<const AnswerProlongAction&>(action));
    case InputActionId::QUIT: api->QuitRound(); return true;
    case InputActionId::SKIP: return api->magicTimeMech->ReactOnSkipAction();
    // Nothing is done here, but true counts the key as a performed action.
    case InputActionId::ANY_KEY: return true;
    case InputActionId::SKIP_TUTORIAL:
        // A round may have no tutorial mech, and the action then fails with false.
        if (api->tutorialMech)
            api->tutorialMech->SkipAll();
        return api->tutorialMech != nullptr;
    case InputActionId::DBG_HIT: return TryHitForDebug(dynamic_cast<const DbgHitAction&>(action).pos);
    case InputActionId::DBG_EMPTY_TURN: return api->turnMech->TrySpendTurnForDebug();
    case InputActionId::DBG_JET:
        return api->boostTileMech->TriggerJetEffectForDebug(dynamic_cast<const DbgJetAction&>(action).pos);
    case InputActionId::DBG_SHUFFLE: return api->shuffleMech->TryForceShuffleForDebug();
    case InputActionId::DBG_WIN: return api->TryForceWinForDebug();
    case InputActionId::DBG_LOSE: return api->TryForceLoseForDebug();
    case InputActionId::DBG_SPAWN_BOOST_TILE: {
        const auto& spawn = dynamic_cast<const DbgSpawnBoostTileAction&>(action);
        return api->TrySpawnBoostTileForDebug(spawn.pos, spawn.boostTileType, spawn.boostTileOrient);
    }
    // An id without a case throws, though only while input is enabled: under a lock, IsLockedOut
    // has already turned it away.
    default: throw std::logic_error(fmt::format("execution of action (id={}) in not implemented", action.id));
    }
}

void InputMech::OnActionExecuted(const BaseInputAction& action) {
    for (IInputListenMech* mech : _listenMechs)
        mech->OnInputActionExecuted(action);
}

bool InputMech::TryHitForDebug(GridCell pos) {
    BoardCell* cell = api->GetBoardCell(pos);
    // Each debug hit takes a new source id, so it counts as separate from earlier hits, and it
    // uses HitCell's default strong strength. A position without a cell gives false.
    if (cell)
        api->hitMech->HitCell(*cell, api->hitMech->NewHitSource());
    return cell != nullptr;
}

} // namespace tallowby::match3
