/*
 * Plays the bar of boosters inside a running level: aiming, buying, free use, the locked mortar,
 * and the layout on a wide screen. The fixture starts a level far enough on for the boosters to be
 * unlocked, then takes hold of the bar and counts the presses on the saber. Tests set the stock or
 * the free mode, press items by their path on the canvas, and look at which window or button
 * appears. The wide variant differs in its screen size and measures nodes in screen pixels.
 */
#include <nlohmann/json.hpp>

#include "game/data/library/MarketLibrary.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/level/panels/LevelBoostsPanel.h"
#include "journeys/LevelJourney.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"

namespace tallowby::test {
namespace {

using namespace game;

class BoostBar : public LevelJourney {
protected:
    using LevelJourney::LevelJourney;

    void SetUp() override {
        ASSERT_TRUE(LaunchIntoFirstLevel());
        Player::Instance().Level().FinishStandardLevel(false);
        // Past the levels that unlock the shovel, the saber and the anchor.
        Player::Instance().GetData().level.currentLevelOrder = 20;
        ASSERT_TRUE(StartLevel(match3::TestLevel::Plain(7, 7).Turns(30)));
        // The bar is fetched after the level has started, and without it the rest of the setup has
        // nothing to subscribe to.
        bar = LevelBoostsPanel::CurrentInstance();
        ASSERT_TRUE(bar);
        saberTapCount = bar->GetItem(BoostType::Saber)->buttonClickEvent.Subscribe([this] { ++saberTaps; });
    }

    static void SetStock(BoostType type, int count) {
        BoostsController& boosts = Player::Instance().Boosts();
        // ChangeData takes a difference: to get from 3 to 0, it is given -3.
        boosts.ChangeData(type, count - boosts.GetCount(type));
    }
    // A path that finds nothing counts as hidden, so a false does not tell a missing node from an
    // inactive one. Where several match, the first decides.
    static bool IsShown(const std::string& path) {
        const auto nodes = FindOnCanvas(path);
        return !nodes.empty() && nodes.front()->IsActiveInHierarchy();
    }

    Ref<LevelBoostsPanel> bar;
    int saberTaps = 0;
    // Declared after the counter it writes to, so it is destroyed first.
    Subscription saberTapCount;
};

TEST_F(BoostBar, ABoosterInStockIsAimedAndOneThatRanOutIsOffered) {
    SetStock(BoostType::Saber, 0);
    // The label is read after a frame has run, so that it can catch up with the new stock.
    RunFrames();
    EXPECT_EQ(TextOf("Boosts/Boost2/Counter/Label"), "0");
    ASSERT_TRUE(Press("Boosts/Boost2"));
    ASSERT_TRUE(WaitForWindow("BoostBuyWindow"));
    // The click is reported even when the press leads to an offer instead of the aim. The count
    // goes on through the test, hence 2 after the free use.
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
    // The report is checked below under the key for crystals, so another currency would make that
    // check meaningless.
    ASSERT_EQ(price.CurrencyId(), CurrencyType::Crystal);
    SetStock(BoostType::Saber, 0);
    Player::Instance().Money().ChangeData(price.CurrencyId(), price.Count());
    ASSERT_TRUE(Press("Boosts/Boost2"));
    ASSERT_TRUE(WaitForWindow("BoostBuyWindow"));
    ASSERT_TRUE(Press("BoostBuyWindow/BuyButton"));
    ASSERT_TRUE(WaitForWindow(""));
    // The stock was 0 before, so the whole count is what was bought.
    const int bought = Player::Instance().Boosts().GetCount(BoostType::Saber);
    EXPECT_GT(bought, 0);
    Quit();

    const std::vector<Json> events = UnsentEvents();
    // Gives a null Json when nothing matches, which the checks below rely on. An event without the
    // key is compared as an empty string, but "table" and "place" are read directly and have to be
    // present; "place" is looked at last, once the other two fit.
    const auto find = [&](const std::string& table, const std::string& key, const std::string& value) {
        const auto found = std::ranges::find_if(events, [&](const Json& event) {
            return event["table"] == table && event.value(key, "") == value && event["place"] == "inside_level";
        });
        return found == events.end() ? Json() : *found;
    };
    const Json meta = find("meta", "type", "boost_buy");
    ASSERT_FALSE(meta.is_null());
    // Spending is reported as a negative change: a price of 100 would be -100.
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
    // Leaving the free mode brings back the counter on an ordinary item, so this is the call that
    // could uncover one on the mortar.
    bar->SwitchOffFreeMode();
    EXPECT_FALSE(IsShown("Boosts/Boost4/Counter"));
    ASSERT_TRUE(Press("Boosts/Boost4"));
    RunSeconds(0.5);
    EXPECT_EQ(TopWindow(), "");
    EXPECT_FALSE(IsShown("ChooseBoostPanel/ChooseButton"));
    // An item that does show its counter proves that the hidden ones above are not just a bar that
    // is hidden as a whole.
    EXPECT_TRUE(IsShown("Boosts/Boost1/Counter"));
}

// A wide screen has no room below the board, so there the bar stands beside it in two rows.
class WideBoostBar : public BoostBar {
protected:
    WideBoostBar() : BoostBar(glm::ivec2(1280, 720)) {}

