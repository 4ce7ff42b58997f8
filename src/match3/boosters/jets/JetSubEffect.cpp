/*
 * Flies a jet in legs: a short take-off, then waiting legs or legs to a target, each leg's end
 * scheduling what comes next. The jet lands only when the choice made on arrival is the target
 * just reached, so it can still turn to another one as the board changes. Between legs,
 * _flight.toPoint is the jet's position, which Load sets to the start cell. A target carries the
 * jet's aim mark while the jet flies to it.
 */
#include "match3/boosters/jets/JetSubEffect.h"

#include <algorithm>

#include "match3/boosters/effects/Blast.h"
#include "match3/boosters/effects/BoostTileEffect.h"
#include "match3/boosters/jets/JetTarget.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridRect.h"
#include "match3/core/grid/GridVector.h"
#include "match3/core/utils/M3Math.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/hit/Hit.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/sea/ISeaBattle.h"

namespace tallowby::match3 {

namespace {

// A leg takes (distance * DURATION_PER_CELL + BASE_DURATION) / speed factor, in ms.
constexpr float DURATION_PER_CELL = 85;
constexpr float BASE_DURATION = 800;
// A leg of 4 cells takes 1140 ms at take-off, 1036 ms to a target and 950 ms when waiting.
constexpr float TAKE_OFF_SPEED = 1.0f;
constexpr float DEST_SPEED = 1.1f;
constexpr float WAITING_SPEED = 1.2f;

// The deadline is drawn between these, counted from take-off. It is looked at only when a leg
// ends, so a flight can last longer.
constexpr int MIN_TOTAL_DURATION = 2500;
constexpr int MAX_TOTAL_DURATION = 3500;
constexpr float MIN_TAKE_OFF_DIST = 0.5f;
constexpr float MAX_TAKE_OFF_DIST = 1.5f;

float OffsetWithin(float start, float offset, float low, float high) {
    // An offset that would cross the edge it heads for is turned round and keeps its length: from
    // 0.5 with an offset of -1.2 and a low of 0, the result is 1.7.
    return (offset < 0 && start + offset < low) || (offset > 0 && start + offset > high) ? start - offset
                                                                                         : start + offset;
}

} // namespace

void JetSubEffect::Load(IJetSubEffectOwner& owner, MechApi& api, BoardCell& epicenterCell, JetStartHitType hitType,
                        IJetFinishController* finishController) {
    _owner = &owner;
    _api = &api;
    _finishController = finishController ? finishController : &_singleFinishController;
    _targeting.Load(api, *_finishController);
    _dest = {};
    _flight = {.toPoint = epicenterCell.pos.CenterPoint()};
    _timeout = 0;
    startCell = &epicenterCell;
    startHitType = hitType;
    started = isDone = false;
}

void JetSubEffect::Start() {
    started = true;
    startTime = _api->LevelRoundPassedTime();
    _owner->OnJetSubEffectStart(*this);
    _api->ScheduleAction(START_HITS_DELAY, [this] { PerformStartHits(); });
    _api->ScheduleAction(FLIGHTS_DELAY, [this] { TakeOff(); });
}

void JetSubEffect::PerformStartHits() {
    if (startHitType == JetStartHitType::None)
        return;
    const HitSource source = _api->hitMech->NewHitSource();
    const auto hit = [&](BoardCell* cell) {
        if (cell && cell->isEnabled)
            _api->hitMech->HitCell(*cell, source);
    };
    hit(startCell);
    if (startHitType == JetStartHitType::Single)
        return;
    for (BoardCell* side : {startCell->upCell, startCell->leftCell, startCell->rightCell, startCell->downCell})
        hit(side);
    // The start cell lies just below the zone, so the lower half is the sea cell next to it.
    if (const BoardCell* above = startCell->upCell; above && above->isSea && !startCell->isSea)
        _api->seaBattleMech->ReactOnSeaCellHit(*above->lowerSeaCell, SeaBattleHitType::HitWave);
}

void JetSubEffect::TakeOff() {
    _deadline = _api->LevelRoundPassedTime() + _api->random.GetInt(MIN_TOTAL_DURATION, MAX_TOTAL_DURATION);
    StartFlight(ChooseInitialTargetPoint(), true, TAKE_OFF_SPEED);
}

GridPoint JetSubEffect::ChooseInitialTargetPoint() {
    const float dist = _api->random.GetFloat(MIN_TAKE_OFF_DIST, MAX_TAKE_OFF_DIST);
    const float angle = _api->random.GetFloat(0, 2 * M3Math::PI);
    const GridPoint start = startCell->pos.CenterPoint();
    const GridRectF area = _api->BoardArea();
    return {OffsetWithin(start.row, dist * M3Math::Sin(angle), area.TopRow(), area.BottomRow()),
            OffsetWithin(start.col, dist * M3Math::Cos(angle), area.LeftCol(), area.RightCol())};
}

// Somewhere in the half of the board that the last leg came from, so that a waiting jet sweeps to and fro.
GridPoint JetSubEffect::ChooseWaitingPoint() {
    const GridRectF area = _api->BoardArea();
    GridPoint low = area.TopLeftPoint() + GridVectorF(1, 1);
    GridPoint high = area.BottomRightPoint() - GridVectorF(1, 1);
    const GridPoint center = area.CenterPoint();
    // One axis is cut in half: if the last leg began at column 2 and the centre is at 4.5,
    // high.col becomes 4.5.
    if (_api->random.GetBool(0.5f))
        (_flight.fromPoint.col < center.col ? high : low).col = center.col;
    else
        (_flight.fromPoint.row < center.row ? high : low).row = center.row;
    const float row = _api->random.GetFloat(low.row, high.row);
    return {row, _api->random.GetFloat(low.col, high.col)};
}

GridPoint JetSubEffect::GetDestPoint() const {
    if (_dest.cell)
        return _dest.cell->pos.CenterPoint();
    // With a single hit the jet aims at the middle of the ship, if there is one, and otherwise at
    // the sea cell. _dest must not be empty here.
    const Ship* ship = _finishController->IsSingleHitType() ? _dest.seaCell->ship : nullptr;
    return RaisedAboveSea(ship ? _api->seaBattleMech->GetShipCenterPoint(*ship) : _dest.seaCell->pos.CenterPoint());
}

void JetSubEffect::StartFlight(GridPoint toPoint, bool isTemporary, float speedFactor) {
    // Read before _flight is overwritten: the last leg's end is this leg's start.
    const GridPoint fromPoint = _flight.toPoint;
    const int duration = static_cast<int>(
        ((toPoint - fromPoint).EuclideanMagnitude() * DURATION_PER_CELL + BASE_DURATION) / speedFactor);
    _flight = {true, fromPoint, toPoint, _api->LevelRoundPassedTime(), duration, isTemporary};
    _owner->OnJetSubEffectFlightStart(*this, _flight);
    _api->ScheduleAction(duration, [this] { OnFlightDone(); });
}

void JetSubEffect::OnFlightDone() {
    const JetTarget reached = _dest;
    // The jet takes its own aim mark off before it chooses, so that the mark can't count in the
    // choice.
    if (reached)
        _targeting.AddAimMarks(reached, -1);
    // While an earlier timeout has time left, the choice is skipped and the jet flies another
    // waiting leg.
    if (_timeout == 0)
        _timeout = _targeting.ChooseDestCellOrSetTimeout(_dest, _api->LevelRoundPassedTime() >= _deadline);

    if (_timeout > 0) {
        StartFlight(ChooseWaitingPoint(), true, WAITING_SPEED);
        // With legs of 950 ms, a timeout of 2500 goes to 1550, 600 and 0, so the next choice comes
        // as the third leg ends.
        _timeout = std::max(_timeout - _flight.duration, 0);
    } else if (_dest == reached) {
        Land();
    } else {
        // Taken off again when this leg ends.
        _targeting.AddAimMarks(_dest, 1);
        StartFlight(GetDestPoint(), false, DEST_SPEED);
    }
}

void JetSubEffect::Land() {
    _owner->OnJetSubEffectLand(*this, _dest);
    _finishController->PerformJetFinalEffect(_dest, *_api);
    isDone = true;
    // This call comes last, since the owner may finish the effect that holds this jet.
    _owner->OnJetSubEffectDone(*this);
}

} // namespace tallowby::match3
