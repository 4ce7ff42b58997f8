// Reads, or prepares, the player's record in a data folder the way the game does.
//
//     read-record DATA_FOLDER            prints what the game would find, as one line of JSON, its previous copy
//                                        taken where the game would take it
//     read-record --write DATA_FOLDER    stores the record given as JSON on standard input, as the game saves it
//     read-record --write-text DATA_FOLDER
//                                        stores standard input as the record's text, whatever it is, enciphered as
//                                        the game enciphers it: a way to make records that decipher but do not parse
//
// The first only reads: it changes, sets aside or creates nothing, so every file in the folder stays as it was, and a
// folder that is not there is an error. What it prints: whether a record is stored in the file and whether it
// deciphers there; whether the game finds a record that parses, in the file or its previous copy ("recovered"), and
// then the progress and the player's name that it holds, or why there is none ("error"); whether the game would keep
// both copies as they are, finding neither readable ("unreadable"); and the installation's account on the server.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/common/GameStorageController.h"
#include "game/data/player/Player.h"
#include "game/data/player/SettingsController.h"
#include "platform/files/Folders.h"
#include "platform/files/Preferences.h"
#include "services/storage/StoredRecord.h"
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
            {"closedSteps", record.tutorial.closedStepIds},
            {"lives", record.lives.count},
            {"livesStamp", record.lives.lastAutoIncrementStamp},
            {"nickName", record.nickName}};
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
    // The game's own way of reading it, falling back on the previous copy, in the memory of this reader alone.
    std::optional<game::PlayerData> record;
    const auto parse = [&record](const std::string& text) -> std::optional<std::string> {
        try {
            record = JsonMapper::Parse<game::PlayerData>(text);
            return std::nullopt;
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    };
    const storage::StoredRecord stored = storage::ReadStoredRecord(game::GameStorageController::LocalStorage(),
                                                                   game::Player::PLAYER_DATA_FIELD, parse, false);
    if (stored.text && record) {
        found.update(Progress(*record));
        found["parsed"] = true;
    } else if (!stored.damage.empty()) {
        found["parsed"] = false;
        found["error"] = stored.damage;
    }
    found["recovered"] = stored.isRecovered;
    found["unreadable"] = platform::Preferences::Instance().IsUnreadable();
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

constexpr const char* USAGE = "usage: %s [--write | --write-text] DATA_FOLDER\n";

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::printf(USAGE, argv[0]);
        return 0;
    }
    const std::string_view option = arguments.size() == 2 ? arguments[0] : "";
    const bool isWriting = option == "--write" || option == "--write-text";
    if (arguments.size() != 1 && !isWriting) {
        std::fprintf(stderr, USAGE, argv[0]);
        return 2;
    }
    // A folder whose name begins with a dash is given as "./-name", so that a mistyped option is never taken for one.
    if (arguments.back().starts_with("-")) {
        std::fprintf(stderr, "%s: %s is an option, not a data folder\n", argv[0], arguments.back().data());
        std::fprintf(stderr, USAGE, argv[0]);
        return 2;
    }
    const std::filesystem::path folder(arguments.back());
    std::error_code error;
    if (!isWriting && !std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "%s: no data folder at %s\n", argv[0], folder.c_str());
        return 1;
    }
    try {
        const platform::Folders folders(folder, platform::Folders::DefaultShipped());
        platform::Preferences preferences(folders.persistent / "preferences.json",
                                          isWriting ? platform::Preferences::Access::Mend
                                                    : platform::Preferences::Access::Look);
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
