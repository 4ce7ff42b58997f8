#pragma once

#include <vector>

#include "platform/tween/Tween.h"

namespace tallowby::match3 {
class LineSubEffect;
}

namespace tallowby::game {

class M3GfxAnimation;

/// Shows each wave of a line, alone or in a combo, as half a rocket that flies off the board.
class LineBoostTileMechViewHelper {
public:
    void ShowLineSubWaveFx(const match3::LineSubEffect& wave);
    void OnStopByShip(const match3::LineSubEffect& wave);

private:
    struct FlyStruct {
        Tween tween;
        M3GfxAnimation* fx;
        /// The model reuses a wave object while its last rocket still flies; the newest entry is the running wave's.
        const match3::LineSubEffect* wave;
    };

    void Forget(const M3GfxAnimation* fx);

    std::vector<FlyStruct> _flyStructs;
};

} // namespace tallowby::game
