/*
 * Checks the columns that analytics events write, by building events directly and reading their
 * Context(), without sending them. A context starts with the common keys, first the device's and
 * then, if there is a player, the player's; from the key "table" on come the event's own, which
 * OwnFields turns into one line of text. The events are handed neither the player nor the round
 * but find the living ones themselves, so a test sets its scene by creating, changing or
 * destroying those objects.
 */
#include "game/analytics/AnalyticsTest.h"
#include "game/analytics/IRunningLevel.h"
#include "game/analytics/events/AppEvents.h"
#include "game/analytics/events/LevelEvents.h"
#include "game/analytics/events/MetaEvents.h"
#include "game/analytics/events/PaymentEvent.h"
#include "game/data/library/BankLibrary.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/Price.h"
#include "game/data/player/LevelController.h"
#include "match3/M3.h"
#include "match3/core/level/LevelImporter.h"
#include "match3/rules/Level.h"
#include "match3/rules/LevelRound.h"
#include "match3/rules/MechId.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/turn/TurnMech.h"
#include "match3/support/TestLevel.h"
#include "platform/store/Store.h"

namespace tallowby::game {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

using AnalyticsEvents = AnalyticsTest;

/// What follows the common keys, as "key=value key=value".
std::string OwnFields(const AnalyticsEvent& event) {
    // Relies on the context keeping its keys in the order of writing, so that everything from
    // "table" to the end belongs to the event.
    const Json context = event.Context();
    std::string text;
    for (auto field = context.find("table"); field != context.end(); ++field)
        text += fmt::format(" {}={}", field.key(), field->is_string() ? field->get<std::string>() : field->dump());
    // Each field was added with a blank before it, and the first blank goes here. Without a
    // "table" key the text would be empty and substr would throw std::out_of_range.
    return text.substr(1);
}

// A loaded round on a 6 by 6 board with 20 turns. It is enough that one exists for level events to
// report from it.
struct RunningLevel final : IRunningLevel {
    RunningLevel() {
        level.Import(match3::JsonLevelImporter(match3::TestLevel::Plain(6, 6).Turns(20).Text()));
        // A fixed seed, set before the round is loaded, keeps chance out of the tests.
        level.LoadRandomSeed(1);
        EXPECT_EQ(round.Load(level), 0);
    }
    // The pointers lead into this object, so they hold only while it lives.
    State RunningLevelState() const override { return {&level, &round, true}; }

