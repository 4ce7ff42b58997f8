/*
 * Follows the player's record and settings from the first start through saving, damage and
 * recovery. A change in memory reaches storage some frames later, or at once when the game saves,
 * pauses or quits. The preferences file and its previous copy are the two places a record can come
 * back from, and many tests damage one or both between sessions. Quit ends a session with its
 * state saved, while Crash ends it without, so a test that crashes first lets time pass or saves
 * by itself.
 */
#include <csignal>
#include <functional>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/data/GameDataTest.h"
#include "game/data/common/GameStorageController.h"
#include "game/data/player/AvatarNicknameManager.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/MoneyController.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "services/utils/JsonMapper.h"
#include "support/EngineTest.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::ElementsAre;
using testing::HasSubstr;

using PlayerTest = GameDataTest;

// Reads the record back from storage and not from the live player, so it shows only what has been
// saved. Without a stored record value() throws.
PlayerData StoredRecord() {
    return JsonMapper::Parse<PlayerData>(GameStorageController::LocalStorage().LoadSecure("PlayerData").data.value());
}

TEST_F(PlayerTest, ShippedNamesKeepTheirLinesAndTooFewAreRefusedNamingTheFile) {
    const auto load = [&](const std::string& text) {
        folder.Write("shipped/resources/Nicknames.txt", text);
        AvatarNicknameManager nicknames;
        nicknames.Load();
        return nicknames.GetInitialData().nickname;
    };
    EXPECT_EQ(load("\nAnne\n\n Flint \r\nJack"), "Flint");
    const std::string file = (folder.path / "shipped/resources/Nicknames.txt").string();
    EXPECT_THAT([&] { load(""); }, ThrowsText(file + " has 0 lines"));
    // Three lines don't reach the one that the first name is taken from.
    EXPECT_THAT([&] { load("Anne\nJack\nMary"); }, ThrowsText(file + " has 3 lines"));
}

TEST_F(PlayerTest, ANewPlayerGetsTheFirstGiftsOnce) {
    fakeDevice->facts.name = "A+B";
    Start();
    EXPECT_EQ(Record().sessionId, 1);
    EXPECT_EQ(Record().avatarId, 1);
    EXPECT_EQ(Record().nickName, "Flint");
    EXPECT_EQ(ThePlayer().Lives().Count(), 5);
    EXPECT_EQ(CoinCount(), 100);
    // The plus sign is left out of the hash, and the number after the dash is the time of the
    // start in seconds.
    EXPECT_EQ(ThePlayer().Settings().Hash(), "AB-1800000000");
    EXPECT_THAT(ThePlayer().Settings().InternalId(), testing::MatchesRegex("_iid_[0-9a-f]{32}_[0-9a-f-]{36}"));

    RunSeconds(1);
    EXPECT_EQ(Json::parse(preferences->GetString("PlayerSettings")).at("isDirty"), true);
    // The settings are stored as readable JSON, but the record is enciphered and shows only as
    // Base64 text.
    EXPECT_THAT(preferences->GetString("PlayerData"), testing::MatchesRegex("[A-Za-z0-9+/]+=*"));
    // No last save happens here, so the next session proves that the gifts were already stored and
    // are not given again.
    Crash();
    Start();
    EXPECT_EQ(Record().sessionId, 2);
    EXPECT_EQ(CoinCount(), 100);
}

