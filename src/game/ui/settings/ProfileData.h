#pragma once

#include <string>

namespace tallowby::game {

/// What the player may change about the profile.
struct ProfileData {
    std::string nickName;
    int avatarId = 0;
};

} // namespace tallowby::game
