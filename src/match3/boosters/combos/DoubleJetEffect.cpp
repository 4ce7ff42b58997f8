/*
 * Launches three jets from one cell after two jets have merged. They are loaded and started
 * together, and their reports are passed to the listener. The start of the first also opens the
 * merge cells, and the effect finishes once all three are done.
 */
#include "match3/boosters/combos/DoubleJetEffect.h"

#include <algorithm>

#include "match3/boosters/combos/IComboMechListener.h"
#include "match3/boosters/effects/BoostTileEffect.h"
#include "match3/boosters/effects/JetEffect.h"
#include "match3/boosters/jets/JetSubEffect.h"
#include "match3/boosters/jets/JetTarget.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"

namespace tallowby::match3 {

// Builds a new list on each call; its pointers lead into this effect's own array, whose jets are
// loaded again for a later firing.
std::vector<const JetSubEffect*> DoubleJetEffect::EnumerateActiveJetSubEffects() const {
    std::vector<const JetSubEffect*> active;
    for (const JetSubEffect& jet : _jets)
        if (jet.started && !jet.isDone)
            active.push_back(&jet);
    return active;
}

void DoubleJetEffect::Reserve(const MechApi& api) {
    for (JetSubEffect& jet : _jets)
        jet.Reserve(api);
}

void DoubleJetEffect::PerformOnMergeDone() {
    LockMergeCells();
    // A timed lock of its own for the start cell, because the merge lock is already gone once the
    // first jet starts.
    _api->moving.AddTemporaryFigMoveInOutLockAtCell(*mergeToCell, JetEffect::START_CELL_LOCK_TIME);
    KillMergeTiles();
    // Only the first jet hits around the start cell, or the same cells would be hit three times.
    // All are loaded before any starts, so no callback meets a jet that is not yet set up.
    for (JetSubEffect& jet : _jets)
        jet.Load(*this, *_api, *mergeToCell, &jet == &_jets.front() ? JetStartHitType::Default : JetStartHitType::None);
    for (JetSubEffect& jet : _jets)
        jet.Start();
}

void DoubleJetEffect::OnJetSubEffectStart(const JetSubEffect& jet) {
    if (auto* listener = Listener())
        listener->OnDoubleJetEffectSubJetStart(*this, jet);
    // Compared by address, so that the merge cells are unlocked once and not for each jet.
    if (&jet == &_jets.front())
        UnlockMergeCells();
}

void DoubleJetEffect::OnJetSubEffectFlightStart(const JetSubEffect& jet, const JetFlightStatus& flight) {
    if (auto* listener = Listener())
        listener->OnDoubleJetEffectSubJetFlightStart(*this, jet, flight.toPoint, flight.duration, flight.isTemporary);
}

void DoubleJetEffect::OnJetSubEffectLand(const JetSubEffect& jet, JetTarget target) {
    if (auto* listener = Listener())
        target.Visit([&](const auto& cell) { listener->OnDoubleJetEffectSubJetLand(*this, jet, cell); });
}

void DoubleJetEffect::OnJetSubEffectDone(const JetSubEffect& jet) {
    if (auto* listener = Listener())
        listener->OnDoubleJetEffectSubJetDone(*this, jet);
    // The jets may end in any order, so each report checks all three. This needs a jet to set
    // isDone before it calls here.
    if (std::ranges::all_of(_jets, &JetSubEffect::isDone))
        Finish();
}

} // namespace tallowby::match3
