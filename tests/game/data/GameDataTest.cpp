/*
 * Builds, boots and ends a whole set of game controllers inside a temporary folder, in the order
 * that the tests rely on. `Ship` writes the library files, `BeginBoot` ends the previous game and
 * loads a new one from them, and `Boot` and `Start` add the waiting and the player's final setup.
 * `Quit` and `Crash` end the game and reopen the preferences from disk, so a test sees what was
 * really saved.
 */
#include "game/data/GameDataTest.h"

#include "game/data/common/GameStorageController.h"
#include "game/data/library/BankLibrary.h"
#include "game/data/library/GameLibraryController.h"
#include "game/data/player/AvatarNicknameManager.h"
#include "game/data/player/MoneyController.h"
#include "game/data/purchasing/PurchasesService.h"
#include "game/data/server/GameRequestController.h"
#include "game/data/server/PingController.h"
#include "game/data/server/SyncManager.h"
#include "platform/files/Codecs.h"
#include "platform/files/Files.h"
#include "services/server/ServerAccess.h"

namespace tallowby::test {

using namespace game;

// The order of the members matters: they are built from top to bottom and destroyed in reverse.
// The nicknames are loaded before the player is built, and `requests` reads the player's id and
// locale in its initializer.
struct GameDataTest::Game {
    struct LoadedNicknames : AvatarNicknameManager {
        LoadedNicknames() { Load(); }
    };

    GameStorageController storage;
    LoadedNicknames nicknames;
    Player player;
    GameRequestController requests{player.PlayerId(), player.Settings().Locale(),
                                   configuration::ConfigurationData::Instance().server.GetHostUrl()};
    PingController ping;
    GameLibraryController library;
    SyncManager sync;
    PurchasesService purchases;
};

GameDataTest::GameDataTest() {
    const std::filesystem::path configuration = "shipped/resources/GameConfiguration.json";
    folder.Write(configuration, ReadFile(CORVETTA_BUILD_DIR / configuration).value());
    folder.Write("shipped/resources/Nicknames.txt", "Anne\nJack\nMary\n Flint \r\nGrace");
    OpenPreferences();
}

// Defined here because `Game` is incomplete in the header and `unique_ptr` needs the whole type to
// delete it. The game ends without being saved.
GameDataTest::~GameDataTest() {
    _game.reset();
}

// `emplace` destroys the old store before it opens the file again, so references into the old one
// must not be kept.
void GameDataTest::OpenPreferences() {
    preferences.emplace(Folders::Instance().persistent / "game.json");
}

void GameDataTest::Ship() {
    // Stops `BeginBoot` from shipping by itself, which would overwrite files that a test has
    // damaged. It also means that later edits of `library` need another call of `Ship`.
    _isShipped = true;
    folder.Write("shipped/LibraryList.txt", R"({"response": {"localeDefault": "en", "files": [
        {"locale": "en", "fileName": "library/main_en.json"}, {"locale": "ru", "fileName": "library/main_ru.json"}]}})");
    for (const std::string locale : {"en", "ru"}) {
        folder.Write("shipped/Library_" + locale + ".bin", Gzip(library.dump()));
        folder.Write("hosted/library/main_" + locale + ".json", library.dump());
    }
}

void GameDataTest::StartServer() {
    Ship();
    server.emplace();
    server::OpenServerAccess();
    // `BeginBoot` asks `IsOnline` later, so the watcher must have its answer by then.
    Await(system.onlineWatcher.WaitForAnswer());
}

Task<> GameDataTest::BeginBoot() {
    // Must come before the new game is made: the controllers are singletons, and a second
    // `GameLibraryController` throws while the first is alive.
    Quit();
    if (!_isShipped)
        Ship();
    _game = std::make_unique<Game>();
    // Read before the requests run, so that an id arriving during the loading cannot change the
    // branch below.
    const bool isNewUser = _game->player.PlayerId().empty();
    co_await _game->library.LoadDataFromLocalAsync();
    co_await _game->requests.TryPerformInitRequestAsync();
    if (isNewUser)
        SyncManager::SyncToServerAsync().Forget();
    else
        co_await _game->requests.TryPerformAuthorizeRequestAsync();
    co_await _game->requests.TryCheckAbTest();
    if (system.onlineWatcher.IsOnline())
        co_await _game->purchases.Initialize(BankLibrary::Instance().EnumerateItems());
}

void GameDataTest::Boot() {
    Await(BeginBoot());
    FinishRequests();
}

void GameDataTest::Start() {
    Boot();
    Await(ThePlayer().FinalizeLoading());
}

void GameDataTest::Quit() {
    if (_game)
        _game->player.SaveNow();
    Crash();
}

void GameDataTest::Crash() {
    _game.reset();
    // Gives work that is still pending a chance to run out before the store is opened again.
    RunFrames();
    OpenPreferences();
}

// Replaces the reply to pings and sends one at once, so the new time arrives before this returns.
// The three zeros turn seconds into milliseconds: 90 is sent as 90000. Needs a started server and
// a running game.
void GameDataTest::SetServerTime(std::int64_t seconds) {
    server->traffic.SetFault("ping", {.body = fmt::format(R"({{"system": {{"time": {}000}}}})", seconds)});
    Await(_game->requests.SendAsync(server::PingRequest()));
}

void GameDataTest::FinishRequests() {
    constexpr int QUIET_FRAMES = 8;
    int quiet = 0;
    // One idle check may fall between two requests, so nine in a row are needed; a busy one sets
    // the count back to 0.
    ASSERT_TRUE(RunUntil([&] { return (quiet = _game->requests.IsProcessing() ? 0 : quiet + 1) > QUIET_FRAMES; }));
}

std::vector<std::string> GameDataTest::Methods() const {
    auto methods = server->traffic.Requests();
    std::erase_if(methods, [](const std::string& name) { return name.empty() || name == "ping"; });
    return methods;
}

std::filesystem::path GameDataTest::ServerFile() const {
    return server->dataFolder.path / "players" / (ThePlayer().PlayerId() + ".json");
}

Json GameDataTest::ReadServerFile() const {
    return Json::parse(ReadFile(ServerFile()).value());
}

int GameDataTest::CoinCount() {
    return ThePlayer().Money().GetCount(CurrencyType::Coin);
}

} // namespace tallowby::test