// Parses a record with its fields filled and expects the same bytes back, so the names, the order,
// the number formats and the unescaped Cyrillic are all fixed. Renaming a field in the code would
// fail here, and would lose that value from records players already have.
TEST(PlayerData, KeepsItsStoredForm) {
    const std::string text =
        R"({"gotInitialData":true,"stamp":1800000000000,"type":"admin","sessionId":2,"registerStamp":3,)"
        R"("privacyAccept":true,"avatarId":2,"nickName":"Ёж","abTestData":{"id":4,"libver":"v","track":"t","name":"n"},)"
        R"("locations":[{"id":5,"visited":true,"decorItems":[{"id":6,"grade":2}]}],)"
        R"("lives":{"count":3,"lastAutoIncrementStamp":7,"maxCount":5},)"
        R"("level":{"currentLevelOrder":8,"currentBonusLevelSubOrder":0,"currentPlayedRoundCount":9},)"
        R"("boosts":[{"boostId":2,"count":10,"unlimited":true,"endTimestamp":11}],)"
        R"("money":{"currencyCounts":[{"currencyId":2,"count":12}]},)"
        R"("quests":{"currentChapterId":13,"completedQuests":[14],"questChapters":[{"id":15,"isPetAnimationShown":true}]},)"
        R"("tutorial":{"closedStepIds":[16]},"billing":{"count":1,"paid":1.5,"max":2.5,"paidV2":3.5,"maxV2":4.5,)"
        R"("items":[{"timestamp":17,"bankId":18,"price":5.5,"priceTargeting":6.5}],)"
        R"("pendingPayment":{"_bankId":19,"_storeId":"s","_price":0.99,"_serverTimestamp":20,"_session":21}},)"
        R"("specialOfferData":{"offers":[{"type":3,"bankId":22,"marketId":23,"bankIds":[24],"marketIds":[25],)"
        R"("beginShowTime":26,"beginBuyTime":27,"windowShown":true,"lastWindowShowTimeStamp":28,)"
        R"("boughtBankItems":[{"itemId":29,"buyCount":30,"showCount":31,"fullBuyCount":32}],"boughtMarketItems":[]}]},)"
        R"("timeHack":-33})";
    EXPECT_EQ(JsonMapper::ToText(JsonMapper::Parse<PlayerData>(text)), text);
}