    // Corners 0 and 2 lie opposite each other and become the minimum and the maximum, which holds
    // as long as the node is not turned.
    static Rect ScreenRectOf(const Node& node) {
        const Camera& camera = *Canvas::CameraOf(node);
        const auto corners = node.WorldCorners();
        return {Vec2(camera.WorldToScreenPoint(corners[0])), Vec2(camera.WorldToScreenPoint(corners[2]))};
    }
    /// The height of its letters in units of the canvas, which is 1080 units high on a wide screen.
    static float PrintSize(std::string_view path) {
        const Ref<Text> text = FindOnCanvas(path).at(0)->Get<Text>();
        const Node& node = text->GetNode();
        const Camera& camera = *Canvas::CameraOf(node);
        // Both ends of the letter height are projected to the screen, so the scale of every parent
        // is counted in, which the font size alone would miss.
        const Vec2 base(camera.WorldToScreenPoint(node.LocalToWorld(Vec3(0))));
        const Vec2 top(camera.WorldToScreenPoint(node.LocalToWorld(Vec3(0, text->FittedSize(), 0))));
        // On a screen 720 pixels high, one pixel is 1.5 units, so the 34 units asked for below are
        // about 23 pixels.
        return glm::distance(base, top) * 1080 / Screen::Size().y;
    }
};

TEST_F(WideBoostBar, StandsBesideTheBoardInTwoRowsWithItsPrintReadable) {
    RunSeconds(1);
    // Filled from Boost1 on, so items[1] is the saber's Boost2. The places are taken before the
    // aim, to compare the button with them at the end.
    std::vector<Rect> items;
    for (int item = 1; item <= 4; ++item)
        items.push_back(ScreenRectOf(*FindOnCanvas(fmt::format("Boosts/Boost{}", item)).at(0)));
    EXPECT_NEAR(items[0].Center().y, items[1].Center().y, 1);
    EXPECT_NEAR(items[2].Center().y, items[3].Center().y, 1);
    // Screen y grows upwards here: the lower edge of the first row has to clear the upper edge of
    // the second.
    EXPECT_GT(items[0].min.y, items[2].max.y) << "the first two stand over the others";
    const float boardLeft = PointOf({0, 0}).x;
    for (const Rect& item : items) {
        EXPECT_GE(item.min.x, 0);
        EXPECT_GE(item.min.y, 0);
        EXPECT_LT(item.max.x, boardLeft);
    }

    EXPECT_GE(PrintSize("Boosts/Boost1/Counter/Label"), 34);
    bar->GetItem(BoostType::Saber)->SwitchFreeMode(true);
    EXPECT_GE(PrintSize("Boosts/Boost2/FreeMark/Label"), 34);
    // The button that stands in for the one pressed while its booster is aimed covers it exactly.
    ASSERT_TRUE(Press("Boosts/Boost2"));
    RunSeconds(0.6);
    const Rect chosen = ScreenRectOf(*FindOnCanvas("ChooseBoostPanel/ChooseButton").at(0));
    EXPECT_NEAR(chosen.Width(), items[1].Width(), 1);
    EXPECT_NEAR(chosen.Center().x, items[1].Center().x, 1);
    EXPECT_NEAR(chosen.Center().y, items[1].Center().y, 1);
}

} // namespace
} // namespace tallowby::test
