#pragma once

#include "match3/elements/common/CollectibleMech.h"
#include "match3/rules/hit/Hit.h"

namespace tallowby::match3 {

/// Only a strong hit collects a totem. Totems still turn weak hits on for their round, which replays depend on.
class TotemMech final : public CollectibleMech, public IWeakHitSenseMech {
public:
    void ReactOnOwnTileHit(Tile& targetOwnTile, Hit& hit) override {
        if (hit.IsRealAndStrong())
            Collect(targetOwnTile);
    }
};

} // namespace tallowby::match3