TEST(PlayerData, KeepsStampsOfEitherSideOfTheEndOf32Bits) {
    // The list holds both limits of a signed 32-bit number and a value beyond each of them, which
    // a narrower field would wrap or refuse.
    for (const std::int64_t stamp :
         {std::int64_t{0}, std::int64_t{1'799'990'000}, std::int64_t{-2'147'483'648}, std::int64_t{2'147'483'647},
          std::int64_t{2'147'483'800}, std::int64_t{-2'147'483'649}, INT64_MAX}) {
        // The same stamp goes into all five time fields through {0}; doubled braces are plain ones
        // to fmt.
        const std::string text =
            fmt::format(R"({{"lives":{{"count":3,"lastAutoIncrementStamp":{0},"maxCount":5}},)"
                        R"("boosts":[{{"boostId":2,"count":1,"unlimited":true,"endTimestamp":{0}}}],)"
                        R"("specialOfferData":{{"offers":[{{"type":3,"beginShowTime":{0},"beginBuyTime":{0},)"
                        R"("lastWindowShowTimeStamp":{0}}}]}}}})",
                        stamp);
        // Parsing, writing and parsing again tests both directions, so a loss in either one shows
        // in the final record.
        const auto record = JsonMapper::Parse<PlayerData>(JsonMapper::ToText(JsonMapper::Parse<PlayerData>(text)));
        const OfferItem& offer = record.specialOfferData.offers.at(0);
        EXPECT_THAT((std::vector{record.lives.lastAutoIncrementStamp, record.boosts.at(0).endTimestamp,
                                 offer.beginShowTime, offer.beginBuyTime, offer.lastWindowShowTimeStamp}),
                    testing::Each(stamp));
        // The stamp must be written as a plain whole number, since an exponent or a fraction would
        // change the stored form.
        EXPECT_THAT(JsonMapper::ToText(record), HasSubstr(fmt::format(R"("lastAutoIncrementStamp":{},)", stamp)));
    }
    // Beyond 64 bits a stamp is no number this game wrote: the record does not parse, and is set aside as damaged.
    EXPECT_THAT([] { JsonMapper::Parse<PlayerData>(R"({"lives":{"lastAutoIncrementStamp":9223372036854775808}})"); },
                ThrowsText("lastAutoIncrementStamp"));
}

TEST_F(PlayerTest, ABurstOfChangesIsSavedOnceWithItsLastState) {
    Start();
    RunSeconds(1);
    for (int i = 0; i < 9; ++i) {
        ThePlayer().Money().ChangeData(CurrencyType::Coin, 1);
        // Three frames after a change are too few for a save, so the storage still holds 100 after
        // all nine. The next frame saves 109, with none of the values between.
        RunFrames(3);
    }
    EXPECT_EQ(StoredRecord().money.currencyCounts[0].count, 100);
    RunFrames(1);
    EXPECT_EQ(StoredRecord().money.currencyCounts[0].count, 109);
}

std::filesystem::path PreferencesFile() {
    return Folders::Instance().persistent / "game.json";
}

std::filesystem::path PreviousCopy() {
    return PreferencesFile().string() + ".previous";
}

TEST_F(PlayerTest, ADamagedRecordIsSetAsideAndPlayedOnFromThePreviousCopy) {
    Start();
    ThePlayer().Money().ChangeData(CurrencyType::Coin, 23);
    // Passing text through SaveSecure gives damage that deciphers well and fails only at a later
    // step.
    const auto enciphered = [&](const std::string& text) {
        GameStorageController::LocalStorage().SaveSecure("probe", text);
        return preferences->GetString("probe");
    };
    // Each text fails at another step: it does not decipher, is an array, is no JSON, or has words
    // where a number belongs. The last nests 100,000 deep, which would exhaust the stack of a
    // parser that calls itself for each level.
    const std::vector<std::string> damaged{
        "garbage", enciphered("[]"), enciphered("plain words"),
        enciphered(R"({"money": {"currencyCounts": [{"currencyId": 1, "count": "lots"}]}})"),
        enciphered(std::string(100'000, '[') + std::string(100'000, ']'))};
    Quit();

    for (const std::string& stored : damaged) {
        SCOPED_TRACE(stored.substr(0, 30));
        preferences->SetString("PlayerData", stored);
        // This save puts the damage into the main file and moves the file before it to the
        // previous copy. That copy is where the 123 coins come from.
        preferences->Save();
        Start();
        EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("PlayerData.bad")));
        EXPECT_EQ(CoinCount(), 123);
        // Each damage is kept beside those before it.
        const size_t count = &stored - damaged.data() + 1;
        // The first damage goes under PlayerData.bad and later ones get a number from 2 up, as in
        // PlayerData.bad.2. The count is the position in the list, which works only because stored
        // is a reference into it.
        EXPECT_EQ(preferences->GetString(count == 1 ? "PlayerData.bad" : fmt::format("PlayerData.bad.{}", count)),
                  stored);
        EXPECT_EQ(preferences->GetString("PlayerData.bad"), damaged.front());
        RunSeconds(1);
        Crash();
        // The saves since then must have kept the sound copy, not the damaged file, as the previous copy.
        ASSERT_FALSE(WriteFile(PreferencesFile(), "{"));
        // The main file is now unreadable as a whole, so the coins can come only from the previous
        // copy.
        Start();
        EXPECT_EQ(CoinCount(), 123);
        Quit();
    }
}

TEST_F(PlayerTest, AMissingRecordComesBackFromThePreviousCopyUnlessTheFileWasDeleted) {
    Start();
    ThePlayer().Money().ChangeData(CurrencyType::Coin, 23);
    Quit();
    // Only the key goes, and the file stays. That is taken as a loss, so the record is fetched
    // from the copy that the save below leaves behind.
    preferences->DeleteKey("PlayerData");
    preferences->SetString("PlayerSettings", "{");
    preferences->Save();
    Start();
    EXPECT_THAT(errors.Take(), ElementsAre(HasSubstr("player settings parsing failed!"), HasSubstr("missing")));
    EXPECT_EQ(CoinCount(), 123);
    // A session number of 2 shows that the old record goes on, where a new one would say 1.
    EXPECT_EQ(Record().sessionId, 2);
    Quit();

    // A file deleted on purpose starts a new game, whatever its previous copy holds.
    ASSERT_TRUE(std::filesystem::exists(PreviousCopy()));
    std::filesystem::remove(PreferencesFile());
    Start();
    EXPECT_EQ(CoinCount(), 100);
    EXPECT_EQ(Record().sessionId, 1);
}

