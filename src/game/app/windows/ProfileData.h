#pragma once

#include <string>

namespace tallowby::game {

/// What the player chose in the edit-profile window.
struct ProfileData {
    std::string nickName;
    int avatarId = 0;
};

} // namespace tallowby::game
