// Reads, or prepares, the player's record in a data folder the way the game does.
//
//     read-record DATA_FOLDER            prints what the game would find, as one line of JSON
//     read-record --write DATA_FOLDER    stores the record given as JSON on standard input, as the game saves it
//     read-record --write-text DATA_FOLDER
//                                        stores standard input as the record's text, whatever it is, enciphered as
//                                        the game enciphers it: a way to make records that decipher but do not parse
//
// The first changes nothing in the folder. What it prints: whether a record is stored, whether it deciphers and
// parses, and then the progress that it holds, with the installation's account on the server.

#include <cstdio>
#include <exception>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/common/GameStorageController.h"
#include "game/data/player/Player.h"
#include "game/data/player/SettingsController.h"
#include "platform/files/Folders.h"
#include "platform/files/Preferences.h"
#include "services/utils/JsonMapper.h"

using namespace tallowby;

namespace {

int Coins(const game::PlayerData& record) {
    for (const auto& each : record.money.currencyCounts)
        if (each.currencyId == game::CurrencyType::Coin)
            return each.count;
    return 0;
}

nlohmann::json Progress(const game::PlayerData& record) {
    nlohmann::json chapters = nlohmann::json::array();
    for (const auto& chapter : record.quests.questChapters)
        chapters.push_back(chapter.id);
    return {{"stamp", record.stamp},
            {"sessionId", record.sessionId},
            {"privacyAccept", record.privacyAccept},
            {"levelOrder", record.level.currentLevelOrder},
            {"bonusLevelSubOrder", record.level.currentBonusLevelSubOrder},
            {"coins", Coins(record)},
            {"completedQuests", record.quests.completedQuests},
            {"chapterId", record.quests.currentChapterId},
            {"completedChapters", chapters},
            {"closedSteps", record.tutorial.closedStepIds}};
}

/// The account that the server gave this installation; empty before the first answer, and, as the game takes them,
/// when the settings do not parse.
nlohmann::json Account() {
    const auto text = game::GameStorageController::LocalStorage().Load(game::SettingsController::STORAGE_FIELD).data;
    nlohmann::json account = {{"platformId", ""}, {"userId", 0}};
    if (!text || text->empty())
        return account;
    try {
        const auto settings = JsonMapper::Parse<game::PlayerSettingsData>(*text);
        account = {{"platformId", settings.pid}, {"userId", settings.id}};
    } catch (const std::exception& error) {
        account["settingsError"] = error.what();
    }
    return account;
}

nlohmann::json Read() {
    nlohmann::json found = {{"stored", platform::Preferences::Instance().HasKey(game::Player::PLAYER_DATA_FIELD)}};
    const storage::ReadResult read =
        game::GameStorageController::LocalStorage().LoadSecure(game::Player::PLAYER_DATA_FIELD);
    found["deciphered"] = read.isSuccess;
    if (read.isSuccess && read.data && !read.data->empty()) {
        try {
            found.update(Progress(JsonMapper::Parse<game::PlayerData>(*read.data)));
            found["parsed"] = true;
        } catch (const std::exception& error) {
            found["parsed"] = false;
            found["error"] = error.what();
        }
    }
    found.update(Account());
    return found;
}

/// What the game's own save does: the record as the game writes it, ciphered, and the file written at once. Without
/// `isRecord` the text goes in as it stands.
void Write(platform::Preferences& preferences, bool isRecord) {
    std::string text{std::istreambuf_iterator<char>(std::cin), {}};
    if (isRecord)
        text = JsonMapper::ToText(JsonMapper::Parse<game::PlayerData>(text));
    game::GameStorageController::LocalStorage().SaveSecure(game::Player::PLAYER_DATA_FIELD, text);
    preferences.Save();
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view option = argc == 3 ? argv[1] : "";
    const bool isWriting = option == "--write" || option == "--write-text";
    if (argc != 2 && !isWriting) {
        std::fprintf(stderr, "usage: %s [--write | --write-text] DATA_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const platform::Folders folders(argv[argc - 1], platform::Folders::DefaultShipped());
        platform::Preferences preferences(folders.persistent / "preferences.json");
        const game::GameStorageController storage;
        if (isWriting)
            Write(preferences, option == "--write");
        else
            std::puts(Read().dump().c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
