/*
 * Reads the nicknames into memory and hands out names and avatars from them. Load has to succeed
 * before the other methods are used.
 */
#include "game/data/player/AvatarNicknameManager.h"

#include <array>

#include <fmt/format.h>

#include "game/data/common/Text.h"
#include "platform/core/Random.h"
#include "platform/files/Folders.h"

namespace tallowby::game {
namespace {

constexpr std::array AVATAR_IDS{1, 2};
// Counted from zero, so this is the fourth line of the file.
constexpr size_t INITIAL_NICKNAME_INDEX = 3;

} // namespace

void AvatarNicknameManager::Load() {
    const auto text = Folders::Instance().ReadResource("Nicknames");
    // Only the error messages use this path; the text itself comes from ReadResource.
    const std::string file = (Folders::Instance().shipped / "resources" / "Nicknames.txt").string();
    if (!text)
        throw std::runtime_error(fmt::format("{} cannot be read", file));
    // Blank lines count, so that each name keeps its line number.
    _nicknames = text->empty() ? std::vector<std::string>{} : Split(*text, '\n');
    for (std::string& nickname : _nicknames)
        nickname = std::string(Trim(nickname));
    // A new player takes the name at INITIAL_NICKNAME_INDEX.
    if (_nicknames.size() <= INITIAL_NICKNAME_INDEX)
        throw std::runtime_error(fmt::format("{} has {} lines, one name to a line, where at least {} are needed", file,
                                             _nicknames.size(), INITIAL_NICKNAME_INDEX + 1));
}

AvatarNicknameManager::PairData AvatarNicknameManager::GetInitialData() const {
    // Load refuses a list with fewer than four lines, so this index exists.
    return {AVATAR_IDS.front(), _nicknames.at(INITIAL_NICKNAME_INDEX)};
}

AvatarNicknameManager::PairData AvatarNicknameManager::Next() const {
    // The two are drawn separately, so a name can come with either avatar.
    return {Random::Shared().Pick(AVATAR_IDS), Random::Shared().Pick(_nicknames)};
}

std::string AvatarNicknameManager::GetNickname(int index) {
    // A negative index turns into a huge unsigned one, so it throws as well.
    return Instance()._nicknames.at(index);
}

} // namespace tallowby::game
