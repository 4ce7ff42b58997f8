/*
 * Plays the island attack and the treasure search through the running game and judges them by what
 * the canvas shows. A test brings a meta screen up, waits until it is ready, matches the markers
 * to the scene's treasure points, then taps markers through TapMarker while following the coin
 * counter. ExpectToEndOnTheMainScreenWith finally compares the earned total with the player's
 * record. That comparison rests on `level` and `coins`, which have to be taken before the meta
 * level begins, by Start or by the test itself.
 */
#include <gmock/gmock.h>

#include "game/app/AppContent.h"
#include "game/app/buttons/GameButton.h"
#include "game/app/screens/ScreenManager.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/meta/island/IslandScene.h"
#include "game/meta/island/SceneDecor.h"
#include "game/meta/island/SceneDecorController.h"
#include "game/meta/mini/BaseMetaScreen.h"
#include "journeys/Journey.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/HitTest.h"

namespace tallowby::test {
namespace {

using namespace game;

constexpr std::string_view ATTACK_UI = "AttackIslandScreenUi";
constexpr std::string_view TARGETS = "AttackIslandScreenUi/AttackIslandTargetItem";
constexpr std::string_view TREASURE_UI = "TreasureSearchScreenUi";
constexpr std::string_view CHESTS = "TreasureSearchScreenUi/TreasureChestItem";

/// Plays the meta level that the player has reached, from the main screen's play button to the way back.
class MetaScreens : public Journey {
protected:
    /// The meta level that follows the level before `levelOrder`.
    testing::AssertionResult Start(int levelOrder, std::string_view screen) {
        // The record is written before Launch, so that the game comes up with the player already
        // at this level.
        SavePlayer([&](PlayerData& record) {
            record.level = {.currentLevelOrder = levelOrder, .currentBonusLevelSubOrder = 1};
            record.privacyAccept = true;
        });
        Launch();
        if (auto launched = WaitForScreen(ScreenNames::MAIN); !launched)
            return launched;
        // Both are noted while the main screen still shows, before any coins can be earned; the
        // final check measures against them.
        level = Player::Instance().Level().CurrentLevelLibItem();
        coins = Coins();
        if (!Press("BottomPanel/PlayButton", 30))
            return testing::AssertionFailure() << "no play button";
        if (auto opened = WaitForWindow("StartMetaLevelWindow"); !opened)
            return opened;
        if (!Press("StartMetaLevelWindow/PlayButton"))
            return testing::AssertionFailure() << "no play button in the start window";
        if (auto there = WaitForScreen(screen); !there)
            return there;
        // The screen can be the current one and still not take input, so its arrival alone is not
        // enough to begin tapping.
        if (!RunUntil([&] { return Screen().IsReadyForInteraction(); }))
            return testing::AssertionFailure() << "the screen never became ready";
        return testing::AssertionSuccess();
    }

    // The cast is to a reference, so it throws std::bad_cast when the current screen is not a meta
    // screen. Call it after the wait for such a screen and before the return to the main one.
    static const BaseMetaScreen& Screen() {
        return dynamic_cast<const BaseMetaScreen&>(*ScreenManager::Instance().CurrentScreen());
    }
    static int Coins() { return Player::Instance().Money().GetCount(CurrencyType::Coin); }
    static Camera& GameCamera() { return *AppContent::Instance().cameras.game; }

    static const IslandScene& Scene() {
        const int location = SceneDecorController::Instance().CurrentLocationId();
        const Ref<Node> scene = World::Instance().FindScene(IslandScene::GetSceneName(location));
        // The scene's own children are searched, not the levels below them, so the IslandScene has
        // to sit on a root node.
        for (const auto& root : scene->Children())
            if (const auto island = root->Get<IslandScene>())
                return *island;
        throw std::logic_error("no island is shown");
    }

