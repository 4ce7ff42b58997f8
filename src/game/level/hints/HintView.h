#pragma once

#include <vector>

#include "game/level/clock/M3Juggler.h"
#include "match3/rules/TurnHint.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"

namespace tallowby::match3 {
class MechApi;
}

namespace tallowby::platform {
class Node;
}

namespace tallowby::game {

class M3GfxObject;

/// While the board is still, shows the possible moves one after another, the best first. It lives for one round.
class HintView final : private IM3Updatable {
public:
    explicit HintView(match3::MechApi& api);
    ~HintView() override;

    /// Starts counting towards the first hint. The board must be stable until `Deactivate`.
    void Activate();
    /// Cuts a running hint short.
    void Deactivate();

private:
    void UpdateM3() override;

    void TryShowHint();
    void AnimateShow(const match3::TurnHint& hint);
    void AnimateTile(const match3::BoardCell& cell, match3::GridDir direction);
    void AnimateShine(const match3::TurnHintDetails& details);
    void AddBorders(const match3::TurnHintDetails& details, float duration);
    void LowerTiles();
    void HideHint();

    match3::MechApi& _api;
    /// Holds the wobbling tiles above the others. A move may take one away before the hint hears of that move.
    Ref<Node> _raisedTiles;
    bool _isActive = false;
    float _leftTimeTillShow = 0;

    /// Of this still phase, in the order of showing.
    std::vector<match3::TurnHint> _possibleHints;
    size_t _nextHintIndex = 0;

    Sequence _sequence;
    /// The outline and the shines.
    std::vector<M3GfxObject*> _pieces;
};

} // namespace tallowby::game
