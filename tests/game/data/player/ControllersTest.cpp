/*
 * Runs the player's controllers on a fake clock and checks what they leave in the record: lives,
 * levels, money, boosts, decor and quests. Start loads the record and Record gives direct access
 * to it, so a test can plant a stored value and watch a controller deal with it. Most time passes
 * in jumps followed by a few frames, in which the controllers notice the change. A second Start in
 * a test checks what survives loading.
 */
#include "game/data/GameDataTest.h"
#include "game/data/library/DecorLibrary.h"
#include "game/data/library/Drop.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/DecorController.h"
#include "game/data/player/DropController.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/QuestController.h"
#include "game/data/player/TutorialController.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::ElementsAre;

class ControllersTest : public GameDataTest {
protected:
    // The frames come after the jump because a life that has fallen due is paid while frames run,
    // not by the clock itself.
    void Pass(double seconds) {
        clock.Advance(seconds);
        RunFrames(6);
    }
    /// Sets the device's clock, which is the game clock offline, to this second.
    void SetClock(std::int64_t seconds) {
        // utcAtStart is the UTC time at the clock's zero, so the seconds already run are taken
        // off. With 100 seconds on the clock, a target of 1000 stores 900,000 milliseconds.
        clock.utcAtStart = seconds * 1000 - static_cast<std::int64_t>(clock.Seconds() * 1000);
    }

    static QuestController& Quests() { return ThePlayer().Quest(); }
    static void Complete(int questId) { Quests().AddCompletedQuest(QuestLibrary::Instance().GetItem(questId)); }
    static int GradeOf(int decorId) {
        const auto decor = DecorLibrary::Instance().GetItem(decorId);
        const auto* entry = ThePlayer().Decor().GetDecor(decor->location, *decor);
        // A decor without an entry in the record counts as grade 0.
        return entry ? entry->grade : 0;
    }
};

TEST_F(ControllersTest, ALifeSpentFromFullReturnsOnePeriodLater) {
    Start();
    LivesController& lives = ThePlayer().Lives();
    lives.ChangeData(-1);
    Pass(300);
    // The second spend must not restart the period that the first one began. The stamp stays at
    // the first spend, so 299 seconds later one second is left, and the whole 600 begin anew only
    // once a life is paid.
    lives.ChangeData(-1);
    Pass(299);
    EXPECT_EQ(lives.Count(), 3);
    EXPECT_EQ(lives.TimeToNextLife(), 1);
    Pass(1);
    EXPECT_EQ(lives.Count(), 4);
    EXPECT_EQ(lives.TimeToNextLife(), 600);
    EXPECT_THAT(hosts.progress, ElementsAre("lives -1", "lives -1", "lives +1"));
}

