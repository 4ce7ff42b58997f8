/*
 * Plays sea battles and checks that the ships, wrecks, health bars, rockets and fireballs on
 * screen agree with the model. A test builds its own battle or starts a level of the game,
 * remembers the health of the page's ships, then hits them and compares. ShipsMatchModel is the
 * main check and rests on _healthAtStart, which RememberHealth must fill once the round exists and
 * again whenever a new page opens. The views finish later than the model, so most comparisons
 * follow both a wait for rest and some extra time.
 */
#include <map>

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/views/seabattle/SeaBattleMechView.h"
#include "journeys/LevelJourney.h"
#include "match3/rules/input/InputActions.h"
#include "match3/rules/input/InputMech.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace tallowby::test {
namespace {

using namespace game;
using match3::SeaBattleMech;
using match3::Ship;
using match3::ShipType;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;
using Json = nlohmann::json;

// Writes one ship as level data. The position is a single index counted row by row, so {6, 1}
// becomes 6 * ZONE_COL_COUNT + 1. Here "s" is the length, given only for Long ships; in a page the
// same key holds the list of ships.
Json ShipAt(ShipType type, match3::SemiCell pos, int health, int length = 0) {
    return {{"t", type}, {"p", pos.dblRow * SeaBattleMech::ZONE_COL_COUNT + pos.col}, {"h", health}, {"s", length}};
}

/// The active children of a board layer whose names begin so.
std::vector<Node*> Shown(const Ref<Node>& layer, std::string_view namePrefix) {
    // The pointers belong to the layer, so use them before running more frames. Inactive children
    // are left out, since they are not on screen.
    std::vector<Node*> shown;
    for (const auto& child : layer->Children())
        if (child->IsActiveInHierarchy() && child->name.starts_with(namePrefix))
            shown.push_back(child.get());
    return shown;
}

class SeaBattleViews : public LevelJourney {
protected:
    // Looks the mech up on each call, so it follows the current round. That round must have a sea
    // battle.
    static SeaBattleMech& Sea() { return *Round().FindMech<SeaBattleMech>(); }

    /// Two pages: a sloop and a galleon, then a galley of five columns and, just behind it, another galleon.
    AssertionResult StartBattle() {
        // The zone of the ships comes first, and six rows of tiles lie below it.
        std::vector<std::string> rows(SeaBattleMech::ZONE_ROW_COUNT, "#########");
        rows.insert(rows.end(), 6, "?????????");
        Json pages = Json::array();
        pages.push_back({{"s", {ShipAt(ShipType::Medium, {6, 1}, 5), ShipAt(ShipType::Big, {2, 4}, 20)}}});
        pages.push_back({{"s", {ShipAt(ShipType::Long, {8, 2}, 30, 5), ShipAt(ShipType::Big, {5, 3}, 30)}}});
        match3::TestLevel level(rows);
        level.Block("sea-battle", {{"pages", pages}}).Goal(match3::MechId::SEA_BATTLE, 1, 0, 1).Generators(10);
        // On failure there may be no round to read ships from, so their health is not remembered.
        if (const AssertionResult started = StartLevel(level); !started)
            return started;
        RememberHealth();
        return AssertionSuccess();
    }

    // Call it before any ship of the page is hit, as a ship already damaged would count as
    // untouched and be expected to have no bar. Clearing drops the ships of the page before, whose
    // wrecks would otherwise still be expected.
    void RememberHealth() {
        _healthAtStart.clear();
        for (const Ship* ship : Sea().CurrentShips())
            _healthAtStart[ship] = ship->health;
    }

    // Takes five health from the ship. Only the acceptance of the action is checked here; the
    // damage shows after frames have run.
    void Shovel(const Ship& ship) {
        EXPECT_TRUE(Api().inputMech->TryTriggerAction(
            match3::BoostActionAtSea(match3::BoostActionType::Shovel, ship.rect.FirstSemiCell())));
    }

