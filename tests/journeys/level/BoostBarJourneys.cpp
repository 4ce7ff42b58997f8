#include <nlohmann/json.hpp>

#include "game/data/library/MarketLibrary.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/level/panels/LevelBoostsPanel.h"
#include "journeys/LevelJourney.h"

namespace tallowby::test {
namespace {

using namespace game;

class BoostBar : public LevelJourney {
protected:
    void SetUp() override {
        ASSERT_TRUE(LaunchIntoFirstLevel());
        Player::Instance().Level().FinishStandardLevel(false);
        // Past the levels that unlock the shovel, the saber and the anchor.
        Player::Instance().GetData().level.currentLevelOrder = 20;
        ASSERT_TRUE(StartLevel(match3::TestLevel::Plain(7, 7).Turns(30)));
        bar = LevelBoostsPanel::CurrentInstance();
        ASSERT_TRUE(bar);
        saberTapCount = bar->GetItem(BoostType::Saber)->buttonClickEvent.Subscribe([this] { ++saberTaps; });
    }

    static void SetStock(BoostType type, int count) {
        BoostsController& boosts = Player::Instance().Boosts();
        boosts.ChangeData(type, count - boosts.GetCount(type));
    }
    static bool IsShown(const std::string& path) {
        const auto nodes = FindOnCanvas(path);
        return !nodes.empty() && nodes.front()->IsActiveInHierarchy();
    }

    Ref<LevelBoostsPanel> bar;
    int saberTaps = 0;
    Subscription saberTapCount;
};

TEST_F(BoostBar, ABoosterInStockIsAimedAndOneThatRanOutIsOffered) {
    SetStock(BoostType::Saber, 0);
    RunFrames();
    EXPECT_EQ(TextOf("Boosts/Boost2/Counter/Label"), "0");
    ASSERT_TRUE(Press("Boosts/Boost2"));
    ASSERT_TRUE(WaitForWindow("BoostBuyWindow"));
    EXPECT_EQ(saberTaps, 1);
    EXPECT_FALSE(IsShown("ChooseBoostPanel/ChooseButton"));
    ASSERT_TRUE(Press("BoostBuyWindow/CloseButton"));
    ASSERT_TRUE(WaitForWindow(""));

    // A lesson's free use needs no stock.
    bar->GetItem(BoostType::Saber)->SwitchFreeMode(true);
    EXPECT_TRUE(IsShown("Boosts/Boost2/FreeMark"));
    EXPECT_FALSE(IsShown("Boosts/Boost2/Counter"));
    ASSERT_TRUE(Press("Boosts/Boost2"));
    RunSeconds(0.6);
    EXPECT_EQ(TopWindow(), "");
    EXPECT_EQ(saberTaps, 2);
    EXPECT_TRUE(IsShown("ChooseBoostPanel/ChooseButton"));
    Screenshot("level-booster-aim");
}

TEST_F(BoostBar, ABoosterBoughtInTheLevelIsReportedToBothTables) {
    const auto offer = MarketLibrary::Instance().FindBoostBuyItem(BoostType::Saber);
    const CurrencyItem& price = offer->Price().Currency();
    ASSERT_EQ(price.CurrencyId(), CurrencyType::Crystal);
    SetStock(BoostType::Saber, 0);
    Player::Instance().Money().ChangeData(price.CurrencyId(), price.Count());
    ASSERT_TRUE(Press("Boosts/Boost2"));
    ASSERT_TRUE(WaitForWindow("BoostBuyWindow"));
    ASSERT_TRUE(Press("BoostBuyWindow/BuyButton"));
    ASSERT_TRUE(WaitForWindow(""));
    const int bought = Player::Instance().Boosts().GetCount(BoostType::Saber);
    EXPECT_GT(bought, 0);
    Quit();

    const std::vector<Json> events = UnsentEvents();
    const auto find = [&](const std::string& table, const std::string& key, const std::string& value) {
        const auto found = std::ranges::find_if(events, [&](const Json& event) {
            return event["table"] == table && event.value(key, "") == value && event["place"] == "inside_level";
        });
        return found == events.end() ? Json() : *found;
    };
    const Json meta = find("meta", "type", "boost_buy");
    ASSERT_FALSE(meta.is_null());
    EXPECT_EQ(meta["hard_update"], -price.Count());
    EXPECT_EQ(meta["boost_saber_update"], bought);
    EXPECT_FALSE(find("levels", "status", "boost_buy").is_null());
}

TEST_F(BoostBar, TheMortarStaysLockedAndBareWhateverHappens) {
    const auto mortar = bar->GetItem(BoostType::Mortar);
    ASSERT_TRUE(mortar);
    EXPECT_TRUE(IsShown("Boosts/Boost4/Lock"));
    mortar->SwitchFreeMode(true);
    EXPECT_FALSE(IsShown("Boosts/Boost4/FreeMark"));
    bar->SwitchOffFreeMode();
    EXPECT_FALSE(IsShown("Boosts/Boost4/Counter"));
    ASSERT_TRUE(Press("Boosts/Boost4"));
    RunSeconds(0.5);
    EXPECT_EQ(TopWindow(), "");
    EXPECT_FALSE(IsShown("ChooseBoostPanel/ChooseButton"));
    EXPECT_TRUE(IsShown("Boosts/Boost1/Counter"));
}

} // namespace
} // namespace tallowby::test
