/*
 * Follows each lone colour bomb from its start to its blow, with one ColorBombEffectView per
 * running effect, keyed by the effect's address. A capture launches a beam, and on its arrival the
 * tile gets two lights and a pulse. The blow removes beams and lights at once, while glow and
 * pulses go on for AFTERGLOW_TIME. OnEffectAdded has to come first for an effect, since the other
 * two calls look it up with at(), which throws if it is absent.
 */
#include "game/level/views/boosters/ColorBombBoostTileMechViewHelper.h"

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/views/boosters/BoostTileMechGfx.h"
#include "game/level/views/boosters/BoostTileView.h"
#include "match3/boosters/effects/BoostTileEffect.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/tiles/SimpleTile.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

constexpr float PULSE_SCALE = 0.9f;
constexpr float PULSE_TIME = 0.15f;
/// How long the glow and the pulses outlast the blow.
constexpr float AFTERGLOW_TIME = 0.2f;

} // namespace

// Has to be owned by a shared_ptr, because its scheduled actions hold it through shared_from_this.
// That keeps it alive after the helper has erased its entry.
class ColorBombEffectView final : public std::enable_shared_from_this<ColorBombEffectView> {
public:
    explicit ColorBombEffectView(const match3::BoostTile& tile) {
        ColorBombTileView& bomb = *TilesView::Instance().GetTileViewByModel<ColorBombTileView>(tile);
        // The view of a swapped bomb may be a frame behind.
        bomb.Move(tile.pos);
        _lights.Show(bomb);
    }

    // The beam takes exactly as long as the action waits, so the lights come on as it lands. The
    // tile is held by reference and is not touched once _hasBlown is set.
    void OnCapturedTile(const match3::SimpleTile& tile, float secondsToArrival) {
        _lights.LaunchBeam(tile.fixedCell->pos, secondsToArrival);
        M3TimeLineScheduler::AddAction(secondsToArrival, [self = shared_from_this(), &tile] {
            // In a very long frame the model gets to the blow first.
            if (!self->_hasBlown)
                self->ShowCapturedTileFx(tile);
        });
    }

    // Called once per effect. Setting the flag first makes late arrivals do nothing, so no light
    // is added to the list after its lights have been released here.
    void FinalizeAndRelease() {
        _hasBlown = true;
        _lights.ReleaseBeams();
        for (M3GfxImage* light : _tileLights)
            light->Release();
        M3TimeLineScheduler::AddAction(AFTERGLOW_TIME, [self = shared_from_this()] { self->ClearColorBombEffects(); });
    }

private:
    // Holds the content node itself rather than the tile or its view, so the scale can be put back
    // after the tile has left the board.
    struct Pulse {
        Ref<Node> content;
        Tween tween;
    };

    void ShowCapturedTileFx(const match3::SimpleTile& tile) {
        BoostTileMechGfx& gfx = BoostTileMechGfx::Instance();
        const BoardLayers& layers = Match3ScreenCore::Layers();
        const Vec3 center = BoardView::GetLocalPosition(tile.pos, 0.5f, 0.5f);
        _tileLights.push_back(&gfx.GetColorBombTileBottomLight(tile.colorId, layers.back, center));
        _tileLights.push_back(&gfx.GetColorBombTileTopLight(tile.colorId, layers.explosion.fx, center));

        const Ref<Node> content = TilesView::Instance().GetTileViewByModel(tile)->ContentDisplay();
        // Scales to 0.9 in 0.15 s and back in another 0.15 s, over and over. It has no end of its
        // own, so ClearColorBombEffects must kill it.
        const Tween pulse = M3TweenManager::AddTween(tween::Scale(content, PULSE_SCALE, PULSE_TIME));
        _pulses.push_back({content, pulse.SetEase(Ease::Linear).SetLoops(ENDLESS, LoopType::Yoyo)});
    }

    void ClearColorBombEffects() {
        _lights.ReleaseGlow();
        // These views have been through their pool by now, and may be showing other tiles.
        for (const Pulse& pulse : _pulses) {
            // Killed before the scale is reset, or the tween could shrink the node again.
            pulse.tween.Kill();
            pulse.content->SetLocalScale(1);
        }
    }

    ColorBombLights _lights;
    std::vector<M3GfxImage*> _tileLights;
    std::vector<Pulse> _pulses;
    bool _hasBlown = false;
};

// Creating the map entry also constructs its ColorBombSounds, so the spin and the melody start
// here.
void ColorBombBoostTileMechViewHelper::OnEffectAdded(const match3::BoostTileEffect& effect) {
    _effects[&effect].view = std::make_shared<ColorBombEffectView>(*effect.sourceTile);
}

void ColorBombBoostTileMechViewHelper::OnEffectCapturedTile(const match3::BoostTileEffect& effect,
                                                            const match3::SimpleTile& capturedTile,
                                                            const match3::MechApi& api) {
    // The mark is a time on the round's clock in milliseconds: a mark of 5400 at a passed time of
    // 5000 leaves 400, or 0.4 s. The cast comes before the division to keep the fraction.
    const int msToArrival = capturedTile.colorBombMark - api.LevelRoundPassedTime();
    _effects.at(&effect).view->OnCapturedTile(capturedTile, static_cast<float>(msToArrival) / 1000);
    _takeSound.Play();
}

// The view is finalized while the entry still exists. Erasing the entry then stops the two held
// sounds, and the view lives on in its scheduled actions. The take sound's count is shared by all
// running effects, so any removal starts its delays from 0 again.
void ColorBombBoostTileMechViewHelper::OnEffectRemoved(const match3::BoostTileEffect& effect) {
    _effects.at(&effect).view->FinalizeAndRelease();
    _effects.erase(&effect);
    PlayBoardSound(SoundNames::M3BoostGemColorBombExplosion);
    _takeSound.Reset();
}

} // namespace tallowby::game
