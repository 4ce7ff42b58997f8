#pragma once

#include <span>
#include <vector>

#include "match3/boosters/combos/ComboEffect.h"
#include "match3/boosters/effects/Blast.h"
#include "match3/boosters/effects/LineSubEffect.h"
#include "match3/core/grid/GridDir.h"

namespace tallowby::match3 {

class IComboMechListener;

/// A combo made of line waves that start at and beside the target cell.
class CrossEffect : public ComboEffect, protected ILineSubEffectOwner {
public:
    /// Those that have started and are not done.
    std::vector<const LineSubEffect*> EnumerateActiveSubEffects() const;
    void Reserve(const MechApi& api) override;

protected:
    struct WavePlan {
        /// From the target to the wave's start cell.
        GridDir startOffset;
        GridDir dir;
        int skipCellCount;
    };

    /// The same for every combo of the kind.
    virtual std::span<const WavePlan> Plans() const = 0;
    void PrepareWaves();
    void StartWaves();
    virtual void ReportWaveFinish(IComboMechListener& listener, const LineSubEffect& wave) = 0;

private:
    void OnLineSubEffectDone(const LineSubEffect& wave) final;

    Blast _blast;
    std::vector<LineSubEffect> _waves;
};

/// Two lines: the target's row and column.
class DoubleLineEffect final : public CrossEffect {
public:
    static constexpr int POOL_SIZE = 6;
    ComboEffectType Type() const override { return ComboEffectType::DoubleLine; }

private:
    std::span<const WavePlan> Plans() const override;
    void PerformOnMergeDone() override;
    void OnLineSubEffectStartWave(const LineSubEffect& wave) override;
    void OnLineSubEffectStopByShip(const LineSubEffect& wave) override;
    void ReportWaveFinish(IComboMechListener& listener, const LineSubEffect& wave) override;
};

/// A line and a bomb: three rows and three columns.
class LineAndBombEffect final : public CrossEffect {
public:
    static constexpr int POOL_SIZE = 6;
    static constexpr int MERGE_DURATION = 970;

    ComboEffectType Type() const override { return ComboEffectType::LineAndBomb; }
    int MergeDuration() const override { return MERGE_DURATION; }

private:
    std::span<const WavePlan> Plans() const override;
    void PerformOnMergeDone() override;
    void OnLineSubEffectStartWave(const LineSubEffect& wave) override;
    void OnLineSubEffectStopByShip(const LineSubEffect& wave) override;
    void ReportWaveFinish(IComboMechListener& listener, const LineSubEffect& wave) override;
};

} // namespace tallowby::match3
