#pragma once

#include "game/data/player/PlayerData.h"
#include "platform/core/Event.h"

namespace tallowby::game {

class Player;

/// The only code that changes one part of the player record.
class PlayerSubcontroller {
public:
    explicit PlayerSubcontroller(Player& player) : _player(player) {}
    virtual ~PlayerSubcontroller() = default;

    virtual void Init(PlayerData& record) = 0;

    /// Raised after every change. The player listens to it, to save the record.
    Event<> onInternalDataChanged;

protected:
    void DispatchInternalDataChanged() { onInternalDataChanged.Invoke(); }

    Player& _player;
};

} // namespace tallowby::game
