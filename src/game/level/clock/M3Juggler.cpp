/*
 * Keeps a list of targets that may change even while it is being walked. Adding and removing
 * require an active juggler, whereas a target's destructor unlinks it in either state.
 */
#include "game/level/clock/M3Juggler.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace tallowby::game {

M3Juggler::IM3Updatable::~IM3Updatable() {
    if (M3Juggler* juggler = TryInstance())
        juggler->Unlink(this);
}

void M3Juggler::Add(IM3Updatable* target) {
    Active()._targets.push_back(target);
}

void M3Juggler::Remove(IM3Updatable* target) {
    Active().Unlink(target);
}

void M3Juggler::Activate() {
    if (std::exchange(_isActive, true))
        throw std::logic_error("already active!");
}

void M3Juggler::Update() {
    // An index survives the reallocation that an added target may cause, and it moves on before
    // the call so that a target can remove itself.
    for (_nextIndex = 0; _nextIndex < _targets.size();)
        _targets[_nextIndex++]->UpdateM3();
}

void M3Juggler::ClearAndDeactivate() {
    if (!std::exchange(_isActive, false))
        throw std::logic_error("already inactive!");
    _targets.clear();
}

M3Juggler& M3Juggler::Active() {
    if (!Instance()._isActive)
        throw std::logic_error("m3juggler is not active!");
    return Instance();
}

void M3Juggler::Unlink(const IM3Updatable* target) {
    const auto found = std::ranges::find(_targets, target);
    if (found == _targets.end())
        return;
    // If target 1 goes while target 2 runs, the next index drops from 3 to 2, where the old target
    // 3 now stands; otherwise it would be skipped.
    if (std::cmp_less(found - _targets.begin(), _nextIndex))
        --_nextIndex;
    _targets.erase(found);
}

} // namespace tallowby::game
