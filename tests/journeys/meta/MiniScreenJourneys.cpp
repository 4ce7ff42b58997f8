/*
 * Plays the two meta levels, the cannon's attack on an island and the search for treasure with
 * keys, and checks their timing against the test's clock. The fixture enters either screen with a
 * level made by hand, and the tests then tap targets and chests, or start a window or a chest's
 * opening directly. Others leave or quit part way and check that the opening ends without an error
 * and that the reward is kept. A derived fixture measures the markers against the top panel on a
 * wide screen.
 */
#include <algorithm>

#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/meta/mini/AttackIslandScreen.h"
#include "game/meta/mini/TreasureSearchScreen.h"
#include "game/ui/mini/TreasureItems.h"
#include "journeys/Journey.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace tallowby::test {
namespace {

using namespace game;

/// Plays a meta level on the first island, in the debug mode that leaves the player's record alone unless a test asks
/// for a real one.
class MiniScreens : public Journey {
protected:
    using Journey::Journey;

    void SetUp() override { ASSERT_TRUE(LaunchAtMainScreen(10)); }

    // Returns the outcome of the wait instead of asserting, so that a failure is reported in the
    // test that called it. With debugMode false the level counts in the player's record.
    testing::AssertionResult Enter(EMetaLevelType type, bool debugMode = true) {
        auto level = std::make_shared<LevelMetaLibItem>();
        level->type = type;
        level->minCoins = 100;
        level->maxCoins = 300;
        const bool isAttack = type == EMetaLevelType::Attack;
        if (isAttack)
            ScreenManager::Instance().SwitchToAttackIslandScreen(level, 1, "Rival", debugMode);
        else
            ScreenManager::Instance().SwitchToTreasureSearchScreen(level, 1, "Rival", debugMode);
        const auto result = WaitForScreen(isAttack ? ScreenNames::ATTACK_ISLAND : ScreenNames::TREASURE_SEARCH);
        // The two seconds let the screen settle before a test measures or taps, and are skipped
        // when it was not reached.
        if (result)
            RunSeconds(2);
        return result;
    }

