/*
 * Turns a press on the tools' bar and the next press on the board into a boost action, and settles
 * the payment. `ShowTryUseBoost` opens a choice and locks the board's input, `UpdateM3` waits for
 * the press, and the model is asked to trigger the action. The model answers through the listener
 * calls, which start the tool's animation, and the strike in that animation spends the tool. The
 * input lock is given back a little after the choice closes.
 */
#include "game/level/views/tools/BoostActionMechView.h"

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/LevelEvents.h"
#include "game/data/library/BoostLibrary.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/Player.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/panels/LevelBoostsPanel.h"
#include "game/level/views/input/InputMechView.h"
#include "game/level/views/seabattle/SeaBattleMechView.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/input/InputActions.h"
#include "match3/rules/sea/ISeaBattle.h"
#include "platform/input/Input.h"

namespace tallowby::game {

REGISTER_MECH_VIEW(BoostActionMechView, match3::MechId::BOOST_ACTION);

namespace {

using match3::BoostActionType;

/// A tap on the sea is taken this far lower, in rows, since ships stand above their cells.
constexpr float SEA_TAP_SHIFT = 0.25f;

/// The board stays locked this long after the tap, which must not become a move too.
constexpr float INPUT_UNLOCK_DELAY = 0.5f;

// Any other boost gives `None`, which `TryUseAtPointer` refuses.
BoostActionType ActionTypeOf(BoostType boostType) {
    switch (boostType) {
    case BoostType::Shovel: return BoostActionType::Shovel;
    case BoostType::Saber: return BoostActionType::Saber;
    case BoostType::Anchor: return BoostActionType::Anchor;
    default: return BoostActionType::None;
    }
}

bool AnyPointerButtonWentDown() {
    const Input& input = Input::Instance();
    return input.PointerWentDown(PointerButton::Primary) || input.PointerWentDown(PointerButton::Secondary) ||
           input.PointerWentDown(PointerButton::Middle);
}

} // namespace

void BoostActionMechView::ShowTryUseBoost(BoostType boostType, Vec3 buttonPos, bool freeMode) {
    // The bar can be pressed again just before a shovel's strike is shown.
    SpendBoost();
    // This drops the strike that would have spent the earlier tool, so the spending has to come
    // first.
    _use.Stop();

    // Only opening a choice takes a lock. Going from the shovel to the saber while a tap is
    // awaited replaces the choice under the lock already held.
    if (!std::exchange(_choice, Choice{boostType, freeMode})) {
        InputMechView::Instance().AddLock();
        ++_heldInputLockCount;
    }
    _choiceView.Show(boostType, buttonPos, freeMode);
}

void BoostActionMechView::RemoveLock() {
    if (--_lockCount < 0)
        throw std::logic_error("lock count error!");
    // Checks at once, so a press in the same frame as the last unlocking still counts.
    UpdateM3();
}

void BoostActionMechView::PerformLoad() {
    _mech->listener = this;
    M3Juggler::Add(this);
    if (const auto& bar = LevelBoostsPanel::CurrentInstance())
        _useRequests = bar->useRequested.Subscribe(std::bind_front(&BoostActionMechView::ShowTryUseBoost, this));
}

void BoostActionMechView::PerformClear() {
    _mech->listener = nullptr;
    M3Juggler::Remove(this);
    // Several locks can be held, as a new choice may open before the delayed return of the last
    // one's lock.
    while (_heldInputLockCount > 0)
        ReturnInputLock();
    _choiceView.Reset();
    // A tool still on its way is neither spent nor left behind for the next round.
    _choice.reset();
    _unspentBoost.reset();
    _onlyAllowedPoses.reset();
    _use.Stop();
}

void BoostActionMechView::UpdateM3() {
    if (!_choice || _lockCount != 0 || !AnyPointerButtonWentDown())
        return;
    const bool isUsed = TryUseAtPointer(ActionTypeOf(_choice->boostType));
    // Noted once the model has accepted the action, and paid for later, at the strike. Free and
    // debug uses are not noted, so `SpendBoost` finds nothing to take.
    if (isUsed && !_choice->freeMode && !Match3ScreenCore::Instance().DebugMode())
        _unspentBoost = _choice->boostType;
    // A failed press cancels the choice, unless only certain cells are allowed: then the choice
    // stays open for another try.
    if (isUsed || !_onlyAllowedPoses)
        HideUseBoost(isUsed);
}

void BoostActionMechView::OnShovelActionStart(const match3::Ship& targetShip) {
    match3::GridPoint target = SeaBattleMechView::GetShipHitAreaCenterPoint(targetShip);
    // Undoes the shift of a tap on the sea, so the shovel strikes where the ship is seen.
    target.row -= SEA_TAP_SHIFT;
    _use.PlayShovel(target);
}

void BoostActionMechView::OnAnchorActionStart(match3::GridCell firstCellPos, int waitTime) {
    _use.PlayAnchor(firstCellPos, waitTime, *_mech->api);
}

bool BoostActionMechView::TryUseAtPointer(BoostActionType actionType) const {
    const match3::GridCell cell = InputMechView::GetCurrentMouseCellPos();
    if (actionType == BoostActionType::None || (_onlyAllowedPoses && std::ranges::count(*_onlyAllowedPoses, cell) == 0))
        return false;
    // The top rows belong to the sea only in levels that have one. Elsewhere they are ordinary
    // cells.
    if (cell.row < match3::ISeaBattle::ZONE_ROW_COUNT && _mech->api->seaBattleMech)
        return TryUseAtSea(actionType, InputMechView::GetCurrentMousePoint());
    return _mech->TestPosSuitedForTriggerBoost(cell) &&
           _mech->api->inputMech->TryTriggerAction(match3::BoostAction(actionType, cell));
}

bool BoostActionMechView::TryUseAtSea(BoostActionType actionType, match3::GridPoint point) const {
    const SeaBattleMechView* sea = SeaBattleMechView::TryInstance();
    point.row += SEA_TAP_SHIFT;
    const match3::Ship* ship = sea ? sea->GetShipByTapPoint(point) : nullptr;
    if (!ship)
        return false;
    // Half cells split rows, not columns. A tap at row 1.4, column 2.7 is shifted to row 1.65, and
    // 2 * 1.65 = 3.3 gives half row 3, column 2.
    const match3::SemiCell tapped{static_cast<int>(std::floor(2 * point.row)), static_cast<int>(std::floor(point.col))};
    return _mech->api->inputMech->TryTriggerAction(
        match3::BoostActionAtSea(actionType, ship->rect.GetNearestInnerSemiCell(tapped)));
}

void BoostActionMechView::HideUseBoost(bool isUsed) {
    // Cleared at once, so no further press is taken for this choice during the half second in
    // which the board stays locked.
    _choice.reset();
    M3TimeLineScheduler::AddAction(INPUT_UNLOCK_DELAY, [this] { ReturnInputLock(); });
    _choiceView.Hide(isUsed);
}

void BoostActionMechView::ReturnInputLock() {
    // The round may have ended, and returned every lock, before a delayed return comes due.
    if (_heldInputLockCount == 0)
        return;
    --_heldInputLockCount;
    InputMechView::Instance().RemoveLock();
}

void BoostActionMechView::SpendBoost() {
    // Emptied as it is read, so a tool is paid for once, whether the strike or a new choice gets
    // here first.
    const std::optional<BoostType> boostType = std::exchange(_unspentBoost, std::nullopt);
    if (!boostType)
        return;
    Match3ScreenCore& core = Match3ScreenCore::Instance();
    Player::Instance().Boosts().ChangeData(*boostType, -1);
    AnalyticsService::LogEvent(BoostSpendEvent(*core.TargetLevelLibItem(), LevelEvent::PlaceType::InsideLevel));
    core.LevelRound().boostSpendOccured = true;
}

} // namespace tallowby::game
