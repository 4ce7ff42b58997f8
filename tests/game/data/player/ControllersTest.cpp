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
    void Pass(double seconds) {
        clock.Advance(seconds);
        RunFrames(6);
    }

    static QuestController& Quests() { return ThePlayer().Quest(); }
    static void Complete(int questId) { Quests().AddCompletedQuest(QuestLibrary::Instance().GetItem(questId)); }
    static int GradeOf(int decorId) {
        const auto decor = DecorLibrary::Instance().GetItem(decorId);
        const auto* entry = ThePlayer().Decor().GetDecor(decor->location, *decor);
        return entry ? entry->grade : 0;
    }
};

TEST_F(ControllersTest, ALifeSpentFromFullReturnsOnePeriodLater) {
    Start();
    LivesController& lives = ThePlayer().Lives();
    lives.ChangeData(-1);
    Pass(300);
    lives.ChangeData(-1);
    Pass(299);
    EXPECT_EQ(lives.Count(), 3);
    EXPECT_EQ(lives.TimeToNextLife(), 1);
    Pass(1);
    EXPECT_EQ(lives.Count(), 4);
    EXPECT_EQ(lives.TimeToNextLife(), 600);
    EXPECT_THAT(hosts.progress, ElementsAre("lives -1", "lives -1", "lives +1"));
}

TEST_F(ControllersTest, LivesMissedWhileAwayReturnOneByOne) {
    Start();
    ThePlayer().Lives().ChangeData(-99);
    Quit();
    clock.Advance(3.5 * 600);
    Start();
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        RunFrames(5);
        counts.push_back(ThePlayer().Lives().Count());
    }
    EXPECT_THAT(counts, ElementsAre(1, 2, 3, 3));
}

TEST_F(ControllersTest, LevelsRunThroughTheirBonusLevelsToTheCap) {
    Start();
    LevelController& level = ThePlayer().Level();
    EXPECT_THAT([&] { level.FinishStandardLevel(true); }, ThrowsText("invalid state!"));
    level.StartCurrentLevelRound();
    EXPECT_THAT([&] { level.StartCurrentLevelRound(); }, ThrowsText("invalid state!"));
    level.FinishStandardLevel(false);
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
    EXPECT_THAT(path, ElementsAre("0:12", "1:1", "2:1", "0:13", "none"));

    level.SetCurrentLevelOrderForDebug(-7);
    Start();
    EXPECT_FALSE(ThePlayer().Level().CurrentLevelLibItem());
}

TEST_F(ControllersTest, CountsStayWithinTheirBounds) {
    Start();
    MoneyController& money = ThePlayer().Money();
    money.ChangeData(CurrencyType::Coin, -150);
    EXPECT_EQ(CoinCount(), 0);
    EXPECT_EQ(money.GetPreviousCount(CurrencyType::Coin), 100);
    EXPECT_FALSE(money.HasEnough(CurrencyType::Coin, 1));
    money.ChangeData(CurrencyType::Coin, INT_MAX);
    money.ChangeData(CurrencyType::Coin, 5);
    EXPECT_EQ(CoinCount(), INT_MAX);

    ThePlayer().Boosts().ChangeData(BoostType::Saber, -1);
    EXPECT_EQ(ThePlayer().Boosts().GetCount(BoostType::Saber), 0);

    ThePlayer().Tutorial().CloseStep(4);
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
    grant(1);
    EXPECT_EQ(boosts.GetUnlimitedTimeLeft(BoostType::Bomb), 200);
    grant(5);
    EXPECT_EQ(boosts.GetUnlimitedTimeLeft(BoostType::Bomb), 300);
    Pass(298);
    EXPECT_TRUE(boosts.IsBoostUnlimited(BoostType::Bomb));
    RunSeconds(3.5);
    EXPECT_FALSE(boosts.IsBoostUnlimited(BoostType::Bomb));
}

TEST_F(ControllersTest, DecorEntriesStayPutAndRefuseImpossibleGrades) {
    Start();
    DecorController& decors = ThePlayer().Decor();
    const auto hut = DecorLibrary::Instance().GetItem(1);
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
    EXPECT_THAT(IdsOf(Quests().ActiveQuests()), ElementsAre(1, 2, 4));
    Complete(1);
    EXPECT_THAT(IdsOf(Quests().ActiveQuests()), ElementsAre(2, 3, 4));
    EXPECT_EQ(CoinCount(), 91);
    EXPECT_THAT([] { Complete(1); }, ThrowsText("Quest id 1 is not in current quests collection"));
    EXPECT_THAT([] { Quests().SetChapterPetAnimationShown(10); }, ThrowsText("there is no quest chapter with id 10"));
    EXPECT_EQ(GradeOf(3), 0);

    for (const int id : {2, 3, 4, 5})
        Complete(id);
    EXPECT_EQ(CoinCount(), 1055);
    EXPECT_TRUE(Quests().LastCompletionData().isChapterComplete);
    EXPECT_EQ(Quests().LastCompletionData().questsDoneCount, 4);
    EXPECT_EQ(Quests().LastCompletionData().chapter->id, 10);
    EXPECT_EQ(hosts.progress.back(), "chapter");
    EXPECT_THAT(IdsOf(Quests().ActiveQuests()), ElementsAre(6));
    EXPECT_EQ(GradeOf(3), 1);

    Complete(6);
    Complete(7);
    Start();
    EXPECT_TRUE(Quests().IsOnCap());
    EXPECT_EQ(Quests().CurrentChapterQuestsDoneCount(), 2);
}

TEST_F(ControllersTest, QuestsSurviveAChangedLibrary) {
    Start();
    for (const int id : {1, 2, 3, 4, 5})
        Complete(id);

    library["questChapter"][0]["id"] = 30;
    library["questChapter"][0]["quest"] = {6, 7, 99};
    library["quest"][5]["requirements"] = {99};
    library["decor"].push_back({{"id", 4}, {"location", 2}});
    ++fakeDevice->facts.versionCode;
    Ship();
    Start();
    EXPECT_EQ(Quests().CurrentChapter()->id, 30);
    EXPECT_THAT(IdsOf(Quests().ActiveQuests()), ElementsAre(6));
    EXPECT_EQ(GradeOf(4), 1);
}

TEST_F(ControllersTest, ADeveloperCanJumpToAQuestEvenAcrossARequirementCycle) {
    library["quest"][5]["requirements"] = {7};
    Start();
    Quests().FillCompletedQuestList(*QuestLibrary::Instance().GetItem(7));
    Start();
    EXPECT_THAT(IdsOf(Quests().ActiveQuests()), ElementsAre(7));
    EXPECT_TRUE(Quests().IsChapterCompleted(10));
    EXPECT_THAT((std::array{GradeOf(1), GradeOf(2), GradeOf(3)}), ElementsAre(4, 3, 2));
}

} // namespace

} // namespace tallowby::test
