/*
 * Converts between time and distance on one fall curve, constant acceleration and then constant
 * speed, and places the figure on its present phase by the share of the phase's length covered. A
 * phase remembers the distance covered before it, so prolonging or pushing a fall re-aims it
 * without restarting the curve.
 */
#include "match3/rules/gravity/GravityMoveProcess.h"

#include "match3/core/grid/GridCell.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/core/utils/M3Math.h"
#include "match3/rules/gravity/GravityCell.h"

namespace tallowby::match3 {

float GravityMoveProcess::CalcPassedDistByPassedTime(float time) {
    // 100 ms give about 0.60 cells and 200 ms about 2.20. Both pieces meet in distance and speed,
    // so the constants must change together.
    return time < ACC_PHASE_TIME ? time * time * HALF_ACC : (time - ACC_PHASE_TIME) * MAX_VEL + ACC_PHASE_DIST;
}

float GravityMoveProcess::CalcPassedTimeByPassedDist(float dist) {
    return dist < ACC_PHASE_DIST ? M3Math::Sqrt(dist / HALF_ACC) : (dist - ACC_PHASE_DIST) / MAX_VEL + ACC_PHASE_TIME;
}

GridPoint GravityMoveProcess::GetExpectedTilePosition(float time) const {
    const float dist = CalcPassedDistByPassedTime(time - static_cast<float>(_startTime));
    return _phaseStartPoint + _phaseDelta * ((dist - _completeDist) / _phaseDist);
}

void GravityMoveProcess::Begin(GridPoint startPoint, GravityCell* from, GravityCell& dest, int startTime, int now) {
    fromCell = from;
    _startTime = startTime;
    _completeDist = CalcPassedDistByPassedTime(static_cast<float>(now - startTime));
    _phaseStartPoint = startPoint;
    AimAt(dest);
}

void GravityMoveProcess::ProlongToCell(GravityCell& next) {
    fromCell = destCell;
    // The exact target distance is taken, not the distance at this moment, so rounding of the
    // arrival time doesn't add up.
    _completeDist = _targetDist;
    _phaseStartPoint = fromCell->boardCell->pos.TopLeftNode();
    AimAt(next);
}

void GravityMoveProcess::PushForwardToCell(GravityCell& next) {
    if (!isVertical)
        throw M3Exception("GravityMoveProcess", "cant push forward non-vertical gravity process!");
    // The start point and the distance covered before stay, so a phase of one row simply becomes
    // one of two.
    AimAt(next);
}

void GravityMoveProcess::AimAt(GravityCell& dest) {
    destCell = &dest;
    _phaseDelta = GridPoint(dest.boardCell->pos.TopLeftNode()) - _phaseStartPoint;
    isVertical = _phaseDelta.deltaCol == 0;
    _phaseDist = isVertical ? M3Math::Abs(_phaseDelta.deltaRow) : M3Math::SQRT_2;
    _targetDist = _completeDist + _phaseDist;
}

int GravityMoveProcess::TimeToDist(float dist, int now) const {
    // Rounded up so that a step doesn't run early: one cell from rest takes 128.8 ms, hence 129.
    return M3Math::Ceil(CalcPassedTimeByPassedDist(dist) - static_cast<float>(now - _startTime));
}

} // namespace tallowby::match3
