#pragma once

#include "match3/core/board/BoardCell.h"

namespace tallowby::game {

/// A mech view that answers a tap that the model does nothing with.
class ITappedMechView {
public:
    virtual ~ITappedMechView() = default;

    /// Lower orders are asked first.
    virtual int TapEffectOrder() const = 0;
    /// Once one has shown an effect, the others are not asked.
    virtual bool TryShowTapEffectAtCell(match3::BoardCell& cell, match3::GridPoint point) = 0;
};

} // namespace tallowby::game