    // Members are built in this order and destroyed in reverse, so the model outlives the level
    // and the round.
    match3::M3 model;
    match3::Level level;
    match3::LevelRound round;
};

TEST_F(AnalyticsEvents, CommonKeysComeInOrderAndThePlayersOnlyWithAPlayer) {
    const std::string device =
        "date stamp device_name device_type device_model server_date server_stamp ad_id platform country city sex age "
        "lang os_type os_name system_memory_size graphics_memory_size resolution orient connection online_status "
        "volume client_version used_memory gpu_name gpu_api cpu_type cpu_count max_texture_size shader_level "
        "attribution campaign adset cheater";
    const std::string ofPlayer =
        " asset_variant library ref platform_id social_id mobile_id level session_id register_date register_stamp "
        "payments_amount payments_count level_id level_name quest_id quest lives soft hard boost_spinner boost_bomb "
        "boost_rocket boost_shovel boost_saber boost_anchor boost_mortar battlepass_level battlepass_id bpw_level "
        "bpw_id";
    // Builds a new event at each call, so that the second call notices that the player has gone.
    const auto keys = [] { return KeysOf(SessionEvent(SessionEvent::SessionType::Start).Context()); };

    EXPECT_EQ(keys(), device + ofPlayer + " table type") << "while the player is still loading";
    player.reset();
    EXPECT_EQ(keys(), device + " table type");
}

TEST_F(AnalyticsEvents, CommonKeysTellThePlayersState) {
    LoadPlayer();
    PlayerData& record = player->GetData();
    record.money.currencyCounts = {{CurrencyType::Crystal, 9}};
    // The list has two entries and ends in 2, so quest_id and quest both come out as 2.
    record.quests.completedQuests = {4, 2};
    record.registerStamp = 1'700'000'000'123;
    // Columns and types have different names: ColorBomb fills boost_spinner and Line fills
    // boost_rocket. Bomb has no entry, so boost_bomb must be 0, just as soft is 0 without an entry
    // for coins.
    record.boosts = {{BoostType::ColorBomb, 3}, {BoostType::Line, 1}};
    // The cast to a reference throws std::bad_cast if the current level is of another kind, which
    // ends the test here.
    const auto& level = dynamic_cast<const IM3LevelLibItem&>(*player->Level().CurrentLevelLibItem());

    const Json context = StartAttackIslandLevelEvent().Context();

    const Json expected{{"soft", 0},
                        {"hard", 9},
                        {"quest_id", 2},
                        {"quest", 2},
                        {"register_stamp", 1'700'000'000'123},
                        {"boost_spinner", 3},
                        {"boost_rocket", 1},
                        {"boost_bomb", 0},
                        {"level_id", level.id},
                        {"level_name", level.file},
                        {"orient", "portrait"},
                        {"online_status", "offline"},
                        {"used_memory", 250 << 20}};
    for (const auto& [key, value] : expected.items())
        EXPECT_EQ(context.at(key), value) << key;
}

TEST_F(AnalyticsEvents, EachWritesItsOwnColumns) {
    Drop drop;
    drop.AddMoney(CurrencyType::Coin, 100);
    // The unlimited boost must not add to boost_bomb_update, which stays at the 2 given by the
    // loop below.
    drop.AddUnlimitedBoost(BoostType::Bomb, 30);
    // Each type gets as many boosts as its own enum value, so a column fed from the wrong type
    // shows a wrong number.
    for (int type = 1; type <= static_cast<int>(BoostType::ExtraTurns); ++type)
        drop.AddBoost(static_cast<BoostType>(type), type);
    // The price counts against the player: 20 crystals become hard_update=-20, while the 100 coins
    // of the drop become soft_update=100.
    const UpdateData update(drop, Price(CurrencyType::Crystal, 20));
    const std::string start = " boost_spinner_update=3 boost_rocket_update=1 boost_bomb_update=2";
    const std::string inGame =
        " boost_shovel_update=4 boost_saber_update=5 boost_anchor_update=6 boost_mortar_update=8";
    const std::string all = " hard_update=-20 soft_update=100" + start + inGame;

    // Storing an event as an AnalyticsEvent copies its base part alone, so everything that
    // Context() writes must already be held there. An update made from a plain list of boosts
    // counts them as spent: two Line boosts give boost_rocket_update=-2.
    const std::pair<AnalyticsEvent, std::string> cases[] = {
        {RewardLevelEvent(update), "meta type=reward" + all + " life_update=0 place=reward_level"},
        {RewardTreasureSearchLevelEvent(update),
         "meta type=treasure_search" + all + " life_update=0 status=claim_reward"},
        {ChapterCompleteEvent(update), "meta type=reward place=chapter_complete" + all},
        {BoostBuyStartLevelEvent(update), "meta type=boost_buy place=start_level hard_update=-20" + start},
        {BoostBuyInsideLevelEvent(update), "meta type=boost_buy place=inside_level hard_update=-20" + inGame},
        {BoostBuyStartLevelEvent(UpdateData(std::vector{BoostType::Line, BoostType::Line})),
         "meta type=boost_buy place=start_level hard_update=0 boost_spinner_update=0 boost_rocket_update=-2 "
         "boost_bomb_update=0"},
        {MetaBankBuyEvent(update, MetaBankBuyEvent::BankPlaceType::FailLevel, 3),
         "meta type=bank_buy place=bank_fail_level bank_id=3 hard_update=-20" + start + inGame},
        {ShowOfferBankEvent(OfferBankEvent::OfferPlaceType::Auto, 3, 2),
         "meta type=bank_available place=auto bank_id=3 bank_id_type=2"},
        {ProfileWindowSwitchModeEvent(ProfileWindowSwitchModeEvent::ModePlace::Sound, true),
         "meta type=profile_window status=on place=sound"},
        {TutorialEvent(TutorialEvent::TutorialStatus::Complete, 12), "tutorial type=tutorial status=complete step=12"},
        {NotificationEvent(NotificationEvent::NotificationType::StartTimer, 4),
         "notifications type=start_timer id=4 target_stamp=1800000000000"},
    };
    for (const auto& [event, expected] : cases)
        EXPECT_EQ(OwnFields(event), "table=" + expected);
}

TEST_F(AnalyticsEvents, ALostLevelReportsItsTurnsAndGoals) {
    LoadPlayer();
    RunningLevel running;
    auto& turns = *running.round.FindMech<match3::TurnMech>();
    // Of the 20 turns, 5 more are added and 1 is spent, so 20 + 5 - 1 gives turns_left=24, while
    // turns_max stays at 20.
    turns.AddExtraAvailableTurns(5);
    turns.SpendTurn();
    match3::Goal& goal = running.round.FindMech<match3::GoalMech>()->roundGoals.at(0);
    goal.providerMechId = match3::MechId::BOX;
    // Half of the goal: 4 / 8 is the 0.5 expected in cond_array.
    goal.progress = match3::M3CountRelation(8, 4);

    const FailedLevelEvent failed{LevelLibItem{}};

    EXPECT_THAT(OwnFields(failed),
                HasSubstr("table=levels type=level status=failed turns_done=1 turns_left=24 "
                          "turns_bought=5 turns_max=20 reshuffles=0 boost_status=1 attempt=1 cond_array="));
    // cond_array has 19 places. The BOX goal fills the first, and the places without a goal in
    // this round hold -1000.
    std::vector<double> ratios(19, -1000);
    ratios[0] = 0.5;
    EXPECT_EQ(failed.Context()["cond_array"], Json(ratios));

    // With the counter off, the turns done, left and bought all read 0 in spite of the steps
    // above, but turns_max keeps its 20.
    turns.DisableCounter();
    EXPECT_EQ(OwnFields(BankBuyEvent(LevelTimeLibItem{}, 6, LevelEvent::PlaceType::FailLevel)),
              "table=levels type=timer status=bank_buy turns_done=0 turns_left=0 turns_bought=0 turns_max=20 "
              "reshuffles=0 attempt=1 bank_id=6 place=fail_level");
}

TEST_F(AnalyticsEvents, LevelEventsNeedABoardLevelButNoRound) {
    LevelLibItem opponentLevel;
    // The hardness decides the type column: Pvp gives type=pvp, where a default LevelLibItem gives
    // type=level.
    opponentLevel.hardness = EServerLevelHardness::Pvp;

    EXPECT_EQ(OwnFields(StartLevelEvent(opponentLevel)),
              "table=levels type=pvp status=start turns_done=0 turns_left=0 turns_bought=0 turns_max=0 reshuffles=0 "
              "boost_status=0 attempt=0");
    // Without a round there are no goals to measure, so all 19 places hold -1000.
    EXPECT_EQ(CompleteLevelEvent(opponentLevel).Context()["cond_array"], Json(std::vector<double>(19, -1000)));
    // An item that is no board level is refused by the constructor, before there is any context to
    // read.
    EXPECT_THROW(StartLevelEvent{LevelMetaLibItem{}}, std::invalid_argument);
}

TEST_F(AnalyticsEvents, APaymentSurvivesAnyReceipt) {
    BankLibItem pack;
    pack.id = 3;
    pack.type = BankType::Bundle;
    // 0.125 is exact in binary and lies midway between 0.12 and 0.13; the net column shows 0.12.
    // The float 4.99 is not exact, so gross also depends on being rounded to two decimals.
    pack.price = 0.125f;
    pack.usdPrice = 4.99f;
    pack.identificator = "chest";
    // The default subtype leaves the subtype column out; a named one adds it at the very end.
    const auto payment = [&](const std::string& receipt, PaymentEvent::Subtype subtype = {}) {
        const Product product{.receipt = {.text = receipt}, .transactionId = "T1"};
        return OwnFields(PaymentEvent(PaymentPlace::LivesWindow, product, pack, "token", subtype));
    };
    // A receipt is JSON nested as text: its Payload is a string that holds an object, whose json
    // field is again a string that holds the purchase data.
    const auto receiptOf = [](const std::string& purchaseData) {
        return Json{{"Payload", Json{{"json", purchaseData}, {"signature", "secret"}}.dump()}}.dump();
    };

    EXPECT_EQ(payment(""),
              "table=payments type=meta place=lives_window duration_left=0 bank_id=3 bank_id_type=2 net=0.12 "
              "gross=4.99 product_id=chest transaction_id=T1 purchase_token=token purchase_id=0");
    EXPECT_THAT(payment("", PaymentEvent::Subtype::Manual), EndsWith(" subtype=manual"));
    EXPECT_THAT(payment(receiptOf(R"({"orderId": "O9"})")), HasSubstr("transaction_id=O9"));
    // Cut text, a missing orderId and an orderId that is no string each fall back to the product's
    // own T1, and none of them logs an error.
    for (const char* badData : {"{cut", "{}", R"({"orderId": 5})"})
        EXPECT_THAT(payment(receiptOf(badData)), HasSubstr("transaction_id=T1")) << badData;
    EXPECT_THAT(errors.Take(), IsEmpty());

    // A Payload that is not JSON falls back to T1 as well, but is logged. The message gives the
    // receipt's length, here 20 characters, and not its text.
    EXPECT_THAT(payment(R"({"Payload":"secret"})"), HasSubstr("transaction_id=T1"));
    EXPECT_THAT(errors.Take(), ElementsAre("Could not parse receipt: 20"));
}

} // namespace
} // namespace tallowby::game
