/*
 * Follows the player's record between the device and the local server: registration,
 * authorization, conflicts with another device, lost records and failed uploads. Tests play a
 * start, alter the stored record or the server's file, then start again and compare coins and
 * session numbers on both sides. Faults set on the server stay until they are cleared or replaced,
 * so they span the starts in between. The last tests move the clocks to check server time and the
 * ping.
 */
#include "game/data/GameDataTest.h"
#include "game/data/player/MoneyController.h"
#include "game/data/server/GameRequestController.h"
#include "game/data/server/PingController.h"
#include "game/data/server/Requests.h"
#include "game/data/server/SyncManager.h"
#include "platform/files/Folders.h"
#include "services/logging/Debug.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

class SyncTest : public GameDataTest {
protected:
    SyncTest() { StartServer(); }

    /// Leaves a local record with 100 coins, and on the server one of session 9 with 777.
    void PlayOnAnotherDevice() {
        // A first start is needed so that the server has a file for this player to edit.
        Start();
        Json file = ReadServerFile();
        file["game"]["lastSyncDevice"] = "tablet";
        // This update replaces whole top-level keys, so the money object holds the single entry
        // given here, while keys that aren't named keep their values.
        file["game"]["syncData"].update(Json::parse(
            R"({"sessionId": 9, "gotInitialData": true, "money": {"currencyCounts": [{"currencyId": 1, "count": 777}]}})"));
        server->dataFolder.Write(ServerFile(), file.dump());
    }

    /// Damages the stored record, or removes it, where the previous copy can't make up for it, so that only the server
    /// has it.
    void LoseTheRecord(bool isRemoved = false) {
        if (isRemoved)
            preferences->DeleteKey("PlayerData");
        else
            preferences->SetString("PlayerData", "garbage");
        // The next start reads the stored preferences, so the damage is saved before the backup
        // copy is removed.
        preferences->Save();
        std::filesystem::remove(Folders::Instance().persistent / "game.json.previous");
    }

    // Reads the first currency entry, so it gives coins as long as they are listed first.
    int UploadedCoins() const { return ReadServerFile()["game"]["syncData"]["money"]["currencyCounts"][0]["count"]; }
};

TEST_F(SyncTest, TheFirstStartRegistersAndLaterOnesAuthorize) {
    Start();
    EXPECT_THAT(Methods(), ElementsAre("initV3", "sync.setData"));
    const std::string id = ThePlayer().PlayerId();
    const std::int64_t registered = Record().registerStamp;
    EXPECT_NE(registered, 0);
    EXPECT_EQ(hosts.libraryInfo, "production: main | embed ✓");

    server->dataFolder.Write("init.json", R"({"user": {"type": "admin", "geoIp": {"country": "NO"}}})");
    Boot();
    // The list runs on across starts: the first two methods belong to the registration, the other
    // three to this boot, which adds "authorize".
    EXPECT_THAT(Methods(), ElementsAre("initV3", "sync.setData", "initV3", "authorize", "sync.setData"));
    EXPECT_EQ(ThePlayer().PlayerId(), id);
    EXPECT_EQ(Record().registerStamp, registered);
    EXPECT_EQ(ThePlayer().Settings().Id(), 1001);
    EXPECT_EQ(ThePlayer().countryForTargeting, "NO");
    EXPECT_TRUE(hosts.isHudShown);
    EXPECT_FALSE(ThePlayer().Settings().IsDirty());
    EXPECT_EQ(UploadedCoins(), 100);
}

TEST_F(SyncTest, RequestsCarryTheirArgumentsInOrder) {
    Start();
    // The flag depends on the kind of build, so the expected text is chosen to let the test pass
    // in both.
    const std::string test = Debug::IsDebugBuild() ? "true" : "false";
    EXPECT_THAT(InitRequest("", "en", "a", {"a", "b", "a"}).Args(),
                ElementsAre(Pair("register", "true"), Pair("language", "en"), Pair("initLibrary", "a"),
                            Pair("libraryList", R"(["a","b","a"])"), Pair("sessionId", "1")));
    EXPECT_THAT(InitRequest("me", "en", "", {}).Args().front(), Pair("viewer_id", "me"));
    EXPECT_THAT(AbStartRequest({3, 7}, "v").Args(),
                ElementsAre(Pair("fitAb", "[3,7]"), Pair("version", "v"), Pair("sessionId", "1")));
    EXPECT_THAT(BillingCallbackRequest("me", "token", "app", "pack7", 7, false).Args(),
                ElementsAre(Pair("sku", "pack7"), Pair("test", test), Pair("packageName", "app"), Pair("bankId", "7"),
                            Pair("subscription", "false"), Pair("platformId", "me")));
    // A product id that isn't known yields no arguments at all, rather than a partial request.
    EXPECT_TRUE(BillingCallbackRequest("me", "token", "app", "unknown", 7, false).Args().empty());

    GameRequestController& requests = GameRequestController::Instance();
    EXPECT_TRUE(Await(requests.SendAsync(StatSendRequest("[{}]", false))).IsSuccess());
    EXPECT_EQ(Await(requests.SendAsync(SyncGetDataRequest())).data.game.syncData->nickName, "Flint");
}

