/*
 * Runs two waves from the booster's cell in opposite directions and forwards their events to the
 * listener. Both share one Blast and start in the same call. The cells they hit and the booster's
 * cell are unlocked together, a short delay after the later wave is done.
 */
#include "match3/boosters/effects/LineEffect.h"

#include <algorithm>

#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/effects/LineSubEffect.h"
#include "match3/core/grid/GridDir.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"

namespace tallowby::match3 {

void LineEffect::Reserve(const MechApi& api) {
    _blast.Reserve(api);
    for (LineSubEffect& wave : waves)
        wave.Reserve(api);
}

void LineEffect::PerformLoad(const Params& params) {
    const GridDir firstDir = params.lineOrient == GridOrient::VER ? GridDir::UP : GridDir::LEFT;
    _blast.Load(*_api);
    waves[0].Load(*this, *_api, _blast, epicenterCell, firstDir, 0, params.startSeaCell);
    // The second wave skips one cell, so the start cell that both share is hit once, by waves[0].
    waves[1].Load(*this, *_api, _blast, epicenterCell, firstDir.BackDir(), 1, params.startSeaCell);
}

void LineEffect::Start() {
    // Locked before the booster goes, so that no tile moves into the emptied cell.
    _api->moving.AddFigMoveInTempLockAtCell(*epicenterCell);
    KillSourceTile(true);
    for (LineSubEffect& wave : waves)
        wave.Start();
}

void LineEffect::OnLineSubEffectStartWave(const LineSubEffect& wave) {
    if (_mech->listener)
        _mech->listener->OnLineEffectSubWaveStart(*this, wave);
}

void LineEffect::OnLineSubEffectStopByShip(const LineSubEffect& wave) {
    if (_mech->listener)
        _mech->listener->OnLineEffectSubWaveStopByShip(*this, wave);
}

void LineEffect::OnLineSubEffectDone(const LineSubEffect& wave) {
    if (_mech->listener)
        _mech->listener->OnLineEffectSubWaveFinish(*this, wave);
    // A wave sets isDone before it calls here, so the first to end returns and the second
    // schedules the finish, once.
    if (!std::ranges::all_of(waves, &LineSubEffect::isDone))
        return;
    _api->ScheduleAction(FINISH_DELAY, [this] {
        for (LineSubEffect& doneWave : waves)
            doneWave.UnlockCells();
        _api->moving.RemoveFigMoveInTempLockAtCell(*epicenterCell);
        Finish();
    });
}

} // namespace tallowby::match3
