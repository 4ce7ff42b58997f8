/*
 * Runs the end of a won level as a chain of scheduled steps: the goals are met, the board settles,
 * a pause passes, turns become boosters one by one, the boosters fire and the victory is reported.
 * Input is locked at the start of the chain. A skip does not cancel the step already scheduled, so
 * the conversion and firing steps test the skip flag before they do anything.
 */
#include "match3/boosters/MagicTimeMech.h"

#include <utility>

#include "match3/boosters/BoostTile.h"
#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/BoostTypes.h"
#include "match3/core/board/BoardCell.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/finish/FinishMech.h"
#include "match3/rules/generator/GeneratorMech.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/input/InputMech.h"
#include "match3/rules/turn/TurnMech.h"

namespace tallowby::match3 {

void MagicTimeMech::ReactOnRoundGoalProgressChanged() {
    // Both Start and later goal changes lead here, so the started flag keeps the input lock and
    // the chain from being applied twice.
    if (_isDisabled || _magicTimeIsStarted || !api->goalMech->TestAllRoundGoalsCompleted())
        return;
    api->inputMech->AddLockCount();
    _magicTimeIsStarted = true;
    if (listener)
        listener->OnMagicTimeStart();
    _isWaitingForPreStabilization = true;
    // On a board already at rest there is no settling to wait for, so the handler runs at once.
    if (api->IsSystemStable())
        ReactOnSystemStabilization();
}

void MagicTimeMech::ReactOnSystemStabilization() {
    // The flag is cleared as it is read, so later stabilizations, such as those between firings,
    // do not start a second conversion.
    if (!std::exchange(_isWaitingForPreStabilization, false))
        return;
    if (listener)
        listener->OnPrepareMagicTime();
    api->ScheduleAction(PREPARE_TIMEOUT, [this] { StartConversion(); });
}

void MagicTimeMech::StartConversion() {
    turnCountLeftOnMagicTimeStart = api->turnMech->TurnsCountBalance().LeftCount();
    for (const BoostTile* tile : api->boostTileMech->Tiles())
        if (tile->isOnBoard)
            boardBoostTileTypesOnMagicTimeStart.push_back(tile->type);
    if (listener)
        listener->OnTurnsConvertStart();
    _skipActionAllowed = true;
    PerformConversionStep(turnCountLeftOnMagicTimeStart);
}

void MagicTimeMech::PerformConversionStep(int turnCountToConvert) {
    if (_isSkipped)
        return;
    // Running out of cells ends the conversion early: with 5 turns and room for 3 boosters, the
    // fourth step finds no cell and two turns stay unconverted.
    if (BoardCell* cell = turnCountToConvert > 0 ? api->TryFindCellToSpawnSomething(nullptr, nullptr, true) : nullptr) {
        const int turnsLeft = turnCountToConvert - 1;
        ConvertTurn(*cell, turnsLeft);
        return api->ScheduleAction(TURN_CONVERT_PERIOD, [this, turnsLeft] { PerformConversionStep(turnsLeft); });
    }
    if (listener)
        listener->OnEndConvertTurns();
    api->ScheduleAction(turnCountLeftOnMagicTimeStart > 0 ? PRE_AUTO_TRIGGER_PERIOD : 0, [this] { StartFiring(); });
}

void MagicTimeMech::ConvertTurn(BoardCell& cell, int turnsLeft) {
    // The cell must hold a fixed tile. The lock lasts from before the kill until the booster
    // stands there, so that no figure moves into the emptied cell.
    api->moving.AddFigMoveInTempLockAtCell(cell);
    if (listener) {
        listener->OnStartConvertTurn(turnsLeft, cell);
        listener->OnKillTileForSpawnPlace(turnsLeft, *cell.fixedTile);
    }
    api->KillTile(*cell.fixedTile, true);
    BoostTile& booster =
        api->boostTileMech->CreateTile(api->random.ChooseOneOf(BoostTileType::Line, BoostTileType::Bomb, 0.5f));
    api->boostTileMech->PlaceTile(booster, cell);
    if (listener)
        listener->OnStartBoostSpawn(turnsLeft, booster);
    api->moving.RemoveFigMoveInTempLockAtCell(cell);
}

void MagicTimeMech::StartFiring() {
    api->generatorMech->EnableMatchSuppressionMode();
    _startAutoTriggerTimeStamp = _lastAutoTriggerTimeStamp = api->LevelRoundPassedTime();
    PerformFiringStep();
}

void MagicTimeMech::PerformFiringStep() {
    if (_isSkipped)
        return;
    const int now = api->LevelRoundPassedTime();
    // One booster fires per step, and the timeouts are looked at only when none is found. After a
    // last firing at 10000, a board that keeps moving is given up on by the step at 17000.
    if (BoostTile* booster = FindBoosterToFire()) {
        _lastAutoTriggerTimeStamp = now;
        api->boostTileMech->TriggerTile(*booster);
    } else if (api->IsSystemStablePending() || now - _lastAutoTriggerTimeStamp >= AUTO_TRIGGER_STEP_TIMEOUT ||
               now - _startAutoTriggerTimeStamp >= AUTO_TRIGGER_PHASE_TIMEOUT) {
        return FinishMagicTime();
    }
    api->ScheduleAction(AUTO_TRIGGER_PERIOD, [this] { PerformFiringStep(); });
}

// Takes the first candidate in cell order. A booster under a hit lock is passed over for now and
// can be found by a later step.
BoostTile* MagicTimeMech::FindBoosterToFire() const {
    for (const BoardCell* cell : api->EnabledBoardCells())
        if (auto* booster = dynamic_cast<BoostTile*>(cell->fixedTile);
            booster && !booster->isTriggered && booster->hitLockCount == 0)
            return booster;
    return nullptr;
}

bool MagicTimeMech::ReactOnSkipAction() {
    if (!_skipActionAllowed)
        return false;
    _isSkipped = true;
    FinishMagicTime();
    return true;
}

void MagicTimeMech::FinishMagicTime() {
    // Cleared before the listener is told, so that a skip made from there is refused and the
    // victory is not reported twice.
    _skipActionAllowed = false;
    if (listener)
        listener->OnMagicTimeDone();
    api->finishMech->FinishWithReason(FinishReason::Victory);
}

} // namespace tallowby::match3
