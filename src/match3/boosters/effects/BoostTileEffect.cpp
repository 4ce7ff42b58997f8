/*
 * Holds the steps that booster effects share, from taking over the parameters to reporting the
 * end.
 */
#include "match3/boosters/effects/BoostTileEffect.h"

#include <utility>

#include "match3/boosters/BoostTileMech.h"
#include "match3/rules/MechApi.h"

namespace tallowby::match3 {

void BoostTileEffect::Load(BoostTileMech& mech, const Params& params) {
    _mech = &mech;
    _api = mech.api;
    epicenterCell = params.epicenterCell;
    sourceTile = params.sourceTile;
    PerformLoad(params);
}

void BoostTileEffect::KillSourceTile(bool isSilent) {
    // The pointer is cleared before KillTile runs, so a second call does nothing.
    if (sourceTile)
        _api->KillTile(*std::exchange(sourceTile, nullptr), isSilent);
}

void BoostTileEffect::Finish() {
    _mech->OnEffectDone(*this);
}

} // namespace tallowby::match3
