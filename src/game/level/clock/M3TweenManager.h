#pragma once

#include <vector>

#include "platform/core/Singleton.h"
#include "platform/tween/Tween.h"

namespace tallowby::game {

/// Knows the tweens of the board's views, and kills them when the round's views are cleared. A tween made through it
/// may therefore capture its view. Using it while no round is loaded throws.
class M3TweenManager final : public Singleton<M3TweenManager> {
public:
    /// Hands the tween back, for chaining.
    static Tween AddTween(const Tween& tween);
    static Sequence GetNewSequence();

    void Activate();
    void ClearAndDeactivate();

private:
    std::vector<Tween> _tweens;
    bool _isActive = false;
};

} // namespace tallowby::game
