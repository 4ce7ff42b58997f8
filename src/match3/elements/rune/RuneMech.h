#pragma once

#include "match3/elements/common/CollectibleMech.h"
#include "match3/rules/hit/Hit.h"

namespace tallowby::match3 {

using RuneTile = CollectibleTile;

class IRuneMechListener {
public:
    virtual ~IRuneMechListener() = default;
    virtual void OnRuneLevelChanged(RuneTile& rune) = 0;
};

/// The first hit of any kind cracks a rune, and the second collects it.
class RuneMech final : public CollectibleMech, public IWeakHitSenseMech {
public:
    static constexpr int MAX_RUNE_LEVEL = 2;

    RuneMech() : CollectibleMech(MAX_RUNE_LEVEL) {}

    void ReactOnOwnTileHit(Tile& targetOwnTile, Hit& hit) override;

    IRuneMechListener* listener = nullptr;
};

} // namespace tallowby::match3
