#pragma once

#include "game/app/audio/SoundNames.h"
#include "match3/core/grid/GridCell.h"
#include "platform/core/Math.h"
#include "services/audio/AudioTypes.h"

// What the effects of all boosters do in the same way.
namespace tallowby::game {

class M3GfxAnimationPool;

/// Plays an effect once, over the tiles.
void PlayBoardFx(M3GfxAnimationPool& pool, Vec3 position);
void PlayBoardFx(M3GfxAnimationPool& pool, match3::GridCell cell);

void PlayBoardSound(SoundNames name, float delay = 0);

struct BlowShake {
    float strength;
    float duration;
};

inline constexpr BlowShake LANDING_SHAKE{0.1f, 0.15f};
inline constexpr BlowShake BOMB_SHAKE{0.2f, 0.3f};
inline constexpr BlowShake BIG_BOMB_SHAKE{0.4f, 0.3f};

/// A blow is felt a moment after it is seen.
void ShakeBoard(BlowShake shake, float delay = 0.1f);

/// A sound that stops when this is destroyed, so that a round cut short leaves no loop playing.
class HeldSound {
public:
    HeldSound(SoundNames name, bool loop, audio::FadingType fading);
    HeldSound(const HeldSound&) = delete;
    HeldSound& operator=(const HeldSound&) = delete;
    ~HeldSound();

private:
    int _id;
};

} // namespace tallowby::game