    /// A ship's or a wreck's look for each ship of the page, and a bar over each one that has been hit and floats,
    /// counting its health.
    AssertionResult ShipsMatchModel() {
        const auto& layers = Match3ScreenCore::Layers();
        // Taken to hold the ships still floating, so sunk ones are looked for among the remembered
        // ones. A sunk Long ship is expected to leave no wreck.
        const auto& afloat = Sea().CurrentShips();
        const size_t wrecks = std::ranges::count_if(_healthAtStart, [&](const auto& entry) {
            return entry.first->health <= 0 && entry.first->type != ShipType::Long;
        });
        // A multiset, because two ships may have equal health and the bars come in no fixed order.
        // A ship brought from 20 to 15 adds "15", and an untouched one adds nothing.
        std::multiset<std::string> expectedBars;
        for (const Ship* ship : afloat)
            if (ship->health < _healthAtStart.at(ship))
                expectedBars.insert(std::to_string(ship->health));

        // The names are matched by prefix, and "Big_Ship_Element" does not match
        // "Big_Ship_Destroyed_Element", so wrecks are not counted as ships.
        size_t shipsShown = 0;
        for (const char* kind :
             {"Big_Ship_Element", "Medium_Ship_Element", "Long_X3_Ship_Element", "Long_X5_Ship_Element"})
            shipsShown += Shown(layers.seaBattle, kind).size();
        if (shipsShown != afloat.size())
            return AssertionFailure() << shipsShown << " ships are shown, of " << afloat.size();
        const size_t wrecksShown = Shown(layers.seaBattle, "Big_Ship_Destroyed_Element").size() +
                                   Shown(layers.seaBattle, "Medium_Ship_Destroyed_Element").size();
        if (wrecksShown != wrecks)
            return AssertionFailure() << wrecksShown << " wrecks are shown, of " << wrecks;

        std::multiset<std::string> barsShown;
        for (const Node* bar : Shown(layers.seaBattleHp, "SeaBattle_Hp_Bar")) {
            const auto counter = bar->Child(2)->Get<Text>();
            // A bar still growing or fading does not count, so call this check only after the
            // animations have had time to end.
            if (bar->LocalScale().x > 0.99f && counter->color.a > 0.99f)
                barsShown.insert(counter->GetText());
        }
        if (barsShown != expectedBars)
            return AssertionFailure() << barsShown.size() << " bars are shown, of " << expectedBars.size()
                                      << (barsShown.empty() ? "" : ", the first counting " + *barsShown.begin());
        return AssertionSuccess();
    }