    /// Which treasure point the marker stands on, if any.
    static std::optional<int> StandsOn(const Node& marker) {
        const std::vector<Ref<Node>>& points = Scene().treasurePoints;
        const Vec2 at = ScreenCenterOf(marker);
        // The tolerance grows with the view: at a width of 1000 pixels a marker may stand up to 20
        // pixels away from its point. Should two points lie within reach, the lower id wins.
        const float tolerance = GameCamera().PixelRect().Width() / 50;
        for (int id = 0; id < std::ssize(points); ++id) {
            // Points live in the world and markers on the canvas, so both are brought to screen
            // pixels before they are compared.
            if (glm::distance(at, Vec2(GameCamera().WorldToScreenPoint(points[id]->Position()))) < tolerance)
                return id;
        }
        return std::nullopt;
    }

    /// One marker for each treasure point, each on its own, all of them on the screen.
    void ExpectMarkersOnTheirDecors(std::string_view path) {
        const auto markers = FindOnCanvas(path);
        // The sizes are asserted ahead of the loop because it uses one id for markers and points
        // alike. The decors must match too, since the attack test later looks up a decor by its
        // treasure point's id.
        ASSERT_EQ(markers.size(), Scene().decors.size());
        ASSERT_EQ(markers.size(), Scene().treasurePoints.size());
        for (int id = 0; id < std::ssize(markers); ++id) {
            EXPECT_EQ(StandsOn(*markers[id]), id);
            // Viewport coordinates run from 0 to 1 across the view whatever its size. The bounds
            // are strict, so a point exactly on the edge counts as off the screen.
            const Vec3 seen = GameCamera().WorldToViewportPoint(Scene().treasurePoints[id]->Position());
            EXPECT_TRUE(seen.x > 0 && seen.y > 0 && seen.x < 1 && seen.y < 1) << id << " is off the screen";
        }
    }

    /// The markers that a tap would reach and that take it.
    static std::vector<Ref<Node>> Tappable(std::string_view path) {
        std::vector<Ref<Node>> markers = FindOnCanvas(path);
        std::erase_if(markers, [](const Ref<Node>& marker) {
            // The test is made at the marker's centre, the very spot that TapMarker taps. A marker
            // drops out if nothing is hit there, if something else lies on top, or if its button
            // is locked.
            const Hit hit = HitTest(ScreenCenterOf(*marker));
            return !hit || !hit.node->IsWithin(*marker) || marker->Get<GameButton>()->IsLocked();
        });
        return markers;
    }

    /// Waits for a marker to take taps and taps it; answers the treasure point that it stood on.
    std::optional<int> TapMarker(std::string_view path) {
        // An empty answer can mean that no marker took taps in time, and then nothing is tapped,
        // or that the tapped marker stood on no treasure point.
        if (!RunUntil([&] { return !Tappable(path).empty(); }, 10))
            return std::nullopt;
        const Ref<Node> marker = Tappable(path).back();
        // The point is looked up before the tap, because afterwards the marker may be gone or the
        // camera may have moved.
        const std::optional<int> id = StandsOn(*marker);
        Tap(ScreenCenterOf(*marker));
        return id;
    }

    /// The back key leaves the screen as it is.
    void ExpectBackToDoNothing(std::string_view screen) {
        PressKey(Key::Back);
        // The second gives a delayed reaction to the key time to show up before the checks.
        RunSeconds(1);
        EXPECT_EQ(ScreenManager::Instance().CurrentScreen()->Name(), screen);
        EXPECT_EQ(TopWindow(), "");
    }

    /// Writes what each chest held, in the order of opening.
    void OpenThreeChests(std::vector<int>& prizes) {
        // A prize is the growth of the shared counter: readings of 0, 50, 80 and 100 give 50, 30
        // and 20. Results are appended, so pass an empty vector. A failed ASSERT leaves just this
        // method, so callers wrap it in ASSERT_NO_FATAL_FAILURE before they index three prizes.
        for (int key = 0; key < 3; ++key) {
            SCOPED_TRACE(key);
            const int before = Counter(TREASURE_UI);
            ASSERT_TRUE(TapMarker(CHESTS));
            EXPECT_TRUE(Tappable(CHESTS).empty()) << "one key at a time";
            RunSeconds(0.8);
            if (key == 0 && isPictured)
                Screenshot("search-open");
            // The keys left after the three rounds are 2, 1 and 0.
            ASSERT_TRUE(
                RunUntil([&] { return FindOnCanvas("TreasureSearchScreenUi/TreasureKey").size() == 2u - key; }));
            // The counter has to settle before it is read. Coins that arrived later would be
            // missing from this prize and be counted in the next one.
            RunSeconds(1.2);
            prizes.push_back(Counter(TREASURE_UI) - before);
        }
        EXPECT_TRUE(RunUntil([&] { return FindOnCanvas(CHESTS).empty(); }, 3)) << "the chests left vanish";
    }

