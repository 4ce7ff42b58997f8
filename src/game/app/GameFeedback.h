#pragma once

#include <string>

namespace tallowby::game {

struct GameFeedback {
    /// Opens a mail to the support, with the player's and the device's data filled in.
    static void Open(std::string description);
};

} // namespace tallowby::game