    // Each ship of the current page with its health when the page was remembered. ShipsMatchModel
    // reads through these pointers and throws for a floating ship that is missing here.
    std::map<const Ship*, int> _healthAtStart;
};

TEST_F(SeaBattleViews, ShowEachPageItsDamageAndItsWrecks) {
    ASSERT_TRUE(StartBattle());
    EXPECT_TRUE(ShipsMatchModel());
    Screenshot("sea-battle-start");

    // The order is that of the page's data. Both are taken while they float, because the places in
    // CurrentShips may shift once a ship sinks.
    const Ship& sloop = *Sea().CurrentShips().at(0);
    const Ship& galleon = *Sea().CurrentShips().at(1);
    Shovel(galleon);
    ASSERT_TRUE(WaitForRest());
    // The model is at rest, but the bar may still be appearing.
    RunSeconds(0.5);
    EXPECT_EQ(galleon.health, 15);
    EXPECT_TRUE(ShipsMatchModel()) << "the bar appears at the first damage";
    Screenshot("sea-battle-damaged");

    // The sloop has five health, so one shovel sinks it.
    Shovel(sloop);
    ASSERT_TRUE(RunUntil([&] { return sloop.health <= 0; }));
    // Long enough to catch the sloop on its way down for the picture.
    RunSeconds(0.25);
    Screenshot("sea-battle-sinking");
    ASSERT_TRUE(WaitForRest());
    RunSeconds(1);
    EXPECT_TRUE(ShipsMatchModel()) << "a sunk sloop leaves a wreck";
    const SeaBattleMechView& view = SeaBattleMechView::Instance();
    EXPECT_EQ(view.GetShipByTapPoint(SeaBattleMechView::GetShipHitAreaCenterPoint(sloop)), &sloop)
        << "a wreck can still be tapped";
    Screenshot("sea-battle-wreck");

    // From 15 the galleon needs at most three more shovels: 10, 5, 0. The page is checked too, so
    // that the loop ends when the page turns.
    while (galleon.health > 0 && Sea().CurrentPageIndex() == 0) {
        Shovel(galleon);
        ASSERT_TRUE(WaitForRest());
    }
    ASSERT_TRUE(RunUntil([] { return Sea().CurrentPageIndex() == 1; }));
    // The new ships must be remembered before the check below, which would not find them among
    // those of the first page.
    RememberHealth();
    RunSeconds(1);
    EXPECT_TRUE(ShipsMatchModel()) << "the next page takes the place of the first";
    const Ship* galley = Sea().CurrentShips().at(0);
    const Ship* flagship = Sea().CurrentShips().at(1);
    EXPECT_EQ(view.GetShipByTapPoint({3.6f, 4.5f}), galley) << "where both reach, the lower ship";
    EXPECT_EQ(view.GetShipByTapPoint({2, 3.25f}), flagship) << "the edge of a hit area is in it";
    // A point outside every hit area gives no ship, not the nearest one.
    EXPECT_EQ(view.GetShipByTapPoint({0.5f, 0.5f}), nullptr);
    Screenshot("sea-battle-second-page");
}

TEST_F(SeaBattleViews, FollowTheFirstBattleMoveByMove) {
    ASSERT_TRUE(StartLevel(10));
    // Remembered once for the whole test, so the moves below have to stay on the first page.
    RememberHealth();
    for (int move = 0; move < 8 && !Outcome(); ++move) {
        ASSERT_TRUE(MakeBotMove());
        ASSERT_TRUE(WaitForRest());
        RunSeconds(1);
        EXPECT_TRUE(TilesMatchModel()) << "after move " << move;
        EXPECT_TRUE(ShipsMatchModel()) << "after move " << move;
    }
    Screenshot("sea-battle-played");
}

// From the main screen's play button, the first sea battle opens on the opponent's screen with its fleet afloat.
TEST_F(SeaBattleViews, TheFirstBattleOpensOnTheOpponentsScreen) {
    ASSERT_TRUE(LaunchAtMainScreen(10));
    ASSERT_TRUE(Press("BottomPanel/PlayButton", 30));
    ASSERT_TRUE(WaitForWindow("StartPvpLevelWindow"));
    ASSERT_TRUE(Press("StartPvpLevelWindow/PlayButton"));
    ASSERT_TRUE(WaitForScreen(game::ScreenNames::MATCH3_PVP));
    // The ships can be read only once the round is there, so this wait comes before
    // RememberHealth.
    ASSERT_TRUE(WaitForBoard());
    RememberHealth();
    EXPECT_EQ(Sea().CurrentShips().size(), 3);
    EXPECT_TRUE(ShipsMatchModel());
    EXPECT_TRUE(TilesMatchModel());
    // This screen has no goals panel, unlike the usual level screen.
    EXPECT_TRUE(FindOnCanvas("Match3PvpScreenUi/GoalsPanel").empty());
    Screenshot("sea-battle-opponent-screen");
    for (int move = 0; move < 3 && !Outcome(); ++move) {
        ASSERT_TRUE(MakeBotMove());
        ASSERT_TRUE(WaitForRest());
    }
    RunSeconds(1);
    EXPECT_TRUE(ShipsMatchModel());
    Screenshot("sea-battle-opponent-screen-played");
}

// The upward half of a vertical rocket flies on far above the board, unless a ship is in its way.
TEST_F(SeaBattleViews, AnUpwardRocketStopsAtTheShipItHits) {
    // The '|' is in column 5 of the fourth row below the zone, and the hit at {8, 5} is aimed at
    // it.
    std::vector<std::string> rows(SeaBattleMech::ZONE_ROW_COUNT, "#########");
    rows.insert(rows.end(), {"?????????", "?????????", "?????????", "?????|???", "?????????"});
    match3::TestLevel level(rows);
    level.Block("sea-battle", {{"pages", {{{"s", {ShipAt(ShipType::Big, {2, 4}, 40)}}}}}})
        .Goal(match3::MechId::SEA_BATTLE, 1, 0, 1);
    ASSERT_TRUE(StartLevel(level));
    RememberHealth();
    const Ship& galleon = *Sea().CurrentShips().at(0);

    ASSERT_TRUE(Api().inputMech->TryTriggerAction(match3::DbgHitAction(match3::GridCell{8, 5})));
    // Far below the board, so if no flying half is ever seen, the last height check fails instead
    // of passing unnoticed.
    float highest = -100;
    bool isShipHit = false;
    // A fixed number of frames, not a wait for rest, since a half that missed the ship would fly
    // on and must be seen doing so.
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames();
        // Kept once true, so the hit counts whichever frame it falls in.
        isShipHit = isShipHit || galleon.health < 40;
        // Both halves may be found here, and the maximum keeps the upper one. A half counts only
        // while its third child is scaled above 0.5.
        for (const Node* half : Shown(Match3ScreenCore::Layers().explosion.fx, "BoostTile_Line_R"))
            if (half->Child(2)->LocalScale().y > 0.5f)
                highest = std::max(highest, half->LocalPosition().y);
    }
    EXPECT_TRUE(isShipHit);
    // One wave brings 40 down to 35; further damage is allowed.
    EXPECT_LE(galleon.health, 35) << "a wave takes five";
    // Rows are counted downwards while y grows upwards, so the peak has to lie between the ship's
    // top row and the row just under it.
    EXPECT_LT(highest, BoardView::GetLocalPosition(match3::GridPoint{galleon.rect.Row(), 0}).y)
        << "the rocket has flown on past the ship";
    EXPECT_GT(highest, BoardView::GetLocalPosition(match3::GridPoint{galleon.rect.BottomRow() + 1, 0}).y)
        << "the rocket stopped short of the ship";
    ASSERT_TRUE(WaitForRest());
    RunSeconds(1);
    EXPECT_TRUE(ShipsMatchModel());
}