TEST_F(PlayerTest, ARecordThatNeitherCopyCanGiveIsKeptAsItIs) {
    Start();
    ThePlayer().Money().ChangeData(CurrencyType::Coin, 23);
    GameStorageController::LocalStorage().SaveSecure("probe", "[]");
    // This text deciphers but holds an array, so it fails only when it is parsed as a record.
    const std::string notARecord = preferences->GetString("probe");
    Quit();
    const std::vector<std::pair<std::string, std::function<void()>>> damages{
        {"no record that parses, and no copy",
         [&] {
             preferences->SetString("PlayerData", notARecord);
             preferences->Save();
             std::filesystem::remove(PreviousCopy());
         }},
        {"a record that does not decipher in either copy",
         [&] {
             // Two saves are needed, because the second one moves the first into the previous copy
             // and so leaves damage in both. The texts differ so that a swap of the files would be
             // noticed.
             preferences->SetString("PlayerData", "garbage");
             preferences->Save();
             preferences->SetString("PlayerData", "garbage too");
             preferences->Save();
         }},
        {"a record that does not decipher, and a copy behind a link that leads nowhere",
         [&] {
             preferences->SetString("PlayerData", "garbage");
             preferences->Save();
             std::filesystem::remove(PreviousCopy());
             // A check that follows links would say that there is no copy here, yet the link
             // itself must neither be replaced nor written through.
             std::filesystem::create_symlink("nowhere.json", PreviousCopy());
         }},
    };
    // A link by its target, a file by its bytes.
    const auto seen = [](const std::filesystem::path& entry) {
        // The link is asked about first, since reading through one that leads nowhere gives no
        // content.
        return std::filesystem::is_symlink(entry) ? "-> " + std::filesystem::read_symlink(entry).string()
                                                  : ReadFile(entry).value_or("(nothing)");
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // Crashing before the damage keeps a closing save from writing over it.
        Crash();
        damage();
        const auto before = std::pair(seen(PreferencesFile()), seen(PreviousCopy()));
        Start();
        EXPECT_TRUE(preferences->IsUnreadable());
        EXPECT_EQ(CoinCount(), 100) << "the loading ends on a new game";
        // A change and two more endings would usually write the file. While it is unreadable
        // nothing may be written, because the damaged bytes are all that is left of the player's
        // record.
        ThePlayer().Money().ChangeData(CurrencyType::Coin, 1);
        Quit();
        Start();
        Quit();
        EXPECT_EQ(std::pair(seen(PreferencesFile()), seen(PreviousCopy())), before);
        EXPECT_THAT(errors.Take(), testing::Contains(HasSubstr("can't be read")));
        // A sound file for the next case.
        std::filesystem::remove(PreferencesFile());
        std::filesystem::remove(PreviousCopy());
        // With both files gone the next Start is a new game, and its Quit leaves a whole file for
        // the next case to damage.
        Crash();
        Start();
        Quit();
    }
}

TEST_F(PlayerTest, KillingTheProcessDuringSavesLeavesAWholeRecord) {
    Start();
    ThePlayer().SaveNow();
    for (int round = 0; round < 20; ++round) {
        const int before = CoinCount();
        // The child is a copy of the running game that saves without pause until it is killed. It
        // never leaves its loop, so only the parent gets to the checks.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        while (child == 0) {
            ThePlayer().Money().ChangeData(CurrencyType::Coin, 1);
            ThePlayer().SaveDataToStorage();
        }
        // The wait grows from 3000 to 16,889 microseconds over the rounds, so the kill falls at
        // different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(3000 + 731 * round));
        kill(child, SIGKILL);
        // The parent waits until the child is gone, so no save is still going on when the files
        // are read.
        waitpid(child, nullptr, 0);

        Crash();
        Start();
        // Each start adds one to the session, so a lost record would show as 1. The coins may be
        // more than before, depending on how many saves the child finished, but never fewer.
        ASSERT_EQ(Record().sessionId, round + 2);
        ASSERT_GE(CoinCount(), before);
        // Stores the new session number, so that a child killed before its first save still leaves
        // the record the next round expects.
        ThePlayer().SaveNow();
    }
}

