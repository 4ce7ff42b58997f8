#include "game/data/player/AvatarNicknameManager.h"

#include <array>

#include <fmt/format.h>

#include "game/data/common/Text.h"
#include "platform/core/Random.h"
#include "platform/files/Folders.h"

namespace tallowby::game {
namespace {

constexpr std::array AVATAR_IDS{1, 2};
constexpr size_t INITIAL_NICKNAME_INDEX = 3;

} // namespace

void AvatarNicknameManager::Load() {
    const auto text = Folders::Instance().ReadResource("Nicknames");
    const std::string file = (Folders::Instance().shipped / "resources" / "Nicknames.txt").string();
    if (!text)
        throw std::runtime_error(fmt::format("{} cannot be read", file));
    _nicknames.clear();
    for (const std::string& line : Split(*text, '\n'))
        if (const std::string_view nickname = Trim(line); !nickname.empty())
            _nicknames.emplace_back(nickname);
    // A new player takes the name at INITIAL_NICKNAME_INDEX.
    if (_nicknames.size() <= INITIAL_NICKNAME_INDEX)
        throw std::runtime_error(fmt::format("{} holds {} names, one to a line, where at least {} are needed", file,
                                             _nicknames.size(), INITIAL_NICKNAME_INDEX + 1));
}

AvatarNicknameManager::PairData AvatarNicknameManager::GetInitialData() const {
    return {AVATAR_IDS.front(), _nicknames.at(INITIAL_NICKNAME_INDEX)};
}

AvatarNicknameManager::PairData AvatarNicknameManager::Next() const {
    return {Random::Shared().Pick(AVATAR_IDS), Random::Shared().Pick(_nicknames)};
}

std::string AvatarNicknameManager::GetNickname(int index) {
    return Instance()._nicknames.at(index);
}

} // namespace tallowby::game