TEST_F(SyncTest, ChoosingRemoteInstallsTheOtherDevicesRecord) {
    PlayOnAnotherDevice();
    // The start raises the local session from 20 to 21, and the larger of that and the server's 9
    // is kept, even though the coins come from the server.
    Record().sessionId = 20;
    hosts.answers = {false};
    Start();
    EXPECT_THAT(hosts.shown, ElementsAre("Local|Remote"));
    EXPECT_EQ(CoinCount(), 777);
    EXPECT_EQ(Record().sessionId, 21);
    EXPECT_EQ(ReadServerFile()["game"]["lastSyncDevice"], ThePlayer().Settings().Hash());
    EXPECT_EQ(UploadedCoins(), 777);
}

TEST_F(SyncTest, TheConflictDialogTakesItsButtonsFromTheLocaleTexts) {
    library["locale"]["windows"]["syncConflict"] = {{"localButton", "Локальное"}, {"remoteButton", "Удалённое"}};
    // The changed texts have to be shipped before the first start, which the next call makes.
    Ship();
    PlayOnAnotherDevice();
    hosts.answers = {true};
    Start();
    EXPECT_THAT(hosts.shown, ElementsAre("Локальное|Удалённое"));
}

TEST_F(SyncTest, ChoosingLocalOverwritesTheServersCopy) {
    PlayOnAnotherDevice();
    hosts.answers = {true};
    Start();
    EXPECT_EQ(CoinCount(), 100);
    // The local session is only 2 by this start, so the server's 9 is the larger and is kept,
    // while the 100 local coins win.
    EXPECT_EQ(Record().sessionId, 9);
    EXPECT_EQ(UploadedCoins(), 100);
}

TEST_F(SyncTest, ALostRecordComesBackFromTheServer) {
    Start();
    ThePlayer().Money().ChangeData(CurrencyType::Coin, 50);
    // The upload must succeed before the record is lost, because the server's copy with 100 + 50 =
    // 150 coins is what the rest of the test relies on.
    ASSERT_TRUE(Await(SyncManager::SyncToServerAsync()));
    Quit();
    LoseTheRecord();
    Start();
    // Neither copy can give it, so both stay as they are: the server's copy is played on, and not saved over them.
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("can't be read"), HasSubstr("Can't write")));
    EXPECT_EQ(CoinCount(), 150);
    EXPECT_EQ(UploadedCoins(), 150);

    // A registered player has saved a record before: one missing from the file was lost too.
    Quit();
    LoseTheRecord(true);
    Start();
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("missing")));
    EXPECT_EQ(CoinCount(), 150);
    EXPECT_EQ(UploadedCoins(), 150);
}

TEST_F(SyncTest, ALostRecordWaitsForTheServerAcrossStartsThatCannotReachIt) {
    Start();
    ThePlayer().Money().ChangeData(CurrencyType::Coin, 50);
    ASSERT_TRUE(Await(SyncManager::SyncToServerAsync()));
    Quit();
    LoseTheRecord(true);
    // Without authorization the game can't fetch the copy and plays on with a fresh 100 coins.
    // Those mustn't be uploaded, or they would overwrite the 150 that are still to be recovered.
    server->traffic.SetFault("authorize", {.status = 500});
    Start();
    EXPECT_EQ(errors.Take().size(), 2);
    EXPECT_EQ(CoinCount(), 100);
    EXPECT_EQ(UploadedCoins(), 150);

    server->traffic.ClearFaults();
    Start();
    EXPECT_EQ(CoinCount(), 150);
    // Saving must work again after the recovery: 150 + 5 = 155 has to survive a quit and reach the
    // server.
    ThePlayer().Money().ChangeData(CurrencyType::Coin, 5);
    Quit();
    Start();
    EXPECT_EQ(CoinCount(), 155);
    EXPECT_EQ(UploadedCoins(), 155);
}

