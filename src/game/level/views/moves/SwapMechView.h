#pragma once

#include <map>

#include "game/level/views/MechView.h"
#include "match3/rules/swap/SwapMech.h"
#include "platform/tween/Tween.h"

namespace tallowby::game {

/// Moves the two tiles of a swap past each other, the swiped one on top.
class SwapMechView final : public MechView<match3::SwapMech>, private match3::ISwapMechListener {
private:
    /// A move for each tile, so that one can go on when the other is killed.
    struct SwapAnimation {
        Tween leadMove;
        Tween slaveMove;
    };

    void PerformLoad() override { _mech->listener = this; }
    void PerformClear() override { _mech->listener = nullptr; }

    void OnSwapProcessStarted(const match3::SwapProcess& process, bool isBackSwap) override;
    void OnSwapProcessFinished(const match3::SwapProcess& process) override;
    void OnSwapProcessTileKilled(const match3::SwapProcess& process) override;

    std::map<const match3::SwapProcess*, SwapAnimation> _animationsByProcess;
};

} // namespace tallowby::game