    static Ref<Node> Marker(std::string_view name, int index) { return FindOnCanvas(name).at(index); }
};

TEST_F(MiniScreens, TheCannonTurnsAtMostFifteenDegreesAndFiresAfterItsFuseHasBurnt) {
    ASSERT_TRUE(Enter(EMetaLevelType::Attack));
    Screenshot("attack-island");
    const Ref<Node> cannon = Root().FindDescendant("AttackIslandCannonBottom");
    const Ref<Node> handle = cannon->FindDescendant("Handle");
    const Ref<Node> ball = cannon->FindDescendant("Ball");
    const auto targets = FindOnCanvas("AttackIslandTargetItem");
    // The search for the leftmost target below dereferences its result, so the list must not be
    // empty.
    ASSERT_GE(targets.size(), 2u);

    // The leftmost target, which lies well to the side of the cannon.
    const Ref<Node> target =
        *std::ranges::min_element(targets, {}, [](const Ref<Node>& node) { return node->AnchoredPosition().x; });
    Tap(ScreenCenterOf(*target));
    const double tapped = clock.Seconds();
    ASSERT_TRUE(RunUntil([&] { return ball->IsActive(); }, 4));
    // The target grows for 0.16 s before the shot begins, which then fires after 1.16 + 0.62 s.
    EXPECT_NEAR(clock.Seconds() - tapped, 0.16 + 1.78, 3 * FRAME_SECONDS);
    // A turn to the right fails one of the next two checks however the angle is given: -10 is not
    // above 0, and 350 is not within 15.
    const float angle = handle->LocalEuler().z;
    EXPECT_GT(angle, 0) << "a target on the left turns the barrel to the left";
    EXPECT_LE(angle, 15 + 1e-3f);
    RunSeconds(0.2);
    Screenshot("attack-island-shot");

    // The 0.2 s spent on the picture is taken off again, so the flight is measured from the moment
    // the ball appeared.
    const double fired = clock.Seconds() - 0.2;
    ASSERT_TRUE(RunUntil([&] { return !ball->IsActive(); }, 2));
    EXPECT_NEAR(clock.Seconds() - fired, 0.5, 2 * FRAME_SECONDS);
}

TEST_F(MiniScreens, TheRaidEndsWithAShorterCelebrationThatReportsOnce) {
    ASSERT_TRUE(Enter(EMetaLevelType::Attack));
    int reports = 0;
    // Opened directly, without playing a raid, so the closing time and the callback are tested
    // alone.
    WindowManager::Instance().OpenAttackIslandCompleteWindow([&] { ++reports; });
    const double opened = clock.Seconds();
    RunSeconds(1.2);
    Screenshot("window-attack-island-complete");
    ASSERT_TRUE(RunUntil([] { return TopWindow().empty(); }, 5));
    // Together with the next check this puts the closing between 2.35 and 3.65 s after opening.
    EXPECT_GT(clock.Seconds() - opened, 2.15 + 0.2);
    EXPECT_LT(clock.Seconds() - opened, 2.15 + 1.5);
    // A second report that came shortly after the closing would be counted here.
    RunSeconds(1);
    EXPECT_EQ(reports, 1);
}

TEST_F(MiniScreens, AKeyFliesToEachTappedChestWhichOpensEmptyOrFull) {
    ASSERT_TRUE(Enter(EMetaLevelType::Treasure));
    Screenshot("treasure-search");
    const auto keys = FindOnCanvas("TreasureKey");
    const auto chests = FindOnCanvas("TreasureChestItem");
    ASSERT_EQ(keys.size(), 3u);
    // There must be a chest left over: the last one is opened by hand below, while the three turns
    // tap the first three.
    ASSERT_GT(chests.size(), keys.size());

    // Every chest of a search holds coins; an empty one is opened by hand.
    const Task<> emptyOpening = chests.back()->Get<ChestItem>()->PlayChestOpen(false);
    const double started = clock.Seconds();
    ASSERT_TRUE(RunUntil([&] { return emptyOpening.IsDone(); }, 1));
    EXPECT_NEAR(clock.Seconds() - started, 0.44, 2 * FRAME_SECONDS);
    EXPECT_FALSE(chests.back()->FindDescendant("TreasureCoinsFx"));

    for (int turn = 0; turn < 3; ++turn) {
        SCOPED_TRACE(turn);
        const Ref<Node> chest = chests[turn];
        // Keys are used up from the end of the list: turn 0 sends keys[2] and turn 2 sends
        // keys[0].
        const Ref<Node> key = keys[keys.size() - 1 - turn];
        const Ref<Image> picture = chest->FindDescendant("Chest")->Get<Image>();
        // Kept from before the tap, since a change of this sprite is how the opening is
        // recognised.
        const auto closed = picture->sprite;
        // The chests may not take a press straight after the previous turn, and a tap made too
        // early would be lost.
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(FindPressable("TreasureChestItem")); }, 3));
        Tap(ScreenCenterOf(*chest));

        const double tapped = clock.Seconds();
        ASSERT_TRUE(RunUntil([&] { return !key->IsActive(); }, 2));
        EXPECT_NEAR(clock.Seconds() - tapped, 0.63, 2 * FRAME_SECONDS);
        // It is the inner Key node that travels, so its position is compared and not that of the
        // item around it.
        EXPECT_LT(glm::distance(key->FindDescendant("Key")->Position(), chest->Position()), 1e-3f);
        EXPECT_FALSE(key->FindDescendant("TreasureKeyTrailFx"));

        // The key has just vanished at the chest, and the opening is timed from here: the picture
        // changes 0.1 s later.
        const double opening = clock.Seconds();
        ASSERT_TRUE(RunUntil([&] { return picture->sprite != closed; }, 1));
        EXPECT_NEAR(clock.Seconds() - opening, 0.1, 2 * FRAME_SECONDS);
        if (turn == 0) {
            RunSeconds(0.2);
            Screenshot("treasure-search-open");
        }
        // The coins fall for longer than the opening's 0.44 s, and then the bubble pops in 0.28 s.
        ASSERT_TRUE(RunUntil([&] { return !chest->IsActive(); }, 5));
        // Only a lower bound, 0.72 s, because the falling coins set the real length; the wait
        // above caps it at 5 s.
        EXPECT_GT(clock.Seconds() - opening, 0.44 + 0.28);
        // The effect is looked for after the chest was switched off, so the lookup has to reach
        // inactive nodes too.
        EXPECT_TRUE(chest->FindDescendant("TreasureCoinsFx"));
    }
    ASSERT_TRUE(WaitForWindow("DropWindow"));
    EXPECT_FALSE(chests.back()->IsActive());
}

