#pragma once

#include <memory>
#include <optional>

#include <gmock/gmock.h>

#include "game/data/FakeHosts.h"
#include "game/data/TestLibrary.h"
#include "game/data/player/Player.h"
#include "support/SystemTest.h"
#include "support/TestServer.h"

namespace tallowby::test {

/// Starts and stops the game data as the application does, on a library that the test may edit before `Start`.
class GameDataTest : public SystemTest {
protected:
    static constexpr const char* MAIN_URL = "library/main_en.json";

    GameDataTest();
    ~GameDataTest() override;

    /// Without this the game is offline.
    void StartServer();
    /// Ends the running game, if there is one, and runs the whole loading of a new one.
    void Start();
    /// The part of `Start` before the player's controllers are set up.
    void Boot();
    Task<> BeginBoot();
    /// Ends the game as a quit does; a crash saves nothing.
    void Quit();
    void Crash();

    /// Writes `library` into the shipped and the hosted folder. The first start does so by itself.
    void Ship();
    /// Makes the server's clock stand at this second.
    void SetServerTime(std::int64_t seconds);
    /// Ends once no request is under way.
    void FinishRequests();
    /// The methods that the server was asked for, but for pings.
    std::vector<std::string> Methods() const;
    /// What the server keeps about the player.
    std::filesystem::path ServerFile() const;
    Json ReadServerFile() const;

    static game::Player& ThePlayer() { return game::Player::Instance(); }
    static game::PlayerData& Record() { return ThePlayer().GetData(); }
    static int CoinCount();

    Json library = TestLibrary();
    FakeHosts hosts;
    std::optional<TestServer> server;
    /// The store of the running game; between runs, what the last one left.
    std::optional<Preferences> preferences;

private:
    struct Game;

    void OpenPreferences();

    bool _isShipped = false;
    std::unique_ptr<Game> _game;
};

template <class Items>
std::vector<int> IdsOf(const Items& items) {
    std::vector<int> ids;
    for (const auto& item : items)
        ids.push_back(item ? item->id : 0);
    return ids;
}

inline auto ThrowsText(const std::string& text) {
    return testing::ThrowsMessage<std::exception>(testing::HasSubstr(text));
}

} // namespace tallowby::test
