#pragma once

#include <cstddef>
#include <vector>

#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/combos/ComboEffect.h"
#include "match3/boosters/effects/BombSubEffect.h"
#include "match3/boosters/effects/ColorAim.h"

namespace tallowby::match3 {

struct BoardCell;
class BoostTile;
class SimpleTile;
class Tile;

/// A colour bomb with another booster: every tile of the commonest colour, and the colour bomb itself, becomes such a
/// booster. Bombs then blow together; lines and jets fire one by one, in reading order.
class ColorBombAndBoostEffect final : public ComboEffect,
                                      private IAimColorDetectionSubEffectOwner,
                                      private IBombSubEffectOwner {
public:
    static constexpr int POOL_SIZE = 2;
    /// From the colour bomb's own change to the first firing, in ms.
    static constexpr int PRE_BLOW_PERIOD = 400;
    static constexpr int TRIGGER_PERIOD = 50;

    ComboEffectType Type() const override { return ComboEffectType::ColorBombAndBoost; }
    void Reserve(const MechApi& api) override;
    void OnTileFixedInCell(Tile& tile) override;

    /// The boosters made so far that are still on the board.
    std::vector<BoostTile*> EnumerateCapturedTiles() const;
    const BombSubEffect* GetStartedMultiBombSubEffect() const { return _blow.isBlowStarted ? &_blow : nullptr; }

    /// Null once it has become a booster of the other kind.
    BoostTile* colorBombTile = nullptr;

private:
    struct AimInfo {
        /// Null unless it still is the booster that was made.
        BoostTile* LiveResultTile() const;

        /// Null once replaced.
        SimpleTile* srcTile = nullptr;
        BoostTile* resultTile = nullptr;
        int resultTileId = 0;
        int endCaptureTime = 0;
        /// Where the booster was made. The booster may be gone by the time it should fire.
        BoardCell* cell = nullptr;
    };

    void PerformLoad() override;
    void PerformOnMergeDone() override;
    void OnAimColorDetectionSubEffectDone(int colorId) override;
    void PerformAimStep();
    bool IsAimingOver() const;
    void Capture(AimInfo& info);
    void ReplaceWithBooster(Tile& tile, BoardCell& cell, AimInfo& info);
    void Blow();
    void BlowBombs();
    void TriggerBoostersFrom(std::size_t index);

    void OnBombSubEffectStartBlow(const BombSubEffect& blow) override;
    void OnBombSubEffectFinishBlow(const BombSubEffect& blow) override;
    void OnBombSubEffectDone() override;

    BoostTileType _boostTileType = BoostTileType::Line;
    int _targetColorId = 0;
    int _startTime = 0;
    std::vector<AimInfo> _aimInfos;
    std::vector<BoardCell*> _bombCells;
    BombSubEffect _blow;
};

} // namespace tallowby::match3
