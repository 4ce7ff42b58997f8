#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/data/library/ResponseTargeting.h"

namespace tallowby::game {

class Player;

/// Decides whether the player belongs to the group that an offer or an A/B test is meant for.
///
/// Only the level is checked afresh each time; every other criterion is judged once for each record.
class PlayerTargetingHelper {
public:
    explicit PlayerTargetingHelper(Player& player) : _player(player) {}

    /// True when any record is for all players, or when the player passes every record.
    bool CheckTargeting(const std::vector<ResponseTargeting>& targeting);

private:
    using DataPtr = std::shared_ptr<const ResponseTargeting::TargetingData>;

    bool CheckWithCache(const DataPtr& data);

    Player& _player;
    /// Holding the records keeps their addresses from being reused after a library switch.
    std::map<DataPtr, bool> _verdicts;
};

} // namespace tallowby::game
