#pragma once

#include "match3/elements/common/CollectibleMech.h"
#include "match3/rules/hit/Hit.h"

namespace tallowby::match3 {

/// Any hit collects a helm, a match beside it too.
class HelmMech final : public CollectibleMech, public IWeakHitSenseMech {
public:
    void ReactOnOwnTileHit(Tile& targetOwnTile, Hit& hit) override {
        if (!hit.IsHypo())
            Collect(targetOwnTile);
    }
};

} // namespace tallowby::match3
