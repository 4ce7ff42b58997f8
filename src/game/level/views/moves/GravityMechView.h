#pragma once

#include <map>

#include "game/level/clock/M3Juggler.h"
#include "game/level/views/MechView.h"
#include "match3/rules/gravity/GravityMech.h"
#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

class TileView;

/// Keeps each falling tile's view exactly where the model's fall is at this moment, and bounces it on landing.
class GravityMechView final : public MechView<match3::GravityMech>,
                              public Singleton<GravityMechView>,
                              private match3::IGravityMechListener,
                              private IM3Updatable {
public:
    // For the views of elements that tiles fall through.
    Event<const match3::GravityMoveProcess&> moveProcessStartedEvent;
    Event<const match3::GravityMoveProcess&> moveProcessFinishedEvent;

private:
    void PerformLoad() override;
    void PerformClear() override;
    void UpdateM3() override;

    void OnGravityMoveProcessStarted(const match3::GravityMoveProcess& process) override;
    void OnGravityMoveProcessFinished(const match3::GravityMoveProcess& process) override;

    /// Null, and nothing done, for a tile whose view another mech view holds at the moment.
    TileView* Register(const match3::GravityMoveProcess& process);

    std::map<const match3::GravityMoveProcess*, TileView*> _tileViewsByMoveProcess;
};

} // namespace tallowby::game
