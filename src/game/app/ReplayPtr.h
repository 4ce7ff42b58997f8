#pragma once

#include <memory>

namespace tallowby::match3 {
class Replay;
}

namespace tallowby::game {

/// A replay to play back in place of the player; null for ordinary play.
using ReplayPtr = std::shared_ptr<match3::Replay>;

} // namespace tallowby::game