    /// Unless in debug mode, the player has the coins and has gone on to the next level.
    void ExpectToEndOnTheMainScreenWith(int earned, bool isDebug = false) {
        ASSERT_TRUE(WaitForWindow("DropWindow", 30));
        // The coins are checked before the button is pressed, so collecting the drop cannot be
        // what stores them. With 100 coins at the start and 60 earned, 160 are expected, or still
        // 100 in debug mode.
        EXPECT_EQ(Coins(), coins + (isDebug ? 0 : earned)) << "stored before any window shows";
        const auto next = Player::Instance().Level().CurrentLevelLibItem();
        if (isDebug) {
            EXPECT_EQ(next, level);
        } else {
            EXPECT_NE(next, level);
            EXPECT_EQ(next,
                      LevelLibrary::Instance().GetItemByOrder(Player::Instance().GetData().level.currentLevelOrder));
        }
        RunSeconds(1);
        // Screen() still works here, because the drop window opens over the meta screen; the way
        // back to the main screen follows the button.
        if (isPictured)
            Screenshot(std::string(Screen().Name()) + "-drop");
        ASSERT_TRUE(Press("DropWindow/GetButton"));
        EXPECT_TRUE(WaitForScreen(ScreenNames::MAIN));
    }

    // std::stoi stops at the first character that is not a digit, so a label such as "1,200" would
    // read as 1, and one without a leading number throws.
    int Counter(std::string_view ui) const { return std::stoi(TextOf(std::string(ui) + "/Coins/Label")); }

