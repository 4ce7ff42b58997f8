#pragma once

#include <optional>

#include "game/level/views/boosters/ColorBombAiming.h"
#include "game/level/views/combos/BaseComboMechViewHelper.h"

namespace tallowby::match3 {
class BoostTile;
class SimpleTile;
} // namespace tallowby::match3

namespace tallowby::game {

class TileView;

/// The colour bomb sends a beam to each tile that becomes a booster. The model replaces the tile at once; on screen
/// the old tile stays, and the booster is hidden, until the beam arrives.
class ColorBombAndBoostComboMechViewHelper final : public BaseComboMechViewHelper {
public:
    /// The capture of the booster that replaces this tile comes next.
    void OnEffectKillAimTile(const match3::SimpleTile& aimTile);
    void OnEffectCapturedTile(const match3::ComboEffect& effect, match3::BoostTile& booster, float secondsToArrival);
    void OnEffectBlowStart();

private:
    /// A booster whose view the board does not have for the moment.
    struct HiddenBooster {
        explicit HiddenBooster(match3::BoostTile& booster);
        void Show() const;

        match3::BoostTile& tile;
        int tileId;
        BoostTileView& view;
    };

    void OnEffectMergeBegin(const match3::ComboEffect& effect) override;
    void OnEffectMergeEnd(const match3::ComboEffect& effect) override;

    void ShowTileChange(match3::GridCell cell, const HiddenBooster& booster, float secondsToArrival);
    void ShowColorBombChange(match3::GridCell cell, const HiddenBooster& booster);

    bool _colorBombTileIsMergeLead = false;
    TileView* _aimTileView = nullptr;
    ColorBombLights _lights;
    std::optional<ColorBombSounds> _sounds;
    ColorBombTakeSound _takeSound;
};

} // namespace tallowby::game