TEST_F(ControllersTest, TheNextLifeIsNeverMoreThanOnePeriodAway) {
    Start();
    LivesController& lives = ThePlayer().Lives();
    LivesData& stored = Record().lives;
    constexpr std::int64_t NOW = 1'800'000'000;
    constexpr std::int64_t PAST_2038 = 2'147'484'000; // 2038-01-19 03:20 UTC, past the end of 32 bits.
    constexpr std::int64_t IN_2040 = 2'208'988'800;
    // The expected wait is 600 less the age of the stamp, held between 0 and 600. An age of 100
    // gives 500, an age of 1100 gives 0, and a stamp ahead of the clock counts as made now and
    // gives 600. The extreme stamps would overflow a plain subtraction or addition.
    const struct {
        const char* what;
        std::int64_t now;
        std::int64_t stamp;
        int wait;
    } cases[] = {
        {"a day ahead", NOW, NOW + 86'400, 600},
        {"a second ahead", NOW, NOW + 1, 600},
        {"as far ahead as a stamp goes", NOW, INT64_MAX, 600},
        {"part of a period ago", NOW, NOW - 100, 500},
        {"a period ago", NOW, NOW - 600, 0},
        {"long before anything", NOW, INT64_MIN, 0},
        {"due before the end of 32 bits, looked at after it", PAST_2038, 2'147'482'900, 0},
        {"in 2040", IN_2040, IN_2040 - 300, 300},
        {"in 2040, a day ahead", IN_2040, IN_2040 + 86'400, 600},
    };
    for (const auto& [what, now, stamp, wait] : cases) {
        SCOPED_TRACE(what);
        SetClock(now);
        // With 4 of 5 lives just one can be paid, so a case can't run on into a second life.
        stored.count = 4;
        stored.lastAutoIncrementStamp = stamp;
        EXPECT_EQ(lives.TimeToNextLife(), wait);
        RunFrames(6);
        if (wait == 0) {
            EXPECT_EQ(lives.Count(), 5);
            // The stamp moves on by one period and not to the present, so time beyond that period
            // still counts. For the stamp 2,147,482,900 it becomes 2,147,483,500 although the
            // clock shows 2,147,484,000.
            EXPECT_EQ(stored.lastAutoIncrementStamp, stamp + 600);
            continue;
        }
        // The stored stamp is never left ahead of the clock, and moving the clock pays no life.
        EXPECT_EQ(stored.lastAutoIncrementStamp, std::min(stamp, now));
        // One second short of the wait pays nothing, which shows that the wait told above is the
        // one really kept.
        Pass(wait - 1);
        EXPECT_EQ(lives.Count(), 4);
        EXPECT_EQ(lives.TimeToNextLife(), 1);
        Pass(1);
        EXPECT_EQ(lives.Count(), 5);
        EXPECT_EQ(stored.lastAutoIncrementStamp, std::min(stamp, now) + 600);
    }
}

TEST_F(ControllersTest, ALifeSpentBeforeTheClockWentBackReturnsOnePeriodAfter) {
    Start();
    LivesController& lives = ThePlayer().Lives();
    lives.ChangeData(-1);
    Pass(100);
    // Two days back, in milliseconds, which leaves the stamp of the first spend far ahead of the
    // clock.
    clock.utcAtStart -= 2 * 86'400'000;
    EXPECT_EQ(lives.TimeToNextLife(), 600);
    // No frame runs between this spend and the check of the stamp, so it is the spend itself that
    // pulls the stamp back to now. Left two days ahead, it would hold back both lives.
    lives.ChangeData(-1);
    const std::int64_t now = clock.UtcMilliseconds() / 1000;
    EXPECT_EQ(Record().lives.lastAutoIncrementStamp, now) << "as stored by the spend";
    Pass(600);
    EXPECT_EQ(lives.Count(), 4);
    Pass(600);
    EXPECT_EQ(lives.Count(), 5);
    EXPECT_THAT(hosts.progress, ElementsAre("lives -1", "lives -1", "lives +1", "lives +1"));
}

TEST_F(ControllersTest, LivesMissedWhileAwayReturnOneByOne) {
    Start();
    // Spending more than there is stops at 0, which the first count of 1 below depends on.
    ThePlayer().Lives().ChangeData(-99);
    Quit();
    // Three whole periods are owed and half of another is not.
    clock.Advance(3.5 * 600);
    Start();
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        // Five frames pay one life at most, so the counts climb 1, 2, 3 and then stay, since the
        // half period is not yet due.
        RunFrames(5);
        counts.push_back(ThePlayer().Lives().Count());
    }
    EXPECT_THAT(counts, ElementsAre(1, 2, 3, 3));
}

TEST_F(ControllersTest, LevelsRunThroughTheirBonusLevelsToTheCap) {
    Start();
    LevelController& level = ThePlayer().Level();
    // A round has to be started before it is finished and can't be started twice.
    EXPECT_THAT([&] { level.FinishStandardLevel(true); }, ThrowsText("invalid state!"));
    level.StartCurrentLevelRound();
    EXPECT_THAT([&] { level.StartCurrentLevelRound(); }, ThrowsText("invalid state!"));
    level.FinishStandardLevel(false);
    // A lost round keeps the level and raises the attempt number. Moving on to another level sets
    // it back to 1, as the loop below checks.
    EXPECT_EQ(level.CurrentAttemptNum(), 2);

    std::vector<std::string> path;
    const auto subscription = level.currentLevelChangedEvent.Subscribe([&] {
        const auto& item = level.CurrentLevelLibItem();
        path.push_back(item ? fmt::format("{}:{}", static_cast<int>(item->LibType()), item->id) : "none");
    });
    while (!level.IsOnCap()) {
        level.StartCurrentLevelRound();
        level.FinishTimeLevel(false, true);
        EXPECT_EQ(level.CurrentAttemptNum(), 1);
    }
    // Each entry is the library type and the id. Level 12 is followed by one bonus level of each
    // of two types, then level 13, and the end of the levels is told as a change to no level.
    EXPECT_THAT(path, ElementsAre("0:12", "1:1", "2:1", "0:13", "none"));

    // No level has this order, and loading such a record must give no current level instead of
    // failing.
    level.SetCurrentLevelOrderForDebug(-7);
    Start();
    EXPECT_FALSE(ThePlayer().Level().CurrentLevelLibItem());
}

TEST_F(ControllersTest, CountsStayWithinTheirBounds) {
    Start();
    MoneyController& money = ThePlayer().Money();
    // Taking 150 from 100 stops at 0, while the previous count keeps the 100 from before the
    // change.
    money.ChangeData(CurrencyType::Coin, -150);
    EXPECT_EQ(CoinCount(), 0);
    EXPECT_EQ(money.GetPreviousCount(CurrencyType::Coin), 100);
    EXPECT_FALSE(money.HasEnough(CurrencyType::Coin, 1));
    money.ChangeData(CurrencyType::Coin, INT_MAX);
    // The count already stands at INT_MAX, where adding 5 would overflow an int, so it has to stay
    // there.
    money.ChangeData(CurrencyType::Coin, 5);
    EXPECT_EQ(CoinCount(), INT_MAX);

    ThePlayer().Boosts().ChangeData(BoostType::Saber, -1);
    EXPECT_EQ(ThePlayer().Boosts().GetCount(BoostType::Saber), 0);

    ThePlayer().Tutorial().CloseStep(4);
    // Closing a step twice must store its id once.
    ThePlayer().Tutorial().CloseStep(4);
    EXPECT_THAT(Record().tutorial.closedStepIds, ElementsAre(4));
}

TEST_F(ControllersTest, AnUnlimitedPeriodIsNeitherAddedToNorCutShort) {
    Start();
    BoostsController& boosts = ThePlayer().Boosts();
    const auto grant = [](int minutes) {
        Drop drop;
        drop.AddUnlimitedBoost(BoostType::Bomb, minutes);
        ThePlayer().Drop().ApplyDrop(drop);
    };
    grant(5);
    Pass(100);
    // The later of the two ends wins. One minute is less than the 200 seconds left and changes
    // nothing, while five minutes replace them and give 300, not 500.
    grant(1);
    EXPECT_EQ(boosts.GetUnlimitedTimeLeft(BoostType::Bomb), 200);
    grant(5);
    EXPECT_EQ(boosts.GetUnlimitedTimeLeft(BoostType::Bomb), 300);
    Pass(298);
    EXPECT_TRUE(boosts.IsBoostUnlimited(BoostType::Bomb));
    RunSeconds(3.5);
    EXPECT_FALSE(boosts.IsBoostUnlimited(BoostType::Bomb));
}

TEST_F(ControllersTest, AnUnlimitedPeriodCountsAcrossTheEndOf32Bits) {
    Start();
    SetClock(2'147'483'600);
    BoostsController& boosts = ThePlayer().Boosts();
    // The end, 2,147,483,900, lies past the largest signed 32-bit number, 2,147,483,647, and the
    // clock itself crosses that number during the first Pass below.
    boosts.ChangeUnlimitedData(BoostType::Bomb, 300);
    EXPECT_EQ(boosts.GetBoostItem(BoostType::Bomb)->endTimestamp, 2'147'483'900);
    Pass(100);
    EXPECT_EQ(boosts.GetUnlimitedTimeLeft(BoostType::Bomb), 200);
    Pass(199);
    EXPECT_EQ(boosts.GetUnlimitedTimeLeft(BoostType::Bomb), 1);
    RunSeconds(2.5);
    EXPECT_FALSE(boosts.IsBoostUnlimited(BoostType::Bomb));
}

TEST_F(ControllersTest, DecorEntriesStayPutAndRefuseImpossibleGrades) {
    Start();
    DecorController& decors = ThePlayer().Decor();
    const auto hut = DecorLibrary::Instance().GetItem(1);
    // This pointer is held while 98 more locations are added and the player is given its record
    // again. Storage that moves its entries when it grows would leave it dangling, and the grade
    // of 4 set afterwards must be visible through it.
    const auto* entry = decors.GetDecor(1, *hut);
    for (int location = 2; location < 100; ++location)
        decors.SetGrade(location, *hut, 2);
    decors.SetGrade(1, *hut, 4);
    ThePlayer().SetData(Record());
    EXPECT_EQ(entry, decors.GetDecor(1, *hut));
    EXPECT_EQ(entry->grade, 4);

    EXPECT_THAT([&] { decors.SetGrade(1, *hut, 5); }, ThrowsText("Maximum grade for decor id 1 is 4"));
    EXPECT_THAT([&] { decors.SetLocationVisited(0); }, ThrowsText("SetLocationVisited: location id 0 wasn't found"));
}

TEST_F(ControllersTest, QuestsOpenByRequirementAndTheLastOneOpensTheNextIsland) {
    Start();
    // Quest 3 waits for quest 1. Completing quest 1 opens it and takes 9 of the 100 coins.
    EXPECT_THAT(IdsOf(Quests().ActiveQuests()), ElementsAre(1, 2, 4));
    Complete(1);
    EXPECT_THAT(IdsOf(Quests().ActiveQuests()), ElementsAre(2, 3, 4));
    EXPECT_EQ(CoinCount(), 91);
    // A quest can be completed only while it is active, so a repeat throws and can't charge or
    // reward twice.
    EXPECT_THAT([] { Complete(1); }, ThrowsText("Quest id 1 is not in current quests collection"));
    EXPECT_THAT([] { Quests().SetChapterPetAnimationShown(10); }, ThrowsText("there is no quest chapter with id 10"));
    EXPECT_EQ(GradeOf(3), 0);

    for (const int id : {2, 3, 4, 5})
        Complete(id);
    EXPECT_EQ(CoinCount(), 1055);
    EXPECT_TRUE(Quests().LastCompletionData().isChapterComplete);
    // The count is 4 on the fifth completion, so it tells the quests done before this one.
    EXPECT_EQ(Quests().LastCompletionData().questsDoneCount, 4);
    EXPECT_EQ(Quests().LastCompletionData().chapter->id, 10);
    EXPECT_EQ(hosts.progress.back(), "chapter");
    EXPECT_THAT(IdsOf(Quests().ActiveQuests()), ElementsAre(6));
    // Decor 3 had no grade until the next chapter opened, which gives it the first one.
    EXPECT_EQ(GradeOf(3), 1);

    Complete(6);
    Complete(7);
    Start();
    EXPECT_TRUE(Quests().IsOnCap());
    // On the cap the last chapter remains the current one, with both its quests done.
    EXPECT_EQ(Quests().CurrentChapterQuestsDoneCount(), 2);
}

TEST_F(ControllersTest, QuestsSurviveAChangedLibrary) {
    Start();
    for (const int id : {1, 2, 3, 4, 5})
        Complete(id);

    library["questChapter"][0]["id"] = 30;
    // Quest 6 is still offered though it now requires 99, which is not among the completed quests
    // 1 to 5. A stored record must not get stuck on a library that has changed under it.
    library["questChapter"][0]["quest"] = {6, 7, 99};
    library["quest"][5]["requirements"] = {99};
    // A decor added to location 2 after the record was made gets its first grade on the next
    // start.
    library["decor"].push_back({{"id", 4}, {"location", 2}});
    ++fakeDevice->facts.versionCode;
    Ship();
    Start();
    EXPECT_EQ(Quests().CurrentChapter()->id, 30);
    EXPECT_THAT(IdsOf(Quests().ActiveQuests()), ElementsAre(6));
    EXPECT_EQ(GradeOf(4), 1);
}

TEST_F(ControllersTest, ADeveloperCanJumpToAQuestEvenAcrossARequirementCycle) {
    // Quests 6 and 7 now wait for each other, so a walk along the requirements that did not
    // remember where it had been would never end.
    library["quest"][5]["requirements"] = {7};
    Start();
    Quests().FillCompletedQuestList(*QuestLibrary::Instance().GetItem(7));
    Start();
    EXPECT_THAT(IdsOf(Quests().ActiveQuests()), ElementsAre(7));
    EXPECT_TRUE(Quests().IsChapterCompleted(10));
    // The jump also brings the decor up to what the skipped quests would have left.
    EXPECT_THAT((std::array{GradeOf(1), GradeOf(2), GradeOf(3)}), ElementsAre(4, 3, 2));
}

} // namespace

} // namespace tallowby::test
