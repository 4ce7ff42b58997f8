#pragma once

#include "platform/tween/Tween.h"

namespace tallowby::match3 {
class ComboEffect;
}

namespace tallowby::game {

class BoostTileView;

/// Shows one kind of combo. By default the swiped booster, the lead, slides onto the other and both vanish.
class BaseComboMechViewHelper {
public:
    virtual ~BaseComboMechViewHelper() = default;

    /// Takes both boosters' views over from the board.
    void OnEffectAdded(const match3::ComboEffect& effect);
    virtual void OnEffectMergeBegin(const match3::ComboEffect& effect);
    virtual void OnEffectMergeEnd(const match3::ComboEffect&) { ReleaseMergeViews(); }

protected:
    static float MergeSeconds(const match3::ComboEffect& effect);
    static void Lift(const BoostTileView& view);
    static void CheerPirate();

    /// Begins `_mergeSequence`.
    void SlideLeadOntoSlave(float seconds);
    /// Tweens run after the model, so the merge may have a step to go when the model reports its end.
    void FinishMergeMotion() const { _mergeSequence.Complete(); }
    void ReleaseMergeViews();

    BoostTileView* _mergeLeadTileView = nullptr;
    BoostTileView* _mergeSlaveTileView = nullptr;
    /// Whatever moves the two views during the merge.
    Sequence _mergeSequence;
};

} // namespace tallowby::game
