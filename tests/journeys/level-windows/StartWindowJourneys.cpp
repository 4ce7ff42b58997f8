/*
 * Opens the windows that stand before a level, in their usual, hard, opponent, time and meta
 * forms, and checks the boosters, the prices and the callbacks behind their buttons. The fixture
 * builds levels from the library's first one and reads the booster states from whichever window is
 * on top, so a start window has to be there when they are read. Stock and unlimited time are
 * changed both before and after opening, since an open window has to follow them.
 */
#include <set>

#include "game/data/library/MarketLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/level/windows/blocks/LevelWindowStartBoostsBlock.h"
#include "game/level/windows/start/StartMetaLevelWindow.h"
#include "journeys/WindowJourney.h"
#include "match3/rules/Replay.h"

namespace tallowby::test {
namespace {

using namespace game;
using enum LevelWindowStartBoostItem::StateType;
using States = std::vector<LevelWindowStartBoostItem::StateType>;

class StartWindows : public WindowJourney {
protected:
    // Works on a copy of the library's item, because setting the hardness on the shared one would
    // carry over to whatever else reads that level.
    static LibPtr<LevelLibItem> LevelOf(EServerLevelHardness hardness) {
        const auto level = std::make_shared<LevelLibItem>(*LevelLibrary::Instance().GetItemByOrder(1));
        level->hardness = hardness;
        return level;
    }
    static void OpenUsual(bool debugMode = false, ReplayPtr replay = {}) {
        Windows().OpenStartM3LevelWindow(LevelLibrary::Instance().GetItemByOrder(1), debugMode, std::move(replay));
    }
    // The states come in the order of the window's children, which the tests match to Boost1,
    // Boost2 and Boost3: line, bomb and colour bomb.
    static States BoostStates() {
        States states;
        for (const auto& item : Windows().TopWindow()->GetNode().GetAllInChildren<LevelWindowStartBoostItem>())
            states.push_back(item->State());
        return states;
    }
};

TEST_F(StartWindows, ChosenBoostersAreSpentAndAnUnlimitedOneIsFree) {
    Player().Level().FinishStandardLevel(false);
    for (const BoostType type : {BoostType::Line, BoostType::Bomb, BoostType::ColorBomb})
        SetStock(type, 3);
    Player().Boosts().ChangeUnlimitedData(BoostType::ColorBomb, 1800);
    OpenUsual();
    // A booster that is already unlimited when the window opens starts out chosen, while those
    // with a plain stock wait for a press.
    EXPECT_EQ(BoostStates(), (States{NotSelected, NotSelected, SelectedInfinity}));
    ASSERT_TRUE(Press("StartLevelWindow/Boost1"));
    Picture("window-start-level");
    EXPECT_NE(TextOf("StartLevelWindow/Goal1/Count"), "");
    ASSERT_TRUE(Press("StartLevelWindow/Boost2"));
    ASSERT_TRUE(Press("StartLevelWindow/Boost3"));
    // The press on the third booster changed nothing: an unlimited one stays chosen.
    EXPECT_EQ(BoostStates(), (States{Selected, Selected, SelectedInfinity}));

    ASSERT_TRUE(Press("StartLevelWindow/PlayButton"));
    ASSERT_TRUE(WaitForBoard());
    EXPECT_EQ(Stock(BoostType::Line), 2);
    EXPECT_EQ(Stock(BoostType::Bomb), 2);
    // The colour bomb was used too, yet its stock stays at 3 because its unlimited time was
    // running; the other two went from 3 to 2.
    EXPECT_EQ(Stock(BoostType::ColorBomb), 3);
}

TEST_F(StartWindows, BoostersFollowTheStockUnlessLockedOrInADeveloperMode) {
    SetStock(BoostType::Line, 1);
    SetStock(BoostType::Bomb, 0);
    SetStock(BoostType::ColorBomb, 2);
    // One second is short enough to run out while the window is still open.
    Player().Boosts().ChangeUnlimitedData(BoostType::ColorBomb, 1);
    OpenUsual();
    ASSERT_TRUE(Press("StartLevelWindow/Boost1"));
    EXPECT_EQ(BoostStates(), (States{Selected, NeedBuy, SelectedInfinity}));
    SetStock(BoostType::Line, 0);
    Player().Boosts().ChangeUnlimitedData(BoostType::Bomb, 3725);
    EXPECT_EQ(TextOf("StartLevelWindow/Boost2/Timer"), "02:05");
    // Three changes meet here. The chosen line lost its stock and has to be bought, the bomb
    // became unlimited but is not chosen by itself, and the colour bomb's second ran out, so it
    // falls back to its stock of 2 and stays chosen.
    EXPECT_TRUE(RunUntil([] { return BoostStates() == States{NeedBuy, Infinity, Selected}; }, 3));
    TapOutside();
    ASSERT_EQ(TopWindow(), "");

    Player().GetData().level.currentLevelOrder = 1;
    OpenUsual();
    SetStock(BoostType::Line, 4);
    // The lock goes before the stock: four lines added under the open window do not free the
    // booster.
    EXPECT_EQ(BoostStates(), (States{Locked, Locked, Locked}));
    Picture("window-start-level-locked");
    TapOutside();

    // The player is still at level 1, where the boosters were locked a moment ago, so it is the
    // debug mode that opens them. Their count is then a fixed 99, whatever the stock.
    OpenUsual(true);
    SetStock(BoostType::Line, 0);
    EXPECT_EQ(BoostStates(), (States{NotSelected, NotSelected, NotSelected}));
    EXPECT_EQ(TextOf("StartLevelWindow/Boost1/Count"), "99");
    TapOutside();

    const auto replay = std::make_shared<match3::Replay>();
    replay->startBoosts = {match3::StartBoostType::Bomb};
    OpenUsual(true, replay);
    // With a replay the choice comes from its own list, so this press must not add the line to the
    // bomb.
    ASSERT_TRUE(Press("StartLevelWindow/Boost1"));
    EXPECT_EQ(BoostStates(), (States{NotSelected, Selected, NotSelected}));
}

TEST_F(StartWindows, BuyingABoosterComesBackToTheSameOpponentWithoutCancelling) {
    const auto offer = MarketLibrary::Instance().FindBoostBuyItem(BoostType::Bomb);
    SetStock(BoostType::Bomb, 0);
    // The 7 crystals on top show that the price was taken exactly once, whatever the library asks
    // for the booster.
    SetCrystals(offer->Price().Currency().Count() + 7);
    int cancels = 0;
    Windows().OpenRestartPvpLevelWindow(LevelOf(EServerLevelHardness::Pvp), false, {}, {2, "Barnacle Bill"},
                                        [&] { ++cancels; });
    Picture("window-start-opponent");
    ASSERT_TRUE(Press("StartPvpLevelWindow/Boost2"));
    Picture("window-buy-booster");
    ASSERT_TRUE(Press("BoostBuyWindow/BuyButton"));
    EXPECT_EQ(Crystals(), 7);
    EXPECT_EQ(Stock(BoostType::Bomb), offer->Drop().Boosts().front().Count());

    TapOutside();
    EXPECT_EQ(TextOf("StartPvpLevelWindow/Name"), "Barnacle Bill");
    EXPECT_EQ(TextOf("StartPvpLevelWindow/Rank"), "25");
    // Neither the way through the purchase nor the tap outside counts as a cancel; the close
    // button below does.
    EXPECT_EQ(cancels, 0);
    ASSERT_TRUE(Press("StartPvpLevelWindow/CloseButton"));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(TopWindow(), "");
}

TEST_F(StartWindows, HardLevelsShowTheirMultiplier) {
    for (const auto& [hardness, name] :
         {std::pair(EServerLevelHardness::Hard, "hard"), std::pair(EServerLevelHardness::SuperHard, "super-hard")}) {
        const auto level = LevelOf(hardness);
        Windows().OpenStartM3LevelWindow(level, false, {});
        Picture(std::string("window-start-") + name);
        // The expected text is taken from the level, so the test holds when the multipliers are
        // tuned.
        EXPECT_EQ(TextOf("StartHardLevelWindow/Multiplier"), "x" + std::to_string(level->HardnessCurrencyMultiplier()));
        TapOutside();
    }
}

TEST_F(StartWindows, ATimeLevelShowsItsMoviesPreview) {
    const auto level = std::make_shared<LevelTimeLibItem>();
    level->drop = LevelLibrary::Instance().GetItemByOrder(1)->drop;
    level->movie = 1;
    Windows().OpenRestartTimeLevelWindow(level, false, {}, {});
    // The preview is not there at once, so the test waits for it before taking the picture.
    ASSERT_TRUE(RunUntil([] { return !FindOnCanvas("StartTimeLevelWindow/Preview").empty(); }));
    Picture("window-start-time");
}

TEST_F(StartWindows, ATimeLevelCanBeSkippedEvenWithoutItsPreview) {
    Player().Level().FinishStandardLevel(false);
    const auto level = std::make_shared<LevelTimeLibItem>();
    level->drop = LevelLibrary::Instance().GetItemByOrder(1)->drop;
    int moves = 0;
    // The subscription lives as long as this variable, so it counts level changes over both
    // windows below.
    const Subscription counting = Player().Level().currentLevelChangedEvent.Subscribe([&] { ++moves; });
    int cancels = 0;

    Windows().OpenRestartTimeLevelWindow(level, true, {}, [&] { ++cancels; });
    ASSERT_TRUE(Press("StartTimeLevelWindow/SkipButton"));
    TapOutside();
    ASSERT_TRUE(Press("StartTimeLevelWindow/CloseButton"));
    // Opened with true, the window has a skip button that can be pressed but does not move the
    // player on; opened with false, the same button does.
    EXPECT_EQ(moves, 0);

    Windows().OpenRestartTimeLevelWindow(level, false, {}, [&] { ++cancels; });
    Picture("window-start-time-without-preview");
    ASSERT_TRUE(Press("StartTimeLevelWindow/SkipButton"));
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(cancels, 2);
    // The level has no movie set, and the two openings are expected to leave two errors between
    // them.
    EXPECT_EQ(errors.Take().size(), 2u);
}

TEST_F(StartWindows, AMetaLevelIsSetOnAnIslandUpToTwoChaptersAhead) {
    for (const auto& [type, name] :
         {std::pair(EMetaLevelType::Attack, "attack"), std::pair(EMetaLevelType::Treasure, "treasure")}) {
        const auto level = std::make_shared<LevelMetaLibItem>();
        level->type = type;
        Windows().OpenStartMetaLevelWindow(level, false);
        Picture(std::string("window-start-") + name);
        TapOutside();
    }

    // The draw is random, so the set gathers the distinct results of 40 tries, and both chapters
    // must turn up with no third. Were the two equally likely, one would be missed about once in
    // 2^39 runs.
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i)
        drawn.insert(
            QuestChapterLibrary::Instance().GetItemByLocationId(StartMetaLevelWindow::DrawLocationId())->priority);
    EXPECT_EQ(drawn, (std::set{2, 3}));
}

} // namespace
} // namespace tallowby::test
