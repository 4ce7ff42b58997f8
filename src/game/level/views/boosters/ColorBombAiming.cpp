/*
 * Draws the glow, lightning and beams of an aiming colour bomb and times the sound of its
 * captures. Show comes first, because it stores the position from which LaunchBeam sends its
 * beams. Beams and glow are released separately, so a caller can take the beams down at the blow
 * and let the glow linger.
 */
#include "game/level/views/boosters/ColorBombAiming.h"

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/views/boosters/BoostTileMechGfx.h"
#include "game/level/views/boosters/BoostTileView.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

constexpr float TAKE_SOUND_OFFSET_STEP = 0.1f;
constexpr float MAX_TAKE_SOUND_OFFSET = 0.3f;

} // namespace

void ColorBombLights::Show(ColorBombTileView& bomb) {
    BoostTileMechGfx& gfx = BoostTileMechGfx::Instance();
    const Ref<Node>& layer = Match3ScreenCore::Layers().explosion.fx;
    _colorBombPos = bomb.Display().LocalPosition();
    _colorBombLightIdleFx = &gfx.colorBombLightIdleFx.GetInstance(layer, _colorBombPos);
    bomb.ShowStartUse();
    _colorBombLighting = &gfx.colorBombLighting.GetInstance(layer, _colorBombPos);
    _colorBombLighting->PlayLoop("light");
}

void ColorBombLights::LaunchBeam(match3::GridCell target, float seconds) {
    M3GfxImage& beam = BoostTileMechGfx::Instance().colorBombLightLine.GetInstance(
        Match3ScreenCore::Layers().explosion.fx, _colorBombPos);
    const Tween move = tween::LocalMove(beam.Display(), BoardView::GetCellCenter(target), seconds);
    _beams.push_back({&beam, M3TweenManager::AddTween(move).SetEase(Ease::Linear)});
}

// Empties the list before walking it, so a second call finds nothing to release twice. Each move
// is killed before its image goes back, or it would keep moving an image that may be in use
// elsewhere.
void ColorBombLights::ReleaseBeams() {
    for (const Beam& beam : std::exchange(_beams, {})) {
        beam.move.Kill();
        beam.image->Release();
    }
}

void ColorBombLights::ReleaseGlow() {
    ReleaseAndForget(_colorBombLightIdleFx);
    ReleaseAndForget(_colorBombLighting);
}

void ColorBombTakeSound::Play() {
    const float offset = TAKE_SOUND_OFFSET_STEP * static_cast<float>(_playCount++);
    PlayBoardSound(SoundNames::M3BoostGemColorBombTake, std::min(offset, MAX_TAKE_SOUND_OFFSET));
}

} // namespace tallowby::game