    LibPtr<BaseLevelLibItem> level;
    int coins = 0;
    /// False where another journey takes the same pictures.
    bool isPictured = true;
};

TEST_F(MetaScreens, AnAttackSpendsThreeBallsOnTheDecorsOfAnIsland) {
    ASSERT_TRUE(Start(9, ScreenNames::ATTACK_ISLAND));
    const LibPtr<LevelMetaLibItem> meta = Screen().TargetLevelLibItem();
    ASSERT_TRUE(meta);
    // The two rewards must differ, or the counter could not tell a shielded ball from a hit.
    ASSERT_LT(meta->minCoins, meta->maxCoins);
    ExpectMarkersOnTheirDecors(TARGETS);
    Screenshot("raid");
    ExpectBackToDoNothing(ScreenNames::ATTACK_ISLAND);

    int earned = 0;
    for (int ball = 0; ball < 3; ++ball) {
        SCOPED_TRACE(ball);
        const Vec3 aimedFrom = GameCamera().GetNode().Position();
        const std::optional<int> id = TapMarker(TARGETS);
        ASSERT_TRUE(id);
        const Node& decor = Scene().decors.at(*id)->GetNode();

        bool isShielded = false;
        // Whether a shield stops the ball is not known beforehand. The wait ends on whichever
        // comes first, the bottom panel of a shield or the decor being switched off, and the flag
        // keeps which it was.
        ASSERT_TRUE(RunUntil([&] {
            isShielded = !FindOnCanvas("AttackIslandScreenUi/BottomPanel").empty();
            return isShielded || !decor.IsActive();
        }));
        if (isShielded) {
            earned += meta->minCoins;
            RunSeconds(1.5);
            EXPECT_TRUE(decor.IsActive());
            EXPECT_THAT(TextOf("BottomPanel/Description"),
                        testing::AllOf(testing::HasSubstr(TextOf("AttackIslandScreenUi/Nickname")),
                                       testing::HasSubstr(std::to_string(meta->minCoins))));
            EXPECT_TRUE(Tappable(TARGETS).empty()) << "it waits for OK";
            Screenshot("raid-shield");
            ASSERT_TRUE(Press("BottomPanel/OkButton"));
        } else {
            earned += meta->maxCoins;
            RunSeconds(0.3);
            EXPECT_NE(GameCamera().GetNode().Position(), aimedFrom) << "the camera follows the ball and shakes";
            if (ball == 0)
                Screenshot("raid-hit");
        }
        // The counter gets time to catch up before it is compared with the running sum. With
        // rewards of 100 and 300, a hit, a shield and a hit should read 300, 400 and 700.
        RunSeconds(1.5);
        EXPECT_EQ(Counter(ATTACK_UI), earned);
    }
    EXPECT_EQ(FindOnCanvas(TARGETS).size(), 0u);

    // Nothing is pressed in this window; the drop window has to follow without a tap.
    ASSERT_TRUE(WaitForWindow("AttackIslandCompleteWindow"));
    Screenshot("raid-complete");
    ExpectToEndOnTheMainScreenWith(earned);
}

TEST_F(MetaScreens, ThreeKeysOpenChestsThatShareOneTotal) {
    ASSERT_TRUE(Start(15, ScreenNames::TREASURE_SEARCH));
    const LibPtr<LevelMetaLibItem> meta = Screen().TargetLevelLibItem();
    ASSERT_TRUE(meta);
    RunSeconds(1);
    ExpectMarkersOnTheirDecors(CHESTS);
    EXPECT_EQ(FindOnCanvas("TreasureSearchScreenUi/TreasureKey").size(), 3u);
    Screenshot("search");
    ExpectBackToDoNothing(ScreenNames::TREASURE_SEARCH);

    std::vector<int> prizes;
    ASSERT_NO_FATAL_FAILURE(OpenThreeChests(prizes));

    // Some total of the level's range gives its half, three tenths and a fifth to the chests.
    std::ranges::sort(prizes, std::greater{});
    bool isShared = false;
    for (int total = meta->minCoins; total < meta->maxCoins && !isShared; ++total) {
        const auto share = [&](float part) { return static_cast<int>(part * static_cast<float>(total)); };
        // Fractions are cut off: a total of 101 gives 50, 30, 20, 20 and 20. Prizes of 30, 20 and
        // 20 then fit, while 50, 50 and 20 do not, because includes respects how often a value
        // occurs.
        std::vector<int> shares{share(0.5f), share(0.3f), share(0.2f), share(0.2f), share(0.2f)};
        isShared = std::ranges::includes(shares, prizes, std::greater{});
    }
    EXPECT_TRUE(isShared) << testing::PrintToString(prizes);

    ExpectToEndOnTheMainScreenWith(prizes[0] + prizes[1] + prizes[2]);
}

TEST_F(MetaScreens, ADebugVisitLeavesThePlayersRecordAsItWas) {
    isPictured = false;
    ASSERT_TRUE(LaunchAtMainScreen());
    // Start is not used here, so the values for the final comparison are taken by hand before the
    // switch.
    level = Player::Instance().Level().CurrentLevelLibItem();
    coins = Coins();
    ScreenManager::Instance().SwitchToTreasureSearchScreen(LevelMetaLibrary::Instance().GetItem(2), 1, "Tess", true);
    ASSERT_TRUE(WaitForScreen(ScreenNames::TREASURE_SEARCH));
    ASSERT_TRUE(RunUntil([&] { return Screen().IsReadyForInteraction(); }));
    EXPECT_EQ(TextOf("TreasureSearchScreenUi/Nickname"), "Tess");

    std::vector<int> prizes;
    ASSERT_NO_FATAL_FAILURE(OpenThreeChests(prizes));
    // With nothing earned, an unchanged coin count would prove nothing.
    ASSERT_GT(prizes[0] + prizes[1] + prizes[2], 0);
    ExpectToEndOnTheMainScreenWith(prizes[0] + prizes[1] + prizes[2], true);
}

} // namespace
} // namespace tallowby::test