TEST_F(PlayerTest, AWriteThatRunsOutOfRoomLeavesThePreviousRecord) {
    Start();
    ThePlayer().SaveNow();
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Files may now grow to 100 bytes only. The hard limit is kept as it was, since an ordinary
    // process can't raise it again once it is lowered.
    const rlimit tiny{100, usual.rlim_max};
    // Writing past the limit sends SIGXFSZ, which ends the process by default. Ignored, it turns
    // into an ordinary write error that the save has to handle, so this comes before the limit is
    // set.
    const auto handler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    ThePlayer().Money().ChangeData(CurrencyType::Coin, 1);
    ThePlayer().SaveDataToStorage();
    // The session ends while the limit still holds, so no later save can store the extra coin. The
    // usual limit then returns before the next start has to write.
    Crash();
    setrlimit(RLIMIT_FSIZE, &usual);
    signal(SIGXFSZ, handler);

    EXPECT_FALSE(errors.Take().empty());
    Start();
    EXPECT_EQ(Record().sessionId, 2);
    EXPECT_EQ(CoinCount(), 100);
}

TEST_F(PlayerTest, SettingsTellOfRealChangesOnly) {
    Start();
    SettingsController& settings = ThePlayer().Settings();
    std::vector<std::string> heard;
    // The array holds the subscriptions for as long as the test listens.
    const Subscription subscriptions[]{
        settings.onChanged.Subscribe([&] { heard.push_back("changed"); }),
        settings.onLanguageChanged.Subscribe([&] { heard.push_back("language"); }),
        settings.onMusicChanged.Subscribe([&](bool isOn) { heard.push_back(isOn ? "music on" : "music off"); }),
    };
    settings.SetMusicEnabled(true);
    settings.SetMobileId("");
    settings.SetMusicEnabled(false);
    settings.SetLocale("ru");
    // The first two calls set what is already set and are not heard at all. Music tells the
    // general change first and its own second, and the language does it the other way round.
    EXPECT_THAT(heard, ElementsAre("changed", "music off", "language", "changed"));

    settings.SetMobileId("mobile");
    EXPECT_EQ(system.crashReport.UserMetadata().at("data.pid"), "mobile");
    settings.SetSocialId("social");
    RunSeconds(1);
    Crash();
    Start();
    // The social id is given as the player's id even though a mobile id is set as well.
    EXPECT_EQ(ThePlayer().PlayerId(), "social");
    EXPECT_FALSE(ThePlayer().Settings().IsMusicEnabled());
}

using PlayerInEngineTest = EngineTest;

// Builds the storage and the loaded nicknames before the player that starts on them, and they are
// destroyed in the reverse order. No frame runs between a change and its check, so the stored
// value can come only from the pause or the quit itself.
TEST_F(PlayerInEngineTest, PausingAndQuittingSaveAtOnce) {
    GameStorageController storage;
    AvatarNicknameManager nicknames;
    nicknames.Load();
    Player player;

    player.AddTimeHack(1);
    engine.SetPaused(true);
    EXPECT_EQ(StoredRecord().timeHack, 1);
    EXPECT_TRUE(Preferences::Instance().HasKey("PlayerSettings"));

    player.AddTimeHack(1);
    engine.quitting.Invoke();
    EXPECT_EQ(StoredRecord().timeHack, 2);
}

} // namespace

} // namespace tallowby::test