TEST_F(MiniScreens, LeavingWhileTheCoinsFallEndsTheChestsOpeningQuietly) {
    ASSERT_TRUE(Enter(EMetaLevelType::Treasure));
    const Task<> opening = FindOnCanvas("TreasureChestItem").at(0)->Get<ChestItem>()->PlayChestOpen(true);
    RunSeconds(0.3);
    // Makes sure that the opening really is under way, as otherwise leaving the screen would
    // interrupt nothing.
    ASSERT_FALSE(opening.IsDone());
    ScreenManager::Instance().SwitchToMainScreen();
    ASSERT_TRUE(RunUntil([&] { return opening.IsDone(); }, 10));
    // The task is held by the test and outlives the screen; asking for its result would bring out
    // an error it had ended with.
    EXPECT_NO_THROW(opening.Result());
    EXPECT_TRUE(WaitForScreen(ScreenNames::MAIN));
}

// Once the last key has gone to its chest, the search is the player's: a quit while the chest still opens keeps the
// level and every chest's coins, reported once.
TEST_F(MiniScreens, AQuitAfterTheLastKeyKeepsTheSearchAndItsCoins) {
    // Level and coins are read before the search starts, as the baseline for the comparison after
    // the restart.
    const int order = Player::Instance().GetData().level.currentLevelOrder;
    const int coins = Player::Instance().Money().GetCount(CurrencyType::Coin);
    ASSERT_TRUE(Enter(EMetaLevelType::Treasure, false));
    const auto chests = FindOnCanvas("TreasureChestItem");
    for (int turn = 0; turn < 3; ++turn) {
        if (turn > 0)
            ASSERT_TRUE(RunUntil([&] { return !chests[turn - 1]->IsActive(); }, 5));
        ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(FindPressable("TreasureChestItem")); }, 5));
        Tap(ScreenCenterOf(*chests[turn]));
    }
    // A key flies for 0.63 s, so after 0.3 s the third is still on its way and the quit comes
    // before its chest opens.
    RunSeconds(0.3);
    ASSERT_EQ(TopWindow(), "") << "the last chest has not opened yet";
    Quit();

    std::vector<Json> rewards;
    std::ranges::copy_if(UnsentEvents(), std::back_inserter(rewards), [](const Json& event) {
        // Events of other kinds may lack these fields; the empty default makes them fail the
        // comparison instead of throwing.
        return event["table"] == "meta" && event.value("type", "") == "treasure_search" &&
               event.value("status", "") == "claim_reward";
    });
    ASSERT_EQ(rewards.size(), 1u);
    Launch();
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    EXPECT_EQ(Player::Instance().GetData().level.currentLevelOrder, order + 1);
    // The amount is taken from the report: 500 coins before and 600 reported must give 1100. A
    // report without the field yields -1 and fails the check.
    EXPECT_EQ(Player::Instance().Money().GetCount(CurrencyType::Coin), coins + rewards[0].value("soft_update", -1));
}

// A wide screen shows the top panel larger, and the island lower to keep its markers clear of it.
class WideMiniScreens : public MiniScreens {
protected:
    WideMiniScreens() : MiniScreens(glm::ivec2(1280, 720)) {}

    // The lower of two opposite corners is taken, so the answer holds even if the node is
    // mirrored: heights of 660 and 600 give 600.
    static float ScreenBottomOf(const Node& node) {
        const Camera& camera = *Canvas::CameraOf(node);
        const auto corners = node.WorldCorners();
        return std::min(camera.WorldToScreenPoint(corners[0]).y, camera.WorldToScreenPoint(corners[2]).y);
    }
    static float ScreenTopOf(const Node& node) {
        const Camera& camera = *Canvas::CameraOf(node);
        const auto corners = node.WorldCorners();
        return std::max(camera.WorldToScreenPoint(corners[0]).y, camera.WorldToScreenPoint(corners[2]).y);
    }
};

TEST_F(WideMiniScreens, EveryMarkerStandsClearBelowTheTopPanel) {
    for (const auto& [type, marker] : {std::pair(EMetaLevelType::Attack, "AttackIslandTargetItem"),
                                       std::pair(EMetaLevelType::Treasure, "TreasureChestItem")}) {
        SCOPED_TRACE(marker);
        ASSERT_TRUE(Enter(type));
        const float boardBottom = ScreenBottomOf(*FindOnCanvas("TopContent/Board").at(0));
        const auto markers = FindOnCanvas(marker);
        // With no markers the loop below would check nothing and the test would pass.
        ASSERT_FALSE(markers.empty());
        for (const Ref<Node>& item : markers)
            EXPECT_LT(ScreenTopOf(*item), boardBottom - 4) << item->Path();
        // Goes back to the main screen, so that both levels are entered from the same place.
        ScreenManager::Instance().SwitchToMainScreen();
        ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    }
}

} // namespace
} // namespace tallowby::test
