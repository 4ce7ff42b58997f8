#include "game/data/player/AvatarNicknameManager.h"

#include <array>

#include "game/data/common/Text.h"
#include "platform/core/Random.h"
#include "platform/files/Folders.h"

namespace tallowby::game {
namespace {

constexpr std::array AVATAR_IDS{1, 2};
constexpr int INITIAL_NICKNAME_INDEX = 3;

} // namespace

void AvatarNicknameManager::Load() {
    const auto text = Folders::Instance().ReadResource("Nicknames");
    if (!text)
        throw std::runtime_error("the resource \"Nicknames\" is missing");
    _nicknames = Split(*text, '\n');
    for (std::string& nickname : _nicknames)
        nickname = std::string(Trim(nickname));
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
