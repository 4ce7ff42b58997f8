/*
 * Takes the views of two merging boosters off the board, slides one onto the other and releases
 * them. OnEffectAdded must run first, as it sets the two view pointers that the later steps use.
 * The steps are separate methods, so that a derived combo can arrange them in its own way around
 * the shared _mergeSequence.
 */
#include "game/level/views/combos/BaseComboMechViewHelper.h"

#include "game/app/pirate/PirateAvatarController.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/board/TilesView.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/views/boosters/BoostTileView.h"
#include "match3/boosters/combos/ComboEffect.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {

void BaseComboMechViewHelper::OnEffectAdded(const match3::ComboEffect& effect) {
    TilesView& tiles = TilesView::Instance();
    // The cast to a reference throws if the tile's view is not a BoostTileView, so both tiles of a
    // combo must be boosters.
    _mergeLeadTileView = &dynamic_cast<BoostTileView&>(tiles.UnlinkTileView(*effect.mergeLeadTile));
    _mergeSlaveTileView = &dynamic_cast<BoostTileView&>(tiles.UnlinkTileView(*effect.mergeSlaveTile));
}

void BaseComboMechViewHelper::OnEffectMergeBegin(const match3::ComboEffect& effect) {
    Lift(*_mergeLeadTileView);
    SlideLeadOntoSlave(MergeSeconds(effect));
}

float BaseComboMechViewHelper::MergeSeconds(const match3::ComboEffect& effect) {
    // The cast comes before the division to keep the fraction: 350 ms gives 0.35 s.
    return static_cast<float>(effect.MergeDuration()) / 1000;
}

void BaseComboMechViewHelper::Lift(const BoostTileView& view) {
    view.Display().SetParent(Match3ScreenCore::Layers().highFig);
}

void BaseComboMechViewHelper::CheerPirate() {
    PirateAvatarController::Instance().PlayEmotion(PirateEmotion::Combo);
}

// The target is read once, so the slave must stay still during the merge. Its local position is
// used for the lead, which may hang in another layer, so the two layers must share one coordinate
// space.
void BaseComboMechViewHelper::SlideLeadOntoSlave(float seconds) {
    const Vec3 target = _mergeSlaveTileView->Display().LocalPosition();
    _mergeSequence = M3TweenManager::GetNewSequence().Append(
        tween::LocalMove(_mergeLeadTileView->Display(), target, seconds).SetEase(Ease::Linear));
}

// The sequence is killed first, or it could go on moving a view that has gone back for reuse.
void BaseComboMechViewHelper::ReleaseMergeViews() {
    _mergeSequence.Kill();
    ReleaseAndForget(_mergeLeadTileView);
    ReleaseAndForget(_mergeSlaveTileView);
}

} // namespace tallowby::game
