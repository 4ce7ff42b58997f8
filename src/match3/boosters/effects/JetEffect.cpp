/*
 * Wraps one JetSubEffect as a booster effect: loading and starting pass down to the jet, and its
 * callbacks pass up to the mech's listener, if there is one. The effect finishes when the jet
 * reports that it is done.
 */
#include "match3/boosters/effects/JetEffect.h"

#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/jets/JetSubEffect.h"
#include "match3/boosters/jets/JetTarget.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"

namespace tallowby::match3 {

void JetEffect::PerformLoad(const Params& params) {
    _jet.Load(*this, *_api, *epicenterCell, params.jetStartHitType);
}

void JetEffect::Start() {
    // The cell is read from the source tile, so it is locked before the tile is killed. Without a
    // tile in a cell there is no lock.
    if (sourceTile && sourceTile->fixedCell)
        _api->moving.AddTemporaryFigMoveInOutLockAtCell(*sourceTile->fixedCell, START_CELL_LOCK_TIME);
    KillSourceTile(true);
    _jet.Start();
}

void JetEffect::OnJetSubEffectStart(const JetSubEffect& jet) {
    if (_mech->listener)
        _mech->listener->OnJetSubEffectStart(*this, jet);
}

void JetEffect::OnJetSubEffectFlightStart(const JetSubEffect&, const JetFlightStatus& flight) {
    if (_mech->listener)
        _mech->listener->OnJetEffectFlightStart(*this, flight.toPoint, flight.duration, flight.isTemporary);
}

void JetEffect::OnJetSubEffectLand(const JetSubEffect&, JetTarget target) {
    // The lambda is generic because a target can be a board cell or a sea cell.
    if (_mech->listener)
        target.Visit([this](const auto& cell) { _mech->listener->OnJetEffectLand(*this, cell); });
}

} // namespace tallowby::match3
