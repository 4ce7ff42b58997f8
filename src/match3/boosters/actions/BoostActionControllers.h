#pragma once

#include <optional>
#include <vector>

#include "match3/boosters/effects/Blast.h"
#include "match3/core/grid/GridDir.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/sea/SeaCell.h"

namespace tallowby::match3 {

struct BoardCell;
class BoostActionMech;
class MechApi;

/// Carries out one of the player's tools.
class BoostActionController {
public:
    explicit BoostActionController(BoostActionMech& mech) : _mech(mech) {}
    virtual ~BoostActionController() = default;

    virtual bool TryPerformActionAtCell(BoardCell& targetCell) = 0;
    virtual bool TryPerformActionAtSeaCell(SeaCell& targetSeaCell) = 0;

protected:
    MechApi& Api() const;
    void ReportComplete() const;

    BoostActionMech& _mech;
};

/// Hits one cell or one ship; refused where that would change nothing.
class ShovelBoostActionController final : public BoostActionController {
public:
    /// In ms.
    static constexpr int PRE_HIT_PERIOD = 750;

    using BoostActionController::BoostActionController;

    bool TryPerformActionAtCell(BoardCell& targetCell) override;
    bool TryPerformActionAtSeaCell(SeaCell& targetSeaCell) override;

private:
    BoardCell* _targetCell = nullptr;
    Ship* _targetShip = nullptr;
};

/// A tool that travels to the board's edge in half-cell steps, hitting a cell, then any tile crossing its far border.
class SweepBoostActionController : public BoostActionController {
public:
    bool IsSweeping() const { return _currentCell != nullptr; }

protected:
    SweepBoostActionController(BoostActionMech& mech, GridDir dir, int stepTime, HitPadding padding)
        : BoostActionController(mech), _dir(dir), _stepTime(stepTime), _padding(padding) {}

    void StartSweep(BoardCell& firstCell, int delay);
    /// The sea cell, if any, to hit after a board cell, and before its border.
    virtual SeaCell* SeaCellToHit(const BoardCell& cell, bool isMidHit) const = 0;

private:
    void HitCell();
    void HitBorder();

    GridDir _dir;
    int _stepTime;
    HitPadding _padding;
    Blast _blast;
    BoardCell* _currentCell = nullptr;
    std::vector<BoardCell*> _lockedCells;
};

/// Sweeps a whole row, or a half row of the sea zone, from the left.
class SaberBoostActionController final : public SweepBoostActionController {
public:
    /// In ms.
    static constexpr int PRE_WAVE_PERIOD = 700;
    static constexpr int STEP_TIME = 20;

    explicit SaberBoostActionController(BoostActionMech& mech);

    bool TryPerformActionAtCell(BoardCell& targetCell) override;
    bool TryPerformActionAtSeaCell(SeaCell& targetSeaCell) override;

private:
    void Start(int row, float centerRow);
    SeaCell* SeaCellToHit(const BoardCell& cell, bool isMidHit) const override;

    std::optional<int> _seaDblRow;
};

/// Drops down a whole column.
class AnchorBoostActionController final : public SweepBoostActionController {
public:
    /// In ms.
    static constexpr int ONE_ROW_OUT_BOARD_FLY_TIME = 30;
    static constexpr int ONE_ROW_ON_BOARD_FLY_TIME = 35;
    /// How far above the tallest board the anchor appears.
    static constexpr int COUNT_ROWS_APPEAR_BOOST = 6;

    explicit AnchorBoostActionController(BoostActionMech& mech);

    bool TryPerformActionAtCell(BoardCell& targetCell) override;
    bool TryPerformActionAtSeaCell(SeaCell& targetSeaCell) override;

private:
    SeaCell* SeaCellToHit(const BoardCell& cell, bool isMidHit) const override;
};

} // namespace tallowby::match3
