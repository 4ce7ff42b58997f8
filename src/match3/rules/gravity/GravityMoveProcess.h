#pragma once

#include <cstddef>

#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridVector.h"

namespace tallowby::match3 {

struct GravityCell;
class IBigFallObject;
class Tile;

/// One falling tile or big object. A fall is a chain of straight phases along one curve, which accelerates to a top
/// speed; the curve's start time never changes, so the figure keeps its speed from cell to cell.
class GravityMoveProcess {
public:
    // In cells and milliseconds.
    static constexpr float MAX_VEL = 0.016989700496196747f;
    static constexpr float HALF_ACC = 6.0267848311923444e-05f;
    static constexpr float ACC_PHASE_TIME = 140.9516143798828f;
    static constexpr float ACC_PHASE_DIST = 1.1973628997802734f;

    static float CalcPassedDistByPassedTime(float time);
    static float CalcPassedTimeByPassedDist(float dist);

    /// Where the figure's top-left corner is at that round time; not held to the end of the phase.
    GridPoint GetExpectedTilePosition(float time) const;
    /// How far along the curve the present destination lies.
    float TargetDist() const { return _targetDist; }

    /// Starts the first phase. A figure that starts outside the board has been falling since `startTime`.
    void Begin(GridPoint startPoint, GravityCell* from, GravityCell& dest, int startTime, int now);
    /// Starts the next phase from the destination, which has been reached.
    void ProlongToCell(GravityCell& next);
    /// Lengthens the running phase, which must be vertical.
    void PushForwardToCell(GravityCell& next);

    /// In ms from `now`.
    int TimeToDest(int now) const { return TimeToDist(_targetDist, now); }
    /// Until the figure has passed that many rows of this phase.
    int TimeToStep(int step, int now) const { return TimeToDist(_completeDist + static_cast<float>(step), now); }
    GridPoint DestPoint() const { return _phaseStartPoint + _phaseDelta; }

    /// One of these two is set.
    Tile* tile = nullptr;
    IBigFallObject* bigFallObj = nullptr;
    /// The ends of the phase (a big object's base cells). `fromCell` is null while a new tile enters the board.
    GravityCell* fromCell = nullptr;
    GravityCell* destCell = nullptr;
    bool isVertical = true;
    /// Scheduled steps carry this, and do nothing once it has changed.
    int loadId = 0;

private:
    friend class GravityMoveProcessList;

    void AimAt(GravityCell& dest);
    int TimeToDist(float dist, int now) const;

    int _startTime = 0;
    float _targetDist = 0;
    /// Covered before this phase.
    float _completeDist = 0;
    float _phaseDist = 0;
    GridPoint _phaseStartPoint;
    GridVectorF _phaseDelta;
    // The neighbours in the list of running processes.
    GravityMoveProcess* _startedBefore = nullptr;
    GravityMoveProcess* _startedAfter = nullptr;
};

/// The running processes in start order, linked through the processes themselves, so that one that ends leaves the
/// list without a search.
class GravityMoveProcessList {
public:
    class Iterator {
    public:
        using value_type = GravityMoveProcess*;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(GravityMoveProcess* process) : _process(process) {}

        GravityMoveProcess* operator*() const { return _process; }
        Iterator& operator++() {
            _process = _process->_startedAfter;
            return *this;
        }
        Iterator operator++(int) {
            const Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator&) const = default;

    private:
        GravityMoveProcess* _process = nullptr;
    };

    Iterator begin() const { return Iterator(_first); }
    Iterator end() const { return {}; }
    bool empty() const { return !_first; }
    /// Forgets every process, leaving their links as they are.
    void clear() { _first = _last = nullptr; }

    void PushBack(GravityMoveProcess& process) {
        process._startedBefore = _last;
        process._startedAfter = nullptr;
        (_last ? _last->_startedAfter : _first) = &process;
        _last = &process;
    }
    /// The process must be in the list.
    void Remove(GravityMoveProcess& process) {
        (process._startedBefore ? process._startedBefore->_startedAfter : _first) = process._startedAfter;
        (process._startedAfter ? process._startedAfter->_startedBefore : _last) = process._startedBefore;
        process._startedBefore = process._startedAfter = nullptr;
    }

private:
    GravityMoveProcess* _first = nullptr;
    GravityMoveProcess* _last = nullptr;
};

} // namespace tallowby::match3
