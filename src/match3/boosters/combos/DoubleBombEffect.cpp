/*
 * Runs a merged pair of bombs as one large blow around mergeToCell: the merge cells are locked,
 * the tiles killed and the sub-effect started, whose reports go on to the listener.
 */
#include "match3/boosters/combos/DoubleBombEffect.h"

#include <array>

#include "match3/boosters/combos/IComboMechListener.h"
#include "match3/boosters/effects/BombSubEffect.h"
#include "match3/rules/MechApi.h"

namespace tallowby::match3 {

void DoubleBombEffect::PerformLoad() {
    _blow.Load(*this, *_api, std::array{mergeToCell}, BLOW_RADIUS);
}

void DoubleBombEffect::PerformOnMergeDone() {
    LockMergeCells();
    KillMergeTiles();
    _blow.Start();
}

void DoubleBombEffect::OnBombSubEffectStartBlow(const BombSubEffect& blow) {
    if (auto* listener = Listener())
        listener->OnDoubleBombEffectSubEffectStartBlow(*this, blow);
}

void DoubleBombEffect::OnBombSubEffectFinishBlow(const BombSubEffect& blow) {
    if (auto* listener = Listener())
        listener->OnDoubleBombEffectSubEffectFinishBlow(*this, blow);
}

void DoubleBombEffect::OnBombSubEffectDone() {
    // By now the blow has opened its own cells; the merge lock outlasts it by FINISH_DELAY and
    // must be removed before the effect gives itself up in Finish.
    _api->ScheduleAction(FINISH_DELAY, [this] {
        UnlockMergeCells();
        Finish();
    });
}

} // namespace tallowby::match3
