/*
 * Fires a single bomb by wrapping one blow, from locking the epicentre and removing the source
 * tile to unlocking and finishing when the blow is done.
 */
#include "match3/boosters/effects/BombEffect.h"

#include <array>

#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/effects/BombSubEffect.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"

namespace tallowby::match3 {

void BombEffect::PerformLoad(const Params& params) {
    _blow.Load(*this, *_api, std::array{epicenterCell}, BLOW_RADIUS, params.startSeaCell);
}

void BombEffect::Start() {
    // Separate from the lock that the blow puts on the same cell: the blow removes only its own,
    // so OnBombSubEffectDone must remove this one.
    _api->moving.AddFigMoveInTempLockAtCell(*epicenterCell);
    KillSourceTile(true);
    _blow.Start();
}

void BombEffect::OnBombSubEffectStartBlow(const BombSubEffect& blow) {
    if (_mech->listener)
        _mech->listener->OnBombEffectSubEffectStartBlow(*this, blow);
}

void BombEffect::OnBombSubEffectFinishBlow(const BombSubEffect& blow) {
    if (_mech->listener)
        _mech->listener->OnBombEffectSubEffectFinishBlow(*this, blow);
}

void BombEffect::OnBombSubEffectDone() {
    _api->moving.RemoveFigMoveInTempLockAtCell(*epicenterCell);
    Finish();
}

} // namespace tallowby::match3
