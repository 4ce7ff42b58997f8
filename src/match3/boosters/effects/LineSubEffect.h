#pragma once

#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/rules/hit/HitMech.h"

namespace tallowby::match3 {

class Blast;
struct BoardCell;
class MechApi;
struct SeaCell;

class LineSubEffect;

class ILineSubEffectOwner {
public:
    virtual ~ILineSubEffectOwner() = default;
    virtual void OnLineSubEffectStartWave(const LineSubEffect& wave) = 0;
    virtual void OnLineSubEffectStopByShip(const LineSubEffect& wave) = 0;
    /// A wave without a start cell is done without ever having started.
    virtual void OnLineSubEffectDone(const LineSubEffect& wave) = 0;
};

/// A wave that runs from one cell to the board's edge, hitting each cell and, half a step later, any tile that is
/// falling past the border to the next. In the sea zone it also runs through the sea cells; one that rises into the
/// zone from below ends at the first ship.
class LineSubEffect {
public:
    /// In ms.
    static constexpr int WAVE_TIME_PER_CELL = 40;
    static constexpr int WAVE_HALF_TIME_PER_CELL = WAVE_TIME_PER_CELL / 2;
    /// In cells a millisecond.
    static constexpr float WAVE_SPEED = 1.0f / WAVE_TIME_PER_CELL;

    /// Room for the cells of the board's longest row or column.
    void Reserve(const MechApi& api);
    /// The first `skipCellCount` cells are left to other waves. In the sea zone the default is the cell's lower half.
    void Load(ILineSubEffectOwner& owner, MechApi& api, Blast& blast, BoardCell* startCell, GridDir waveDir,
              int skipCellCount, SeaCell* startSeaCell = nullptr);
    void Start();
    /// Cells that were hit take no tiles until this is called.
    void UnlockCells();

    bool IsActive() const { return waveIsStarted && !isDone; }

    GridDir dir;
    GridPoint startPoint;
    int waveStartTime = 0;
    bool waveIsStarted = false;
    bool isDone = false;

private:
    bool IsHorizontal() const { return dir.Orient() == GridOrient::HOR; }
    HitPadding Padding() const;
    void StartVerticalAtSea(bool hitsStartCell);
    void StartSeaPart(SeaCell* firstCell, int delay);
    void ScheduleBoardStep(int delay);
    void HitCurrentCell();
    void HitBorderAndAdvance();
    void PerformSeaStep();
    void TryFinish();

    ILineSubEffectOwner* _owner = nullptr;
    MechApi* _api = nullptr;
    Blast* _blast = nullptr;
    BoardCell* _currentCell = nullptr;
    SeaCell* _currentSeaCell = nullptr;
    std::vector<BoardCell*> _lockedCells;
    int _skipCellCount = 0;
    bool _isNextHitMidCell = false;
    bool _boardZoneIsDone = false;
    bool _seaZoneIsDone = false;
    bool _isStoppableByShip = false;
    bool _isStoppedByShip = false;
};

} // namespace tallowby::match3
