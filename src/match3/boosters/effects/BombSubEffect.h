#pragma once

#include <optional>
#include <span>
#include <vector>

#include "match3/boosters/effects/Blast.h"
#include "match3/core/grid/GridCell.h"

namespace tallowby::match3 {

struct BoardCell;
class MechApi;
struct SeaCell;

class BombSubEffect;

class IBombSubEffectOwner {
public:
    virtual ~IBombSubEffectOwner() = default;
    virtual void OnBombSubEffectStartBlow(const BombSubEffect& blow) = 0;
    /// The last ring has been hit.
    virtual void OnBombSubEffectFinishBlow(const BombSubEffect& blow) = 0;
    /// The cells are open again.
    virtual void OnBombSubEffectDone() = 0;
};

/// A square blow that grows ring by ring, around one epicentre or around several at once. Between two rings it hits
/// the tiles that are falling across their border. Where squares overlap, a cell is hit once.
class BombSubEffect {
public:
    /// In ms.
    static constexpr int WAVE_TIME_PER_CELL = 20;
    static constexpr int WAVE_HALF_TIME_PER_CELL = WAVE_TIME_PER_CELL / 2;
    static constexpr int UNLOCK_DELAY = 200;
    /// In cells a millisecond.
    static constexpr float WAVE_SPEED = 1.0f / WAVE_TIME_PER_CELL;

    /// Room for a blow over the whole board, from as many epicentres as it has cells.
    void Reserve(const MechApi& api);
    /// `epicenterSeaCell` centres a single blow on one half of its cell.
    void Load(IBombSubEffectOwner& owner, MechApi& api, std::span<BoardCell* const> epicenters, int radius,
              const SeaCell* epicenterSeaCell = nullptr);
    void Start();

    std::vector<BoardCell*> epicenterCells;
    /// Of the first epicentre.
    GridPoint epicenterPoint;
    int blowRadius = 0;
    bool isBlowStarted = false;
    int blowStartTime = 0;
    /// 0 until the last ring has been hit.
    int blowFinishTime = 0;

private:
    void ScheduleRing(int radius);
    void HitRing(GridCell center, int radius);
    void HitMidFrame(GridCell center, int radius);
    void HitCell(GridCell pos);
    void FinishBlow();

    IBombSubEffectOwner* _owner = nullptr;
    MechApi* _api = nullptr;
    Blast _blast;
    std::vector<BoardCell*> _lockedCells;
    /// The half row that a blow centred on a sea cell leaves out, to be symmetric around it.
    std::optional<int> _sparedSeaDblRow;
};

/// A blow with several epicentres.
using MultiBombSubEffect = BombSubEffect;

} // namespace tallowby::match3
