#pragma once

#include <array>

#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/effects/Blast.h"
#include "match3/boosters/effects/BoostTileEffect.h"
#include "match3/boosters/effects/LineSubEffect.h"

namespace tallowby::match3 {

/// Clears a row or a column with two waves that leave the booster in opposite directions.
class LineEffect final : public BoostTileEffect, private ILineSubEffectOwner {
public:
    /// A colour bomb with a line turns a whole colour into lines, and their waves cross ones still running.
    static constexpr int POOL_SIZE = 40;
    /// From the end of the later wave until the cells open, in ms.
    static constexpr int FINISH_DELAY = 100;

    BoostTileType Type() const override { return BoostTileType::Line; }
    void Reserve(const MechApi& api) override;
    void Start() override;

    /// Left and right, or up and down.
    std::array<LineSubEffect, 2> waves;

private:
    void PerformLoad(const Params& params) override;
    void OnLineSubEffectStartWave(const LineSubEffect& wave) override;
    void OnLineSubEffectStopByShip(const LineSubEffect& wave) override;
    void OnLineSubEffectDone(const LineSubEffect& wave) override;

    Blast _blast;
};

} // namespace tallowby::match3
