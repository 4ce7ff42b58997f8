#pragma once

#include <fstream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "game/data/common/GameStorageController.h"
#include "game/data/library/GameLibraryController.h"
#include "game/data/player/AvatarNicknameManager.h"
#include "game/data/player/Player.h"
#include "game/data/server/GameRequestController.h"
#include "game/data/server/PingController.h"
#include "platform/core/Json.h"
#include "platform/net/OnlineWatcher.h"
#include "support/EngineTest.h"
#include "support/TestServer.h"

namespace tallowby::game {

/// A new player, not yet loaded, and a server that the game has not yet found.
class AnalyticsTest : public test::EngineTest {
protected:
    AnalyticsTest() {
        nicknames.Load();
        player.emplace();
    }

    void LoadPlayer() {
        _ping.emplace();
        Finish(_library.emplace().LoadDataFromLocalAsync());
        Finish(player->FinalizeLoading());
    }

    void GoOnline() {
        OnlineWatcher::Instance().Watch(server.Host());
        ASSERT_TRUE(RunUntil([] { return OnlineWatcher::Instance().IsOnline(); }));
    }

    /// Runs until the game has had that many more answers or failures of the method.
    void AwaitAnswers(const std::string& method, int count = 1, double limitSeconds = 60) {
        const int target = server.traffic.Count(method) + count;
        ASSERT_TRUE(RunUntil([&] { return server.traffic.Count(method) >= target; }, limitSeconds * count));
        AwaitIdle();
    }

    void AwaitIdle() {
        ASSERT_TRUE(RunUntil([&] { return !requests->IsProcessing(); }));
        RunFrames(2);
    }

    /// The lines of one of the server's files.
    std::vector<Json> Recorded(const std::string& fileName) const {
        std::vector<Json> lines;
        std::ifstream file(server.dataFolder.path / fileName);
        for (std::string line; std::getline(file, line);)
            lines.push_back(Json::parse(line));
        return lines;
    }

    /// An object's keys in order, with blanks between them.
    static std::string KeysOf(const Json& object) {
        std::string keys;
        for (const auto& item : object.items())
            keys += (keys.empty() ? "" : " ") + item.key();
        return keys;
    }

    test::TestServer server;
    GameStorageController storage;
    AvatarNicknameManager nicknames;
    std::shared_ptr<GameRequestController> requests = std::make_shared<GameRequestController>("7", "en", server.Host());
    std::optional<Player> player;

private:
    void Finish(const Task<>& task) {
        ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }));
        task.Result();
    }

    std::optional<PingController> _ping;
    std::optional<GameLibraryController> _library;
};

} // namespace tallowby::game
