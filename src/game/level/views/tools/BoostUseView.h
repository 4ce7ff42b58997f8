#pragma once

#include <functional>

#include "game/data/library/LibraryFwd.h"
#include "match3/core/grid/GridCell.h"
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace tallowby::match3 {
class MechApi;
}

namespace tallowby::game {

class M3GfxAnimation;
class M3GfxAnimationPool;

/// Flies the shovel, the saber or the anchor to its target and shows its strike. One is out at a time.
class BoostUseView {
public:
    explicit BoostUseView(std::function<void()> onStrike) : _onStrike(std::move(onStrike)) {}

    void PlayShovel(match3::GridPoint target);
    /// `row` is the middle of the swept row.
    void PlaySaber(float row);
    /// The model strikes `firstCell` after `waitTime` ms.
    void PlayAnchor(match3::GridCell firstCell, int waitTime, const match3::MechApi& api);
    /// Takes the tool away, wherever it is.
    void Stop();

private:
    void Begin(M3GfxAnimationPool& pool, Vec3 position);
    /// On a curve that bulges by `sideways`.
    void InsertFlight(Vec3 target, float sideways, float duration) const;
    void InsertAnchorStrike(float time, float duration, match3::GridCell firstCell, int endRow,
                            const match3::MechApi& api) const;

    std::function<void()> _onStrike;
    M3GfxAnimation* _boostObject = nullptr;
    Sequence _boostUseSequence;
};

} // namespace tallowby::game
