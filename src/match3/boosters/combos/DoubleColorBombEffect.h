/*
 * Declares the combo whose wave runs privately while the state of its blow can be read from
 * outside.
 */
#pragma once

#include <vector>

#include "match3/boosters/combos/ComboEffect.h"
#include "match3/boosters/effects/Blast.h"

namespace tallowby::match3 {

struct BoardCell;

/// Two colour bombs: a round wave over the whole board.
class DoubleColorBombEffect final : public ComboEffect {
public:
    static constexpr int POOL_SIZE = 2;
    static constexpr int MERGE_DURATION = 2350;
    // The delay between one ring and the next, whose radius is one cell larger.
    static constexpr int WAVE_TIME_PER_CELL = 55;
    /// In cells a millisecond.
    static constexpr float WAVE_SPEED = 1.0f / WAVE_TIME_PER_CELL;

    ComboEffectType Type() const override { return ComboEffectType::DoubleColorBomb; }
    int MergeDuration() const override { return MERGE_DURATION; }
    void Reserve(const MechApi& api) override;

    bool blowStarted = false;
    // Level round time. It means something only while blowStarted is true, since a load resets the
    // flag but leaves the old time here.
    int blowStartTime = 0;

private:
    void PerformLoad() override { blowStarted = false; }
    void PerformOnMergeDone() override;
    void HitRing(int radius);

    Blast _blast;
    std::vector<BoardCell*> _lockedCells;
};

} // namespace tallowby::match3