TEST_F(SyncTest, ARecordThatNeverReachedTheServerIsUploadedAtTheNextStart) {
    server->traffic.SetFault("sync.setData", {.status = 500});
    Boot();
    EXPECT_EQ(errors.Take().size(), 1);
    // The dirty mark outlives the failed upload and is what shows that the server still lacks this
    // record.
    EXPECT_TRUE(ThePlayer().Settings().IsDirty());

    server->traffic.ClearFaults();
    Boot();
    // Session 2 belongs to the second boot, so its presence on the server proves that the later
    // upload arrived.
    EXPECT_EQ(ReadServerFile()["game"]["syncData"]["sessionId"], 2);
}

TEST_F(SyncTest, ABadInitAnswerChangesNothingAndAConflictCanStillBeSettled) {
    PlayOnAnotherDevice();
    const std::string id = ThePlayer().PlayerId();
    // One answer serves three starts: the conflict is settled in the first of them and isn't
    // raised again.
    hosts.answers = {true};
    // The bodies fail at different depths: no game, a game of the wrong type, and text that isn't
    // JSON. In each case one error is logged and the known player id stays.
    for (const char* body : {R"({"response": {}})", R"({"response": {"game": 5}})", "<html>"}) {
        server->traffic.SetFault("initV3", {.body = body});
        Start();
        EXPECT_EQ(errors.Take().size(), 1) << body;
        EXPECT_FALSE(GameRequestController::Instance().InitResponseControl());
        EXPECT_EQ(GameRequestController::Instance().authData.platformId, id);
    }
    EXPECT_THAT(hosts.shown, ElementsAre("Local|Remote"));
}

TEST_F(SyncTest, MovingTheDeviceClockAddsOneSecondAtMost) {
    Start();
    SetServerTime(5000);
    const PingController& ping = PingController::Instance();
    RunSeconds(3);
    EXPECT_EQ(ping.ApproximateServerTimeSec(), 5003);
    for (const int hours : {1, -2}) {
        const std::int64_t before = ping.GetTimeStampSec();
        // Moves the device's wall clock by whole hours in milliseconds, forward by one and then
        // back by two. Either jump may add just one second to the timestamp, which must not run
        // backwards.
        clock.utcAtStart += hours * 3'600'000;
        RunFrames();
        EXPECT_EQ(ping.GetTimeStampSec(), before + 1);
    }
    SetServerTime(5000);
    Record().timeHack = -100;
    EXPECT_EQ(ping.ApproximateServerTimeSec(), 4900);
}

TEST_F(SyncTest, TheServerClockCountsOnPastTheEndOf32Bits) {
    Start();
    const PingController& ping = PingController::Instance();
    // The value lies past 2,147,483,647, the largest signed 32-bit number, so a second count
    // squeezed into that type would go wrong here.
    constexpr std::int64_t IN_2040 = 2'208'988'800;
    SetServerTime(IN_2040);
    RunSeconds(2);
    EXPECT_EQ(ping.ApproximateServerTimeSec(), IN_2040 + 2);
    EXPECT_EQ(ping.GetTimeStampSec(), IN_2040 + 2);
}

TEST_F(SyncTest, APingFollowsThirtySecondsOfSilence) {
    Start();
    // Ten seconds pass before the sync so that the two possible starting points differ: counted
    // from the start, the ping would come about 20 seconds after the sync instead of 30.
    RunSeconds(10);
    ASSERT_TRUE(Await(SyncManager::SyncToServerAsync()));
    const int pings = server->traffic.Count("ping");
    const double silentSince = clock.Seconds();
    ASSERT_TRUE(RunUntil(
        [&] { return GameRequestController::Instance().IsProcessing() && clock.Seconds() > silentSince + 1; }, 40));
    EXPECT_NEAR(clock.Seconds() - silentSince, 30, 1.2);
    FinishRequests();
    EXPECT_EQ(server->traffic.Count("ping"), pings + 1);
}

} // namespace

} // namespace tallowby::test
