#pragma once

#include <string>
#include <vector>

#include "platform/core/Singleton.h"

namespace tallowby::game {

/// Names and faces for new players and for opponents.
class AvatarNicknameManager : public Singleton<AvatarNicknameManager> {
public:
    struct PairData {
        int avatarId = 0;
        std::string nickname;
    };

    /// Reads the "Nicknames" resource, one name to a line. Throws, naming the file, when it cannot be read or has too
    /// few lines for a new player.
    void Load();

    /// What a new player starts with.
    PairData GetInitialData() const;
    /// A random persona.
    PairData Next() const;
    /// Throws when there is no such line.
    static std::string GetNickname(int index);

private:
    std::vector<std::string> _nicknames;
};

} // namespace tallowby::game
