#pragma once

#include <vector>

#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/effects/BoostTileEffect.h"
#include "match3/boosters/effects/ColorAim.h"
#include "match3/rules/hit/Hit.h"

namespace tallowby::match3 {

struct BoardCell;
class SimpleTile;
class Tile;

/// Captures every visible tile of one colour, one after another, and then hits them all. Input is locked throughout.
class ColorBombEffect final : public BoostTileEffect, private IAimColorDetectionSubEffectOwner {
public:
    static constexpr int POOL_SIZE = 5;
    /// From knowing the colour to the first capture, in ms.
    static constexpr int PRE_AIMING_PERIOD = 200;
    /// From seeing that every trail has arrived to the blow.
    static constexpr int PRE_BLOW_PERIOD = 600;

    BoostTileType Type() const override { return BoostTileType::ColorBomb; }
    void Reserve(const MechApi& api) override;
    void Start() override;
    void OnTileFixedInCell(Tile& tile) override;

    /// Those whose trail has set off.
    std::vector<SimpleTile*> EnumerateCapturedTiles() const;

private:
    void PerformLoad(const Params& params) override;
    void SettleColor();
    void OnAimColorDetectionSubEffectDone(int colorId) override;
    void PerformAimStep();
    bool IsAimingOver() const;
    void StartTrail(SimpleTile& tile);
    void Blow();
    void BlowCapturedTile(SimpleTile& tile, HitSource source);
    void SendWeakHitsAround(BoardCell& cell, HitSource source);

    int _targetColorId = 0;
    int _startTime = 0;
    bool _isWaitingForColorBombTileFix = false;
    std::vector<SimpleTile*> _aimedTiles;
};

} // namespace tallowby::match3