TEST_F(SeaBattleViews, ASunkGalleonLeavesAWreck) {
    std::vector<std::string> rows(SeaBattleMech::ZONE_ROW_COUNT, "#########");
    rows.insert(rows.end(), 5, "?????????");
    match3::TestLevel level(rows);
    // The galleon falls to a single shovel, while the other ship, with 30, keeps the battle going
    // so that the wreck can be seen.
    level
        .Block("sea-battle",
               {{"pages", {{{"s", {ShipAt(ShipType::Big, {2, 4}, 5), ShipAt(ShipType::Medium, {6, 0}, 30)}}}}}})
        .Goal(match3::MechId::SEA_BATTLE, 1, 0, 1);
    ASSERT_TRUE(StartLevel(level));
    const auto goalIcons = FindOnCanvas("Match3ScreenUi/GoalsPanel/Goal1/Icon");
    // Stops the test here if the icon is missing, as the next line reads the first element.
    ASSERT_EQ(goalIcons.size(), 1) << "a usual screen shows the battle's goal";
    EXPECT_EQ(goalIcons[0]->Get<Image>()->sprite->name, "ico-goal-helm");
    EXPECT_EQ(TextOf("Match3ScreenUi/GoalsPanel/Goal1/Count"), "1");
    RememberHealth();
    const Ship& galleon = *Sea().CurrentShips().at(0);
    Shovel(galleon);
    ASSERT_TRUE(RunUntil([&] { return galleon.health <= 0; }));
    ASSERT_TRUE(WaitForRest());
    RunSeconds(1);
    // ShipsMatchModel adds up both kinds of wreck, so the kind has to be checked on its own.
    EXPECT_EQ(Shown(Match3ScreenCore::Layers().seaBattle, "Big_Ship_Destroyed_Element").size(), 1);
    EXPECT_TRUE(ShipsMatchModel());
    Screenshot("sea-battle-galleon-wreck");
}

TEST_F(SeaBattleViews, FireballsClimbWithTheModel) {
    ASSERT_TRUE(StartBattle());
    ASSERT_TRUE(Api().inputMech->TryTriggerAction(match3::DbgHitAction(match3::GridCell{10, 4})));
    // The hit does not launch them at once, and the loop below would end without a single check if
    // it began too early.
    ASSERT_TRUE(RunUntil([] { return !Sea().FireBalls().empty(); }));
    int checkedFrames = 0;
    while (!Sea().FireBalls().empty()) {
        // Fetched anew in each frame, because the set of images changes as fireballs come and go.
        const std::vector<Node*> shown = Shown(Match3ScreenCore::Layers().explosion.fx, "FireBall-");
        ASSERT_EQ(shown.size(), Sea().FireBalls().size());
        // The round's own time, read in the same frame as the images, so that both sides describe
        // one moment.
        const auto time = static_cast<float>(Api().LevelRoundPassedTime());
        for (const match3::FireBall* fireBall : Sea().FireBalls()) {
            // The row is worked out from the time, so the expected point climbs along with the
            // fireball.
            const Vec3 expected = BoardView::GetLocalPosition(SeaBattleMechView::GetFireBallRow(*fireBall, time),
                                                              fireBall->spawnPoint.col);
            // Images and fireballs are not paired by order, so any image within 0.6 of the
            // expected point will do.
            EXPECT_TRUE(std::ranges::any_of(
                shown,
                [&](const Node* image) { return glm::distance(Vec2(image->LocalPosition()), Vec2(expected)) < 0.6f; }))
                << "no fireball near row " << SeaBattleMechView::GetFireBallRow(*fireBall, time);
        }
        // Counts every frame checked and takes the picture in the fourth one.
        if (checkedFrames++ == 3)
            Screenshot("sea-battle-fireball");
        RunFrames();
    }
    // At least six frames must have been compared, or the loop would have proved little about the
    // climb.
    EXPECT_GT(checkedFrames, 5);
}

} // namespace
} // namespace tallowby::test
