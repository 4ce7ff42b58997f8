/*
 * Shows the merge of two boosters of the same kind, from the slide to the burst. The line and jet
 * pairs use the base merge motion and add to it, while the bomb pairs replace it with a short
 * slide, after which a scheduled action starts a long explosion animation. The tile views are
 * given back at the merge end, except for two colour bombs, whose views go as soon as the slide is
 * over.
 */
#include "game/level/views/combos/DoubleComboMechViewHelpers.h"

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/views/boosters/BoostTileMechGfx.h"
#include "game/level/views/boosters/BoostTileView.h"
#include "game/level/views/boosters/BoosterFx.h"
#include "game/level/views/combos/ComboMechGfx.h"
#include "match3/boosters/combos/ComboEffect.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

/// The long merges begin with a slide as quick as the others', and spend the rest winding up.
constexpr float SLIDE_TIME = 0.15f;
/// Between the repeats of a sound that stands for several rockets or jets.
constexpr float ECHO_DELAY = 0.1f;
constexpr float DOUBLE_LINE_SWELL = 1.2f;
constexpr BlowShake SWEEP_SHAKE{0.4f, 0.6f};
constexpr float SWEEP_SHAKE_DELAY = 2.3f;

// The instance goes back to its pool when the animation ends, so callers keep no handle and have
// nothing to clean up.
void PlayWindUp(M3GfxAnimationPool& pool, std::string stateName, Vec3 position) {
    pool.GetInstance(Match3ScreenCore::Layers().explosion.fx, position).PlayOnceAndRelease(std::move(stateName));
}

} // namespace

void DoubleLineComboMechViewHelper::OnEffectMergeBegin(const match3::ComboEffect& effect) {
    BaseComboMechViewHelper::OnEffectMergeBegin(effect);
    // The swell takes half of the merge because it is played twice, out and back. A merge of 0.4 s
    // grows the lead to 1.2 in 0.2 s and shrinks it again in the next 0.2 s. The base call has to
    // come first, as the swell is added to `_mergeSequence`, which is not made here.
    const Tween swell = tween::Scale(_mergeLeadTileView->Display(), DOUBLE_LINE_SWELL, MergeSeconds(effect) / 2);
    _mergeSequence.Insert(0, swell.SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo));
}

void DoubleLineComboMechViewHelper::OnEffectMergeEnd(const match3::ComboEffect& effect) {
    ReleaseMergeViews();
    PlayBoardFx(ComboMechGfx::Instance().doubleLineExplosionFx, effect.mergeToCell->pos);
    for (const float delay : {0.0f, ECHO_DELAY})
        PlayBoardSound(SoundNames::M3BoostGemRocket, delay);
}

void DoubleBombComboMechViewHelper::OnEffectMergeBegin(const match3::ComboEffect& effect) {
    Lift(*_mergeLeadTileView);
    SlideLeadOntoSlave(SLIDE_TIME);
    // The action runs after this method has returned, so it takes a copy of the cell's position
    // and does not hold on to `effect`.
    M3TimeLineScheduler::AddAction(SLIDE_TIME, [cell = effect.mergeToCell->pos] {
        PlayWindUp(ComboMechGfx::Instance().doubleBombExplosion, "blow", BoardView::GetCellCenter(cell));
    });
    PlayBoardSound(SoundNames::M3BoostGemPairDoubleBomb);
}

void DoubleBombComboMechViewHelper::OnEffectMergeEnd(const match3::ComboEffect& effect) {
    ReleaseMergeViews();
    PlayBoardFx(ComboMechGfx::Instance().doubleBombExplosionFx, effect.mergeToCell->pos);
    ShakeBoard(BIG_BOMB_SHAKE);
}

void DoubleJetComboMechViewHelper::OnEffectMergeBegin(const match3::ComboEffect& effect) {
    BaseComboMechViewHelper::OnEffectMergeBegin(effect);
    for (const float delay : {0.0f, ECHO_DELAY, 2 * ECHO_DELAY})
        PlayBoardSound(SoundNames::M3BoostGemJetIn, delay);
}

void DoubleJetComboMechViewHelper::OnEffectMergeEnd(const match3::ComboEffect& effect) {
    ReleaseMergeViews();
    PlayBoardFx(BoostTileMechGfx::Instance().jetPlusHitFx, effect.mergeToCell->pos);
}

void DoubleColorBombComboMechViewHelper::OnEffectMergeBegin(const match3::ComboEffect& effect) {
    Lift(*_mergeLeadTileView);
    SlideLeadOntoSlave(SLIDE_TIME);
    // A cast to a reference throws if the view is of another type, so both tiles of this combo
    // must be colour bombs.
    for (BoostTileView* view : {_mergeLeadTileView, _mergeSlaveTileView})
        dynamic_cast<ColorBombTileView&>(*view).ShowDoubleComboSwap();
    // The views go at the very moment the explosion starts, so the animation takes their place
    // without a gap. The delay of the shake counts from here: 0.15 + 2.3 puts it 2.45 s after the
    // merge began.
    M3TimeLineScheduler::AddAction(SLIDE_TIME, [this, cell = effect.mergeToCell->pos] {
        ReleaseMergeViews();
        PlayWindUp(ComboMechGfx::Instance().doubleColorBombExplosion, "play",
                   BoardView::GetLocalPosition(cell, 0.7f, 0.4f));
        ShakeBoard(SWEEP_SHAKE, SWEEP_SHAKE_DELAY);
    });
    PlayBoardSound(SoundNames::M3BoostGemPairDoubleColorBomb);
    CheerPirate();
}

} // namespace tallowby::game
