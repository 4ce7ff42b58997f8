#pragma once

#include <memory>
#include <unordered_map>

#include "game/level/views/boosters/ColorBombAiming.h"

namespace tallowby::match3 {
class BoostTileEffect;
class MechApi;
class SimpleTile;
} // namespace tallowby::match3

namespace tallowby::game {

class ColorBombEffectView;

/// Shows a colour bomb that is fired alone: a beam to each tile that it captures, which then glows until the blow.
class ColorBombBoostTileMechViewHelper {
public:
    void OnEffectAdded(const match3::BoostTileEffect& effect);
    void OnEffectCapturedTile(const match3::BoostTileEffect& effect, const match3::SimpleTile& capturedTile,
                              const match3::MechApi& api);
    void OnEffectRemoved(const match3::BoostTileEffect& effect);

private:
    struct RunningEffect {
        /// Shared with the actions that it has scheduled, the last of which comes after the blow.
        std::shared_ptr<ColorBombEffectView> view;
        ColorBombSounds sounds;
    };

    std::unordered_map<const match3::BoostTileEffect*, RunningEffect> _effects;
    ColorBombTakeSound _takeSound;
};

} // namespace tallowby::game
