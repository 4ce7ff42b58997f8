// Prints, as one line of JSON, what the game finds of the player's record in a data folder: whether one is stored,
// whether it deciphers and parses, and the stamp, start count and level that it holds. It reads the folder the way
// the game does, but changes nothing in it.

#include <cstdio>
#include <exception>

#include <nlohmann/json.hpp>

#include "game/data/common/GameStorageController.h"
#include "game/data/player/Player.h"
#include "platform/files/Folders.h"
#include "platform/files/Preferences.h"
#include "services/utils/JsonMapper.h"

using namespace tallowby;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const platform::Folders folders(argv[1], platform::Folders::DefaultShipped());
        platform::Preferences preferences(folders.persistent / "preferences.json");
        const game::GameStorageController storage;

        nlohmann::json found = {{"stored", preferences.HasKey(game::Player::PLAYER_DATA_FIELD)}};
        const storage::ReadResult read =
            game::GameStorageController::LocalStorage().LoadSecure(game::Player::PLAYER_DATA_FIELD);
        found["deciphered"] = read.isSuccess;
        if (read.isSuccess && read.data && !read.data->empty()) {
            try {
                const auto record = JsonMapper::Parse<game::PlayerData>(*read.data);
                found["parsed"] = true;
                found["stamp"] = record.stamp;
                found["sessionId"] = record.sessionId;
                found["levelOrder"] = record.level.currentLevelOrder;
            } catch (const std::exception& error) {
                found["parsed"] = false;
                found["error"] = error.what();
            }
        }
        std::puts(found.dump().c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
