/*
 * Keeps a list of the round's tweens, so that ClearAndDeactivate can kill them together when the
 * views go.
 */
#include "game/level/clock/M3TweenManager.h"

#include <stdexcept>
#include <utility>

#include "platform/tween/Tweens.h"

namespace tallowby::game {

Tween M3TweenManager::AddTween(const Tween& tween) {
    if (!Instance()._isActive) {
        // Killed before the throw, since a tween left out of the list would play on with nothing
        // to stop it.
        tween.Kill();
        throw std::logic_error("m3TweenManager is not active!");
    }
    return Instance()._tweens.emplace_back(tween);
}

Sequence M3TweenManager::GetNewSequence() {
    const Sequence sequence = tween::NewSequence();
    AddTween(sequence);
    return sequence;
}

void M3TweenManager::Activate() {
    if (std::exchange(_isActive, true))
        throw std::logic_error("m3TweenManager is already active!");
}

void M3TweenManager::ClearAndDeactivate() {
    if (!std::exchange(_isActive, false))
        throw std::logic_error("m3TweenManager is already inactive!");
    // The list is emptied before the first kill runs.
    for (const Tween& tween : std::exchange(_tweens, {}))
        tween.Kill();
}

} // namespace tallowby::game
