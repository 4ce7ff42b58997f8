// Reads a player record, and plays a little with it on the shipped library.

#include "fuzz/Fuzzing.h"
#include "game/data/common/GameStorageController.h"
#include "game/data/library/GameLibraryController.h"
#include "game/data/player/AvatarNicknameManager.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "game/data/server/GameRequestController.h"
#include "game/data/server/PingController.h"

using namespace tallowby;
using namespace tallowby::game;

namespace {

// As a base, FuzzSystem is built before the controllers below and destroyed after them, so they
// have the loop and the services all their life.
struct Game : test::FuzzSystem {
    Game() {
        nicknames.Load();
        // Lives only until the constructor ends; Play makes its own for each record.
        const Player player;
        library.LoadDataFromLocalAsync().Result();
    }

    GameStorageController storage;
    AvatarNicknameManager nicknames;
    GameLibraryController library;
};

// The player and the request controllers are new for each record, while `game` is shared by all
// inputs. The caller does not wrap this in Accepted, so a record that parsed must play without
// throwing.
void Play(Game& game, const PlayerData& record) {
    Player player;
    const GameRequestController requests("", "en", "");
    const PingController ping;
    player.SetData(record);
    player.FinalizeLoading().Result();

    player.Level().StartCurrentLevelRound();
    player.Level().FinishStandardLevel(true);
    player.Lives().ChangeData(-1);
    player.Boosts().ChangeUnlimitedData(BoostType::Bomb, 60);
    player.Boosts().GetUnlimitedTimeLeft(BoostType::Bomb);
    // A record may leave no quest active, and front() on an empty list is undefined.
    if (!player.Quest().ActiveQuests().empty())
        player.Quest().AddCompletedQuest(player.Quest().ActiveQuests().front());
    // Enough for a life to return, and too few for a save.
    for (int frame = 0; frame < 6; ++frame)
        game.loop.RunFrame();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game game;
    PlayerData record;
    if (test::Accepted([&] { record = JsonMapper::Parse<PlayerData>(test::AsText(data, size)); })) {
        // Outside Accepted on purpose of the check: refusing the input is fine, but failing to
        // read back the game's own text is a finding.
        test::RequireRoundTrip(record);
        Play(game, record);
    }
    return 0;
}
