#pragma once

#include <vector>

#include "game/level/views/boosters/BoosterFx.h"
#include "platform/tween/Tween.h"

// What a colour bomb shows and plays while it aims, alone or in a combo.
namespace tallowby::game {

class ColorBombTileView;
class M3GfxAnimation;
class M3GfxImage;

/// The glow and lightning around the bomb, and its beams.
class ColorBombLights {
public:
    /// Sets the bomb spinning too.
    void Show(ColorBombTileView& bomb);
    void LaunchBeam(match3::GridCell target, float seconds);
    void ReleaseBeams();
    void ReleaseGlow();

private:
    struct Beam {
        M3GfxImage* image;
        Tween move;
    };

    Vec3 _colorBombPos{0};
    M3GfxImage* _colorBombLightIdleFx = nullptr;
    M3GfxAnimation* _colorBombLighting = nullptr;
    std::vector<Beam> _beams;
};

struct ColorBombSounds {
    HeldSound spin{SoundNames::M3BoostGemColorBombSpin, true, audio::FadingType::InOut};
    HeldSound melody{SoundNames::M3BoostGemColorBombMelody, false, audio::FadingType::Out};
};

/// The sound of each capture. The first few lag ever further behind, which spaces them out.
class ColorBombTakeSound {
public:
    void Play();
    void Reset() { _playCount = 0; }

private:
    int _playCount = 0;
};

} // namespace tallowby::game
