#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "game/app/TutorialLink.h"
#include "game/app/screens/ScreenManager.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "journeys/LevelJourney.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/turn/TurnMech.h"
#include "platform/core/Json.h"
#include "platform/render/Screen.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

namespace tallowby::test {
namespace {

using namespace game;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

/// A new player who does what a player would: agrees to the terms, does what each tutorial step shows, wins levels
/// with the pointer and retries a lost one, builds a quest as soon as the coins allow, taps through every window that
/// opens on the way and spends no money.
class Playthrough : public LevelJourney {
protected:
    /// What the player has been through.
    struct Tally {
        int roundsWon = 0;
        /// By the order of the level and of the bonus level before it, 0 for the level itself.
        std::map<std::pair<int, int>, int> roundsLost;
        /// The level that each quest was built before.
        std::vector<int> questsBuilt;
        int livesAwaited = 0;
        int metaLevels = 0;
        std::set<std::string> windows;
        bool hasShipSailed = false;
    };

    /// Plays on until the condition holds, failing when nothing changes for a long while or the time runs out. A
    /// press that could not be made is tried again, as the screen may have been busy.
    AssertionResult PlayUntil(const std::function<bool()>& isDone, double limitSeconds) {
        const double end = clock.Seconds() + limitSeconds;
        std::string lastState;
        std::string lastMishap;
        int lastOrder = 0;
        double lastChange = clock.Seconds();
        // Done only when it holds a while, as the next window may be on its way.
        const auto isSettled = [&] { return isDone() && !RunUntil([&] { return !isDone(); }, SETTLING_SECONDS); };
        while (!isSettled()) {
            if (clock.Seconds() > end)
                return AssertionFailure() << "the time ran out at " << State();
            if (const int order =
                    Player::TryInstance() && Player::Instance().IsLoaded() ? Record().level.currentLevelOrder : 0;
                order != std::exchange(lastOrder, order) && order > 1)
                fmt::print("level {} reached after {:.1f} minutes with {} coins\n", order, clock.Seconds() / 60,
                           Player::Instance().Money().GetCount(CurrencyType::Coin));
            if (std::string state = State(); state != lastState) {
                lastState = std::move(state);
                lastChange = clock.Seconds();
            } else if (clock.Seconds() - lastChange > STUCK_SECONDS) {
                return AssertionFailure() << "the player got stuck at " << lastState << "; " << lastMishap;
            }
            if (const AssertionResult isTaken = TakeTurn(); !isTaken)
                lastMishap = isTaken.message();
        }
        return AssertionSuccess();
    }

    static PlayerData& Record() { return Player::Instance().GetData(); }
    static bool IsChapterDone(int order) {
        return Player::Instance().Quest().IsChapterCompleted(QuestChapterLibrary::Instance().GetItemByOrder(order)->id);
    }
    /// At rest on the island page, with no window and no tutorial step in the way.
    static bool IsIdleAshore() {
        return ScreenName() == ScreenNames::MAIN && !ScreenManager::Instance().SwitchInProgress() &&
               TopWindow().empty() && !TutorialLink::IsPlaying() && !Root().FindDescendant("TransitionShip");
    }

    /// A summary of the player's way, to read beside the test's time.
    void Report() const {
        fmt::print("{} rounds won, {} bonus islands, {:.0f} minutes of play, {} waits for a life\n", tally.roundsWon,
                   tally.metaLevels, clock.Seconds() / 60, tally.livesAwaited);
        fmt::print("quests built before the levels {}\n", fmt::join(tally.questsBuilt, " "));
        for (const auto& [level, count] : tally.roundsLost)
            fmt::print("level {}{} was lost {} times\n", level.first,
                       level.second ? fmt::format(" (bonus {})", level.second) : "", count);
    }

    Tally tally;

private:
    static constexpr double STUCK_SECONDS = 90;
    static constexpr double SETTLING_SECONDS = 3;
    static constexpr Vec2 BESIDE_WINDOW{4, 4};

    bool _isRoundTallied = true;
    std::string _lastScreen;

    static std::string ScreenName() {
        const BaseScreen* screen = ScreenManager::Instance().CurrentScreen();
        return screen ? screen->Name() : "";
    }
    static Ref<Node> Shown(std::string_view name) { return World::Instance().FindActive(name); }
    static bool IsOnBoard() {
        const std::string screen = ScreenName();
        return (screen == ScreenNames::MATCH3 || screen == ScreenNames::MATCH3_TIME ||
                screen == ScreenNames::MATCH3_PVP) &&
               Match3ScreenCore::IsM3ScreenWorking() && Match3ScreenCore::Instance().IsReadyForInteraction();
    }

    /// Where the player is, in words, for a failure and for telling progress from a standstill.
    static std::string State() {
        if (!Player::TryInstance() || !Player::Instance().IsLoaded())
            return "loading";
        const PlayerData& record = Record();
        std::string state = fmt::format("level {}.{} on {}", record.level.currentLevelOrder,
                                        record.level.currentBonusLevelSubOrder, ScreenName());
        if (!TopWindow().empty())
            state += ", window " + TopWindow();
        if (TutorialLink::IsPlaying())
            state += fmt::format(", tutorial step {}", TutorialLink::CurrentStep()->id);
        if (IsOnBoard() && Api().turnMech)
            state += fmt::format(", {} turns left", Api().turnMech->TurnsCountBalance().LeftCount());
        if (IsOnBoard() && Api().goalMech)
            state += fmt::format(", goals at {} of {}", Api().goalMech->GetGoalsCurrentCount(),
                                 Api().goalMech->GetGoalsTotalCount());
        return state + fmt::format(", {} quests done", record.quests.completedQuests.size());
    }

    /// The first quest on offer that the player's coins pay for, as its slot in the quest window.
    static std::optional<size_t> AffordableQuest() {
        const auto& quests = Player::Instance().Quest().ActiveQuests();
        for (size_t slot = 0; slot < quests.size(); ++slot)
            if (const CurrencyItem& cost = quests[slot]->Price().Currency();
                Player::Instance().Money().HasEnough(cost.CurrencyId(), cost.Count()))
                return slot;
        return std::nullopt;
    }

    AssertionResult TakeTurn() {
        Tell();
        if (ScreenManager::Instance().SwitchInProgress()) {
            RunFrames(10);
            return AssertionSuccess();
        }
        if (TutorialLink::IsPlaying() && Shown("TutorialBubble"))
            return DoWhatTheStepShows();
        if (const std::string window = TopWindow(); !window.empty())
            return AnswerWindow(window);

        const std::string screen = ScreenName();
        if (screen == ScreenNames::MATCH3 || screen == ScreenNames::MATCH3_TIME || screen == ScreenNames::MATCH3_PVP)
            return PlayBoard();
        if (screen == ScreenNames::ATTACK_ISLAND || screen == ScreenNames::TREASURE_SEARCH)
            return PlayMetaLevel();
        if (IsIdleAshore())
            return GoOnAshore();
        RunFrames(10);
        return AssertionSuccess();
    }

    /// Notes every window and the ship, however briefly they show.
    void RunFrame() override {
        LevelJourney::RunFrame();
        if (const std::string window = TopWindow(); !window.empty())
            tally.windows.insert(window);
        tally.hasShipSailed |= static_cast<bool>(Root().FindDescendant("TransitionShip"));
    }

    /// Keeps the tally of rounds and bonus islands.
    void Tell() {
        const std::string screen = ScreenName();
        const bool isNewScreen = screen != std::exchange(_lastScreen, screen);
        if (isNewScreen && (screen == ScreenNames::ATTACK_ISLAND || screen == ScreenNames::TREASURE_SEARCH))
            ++tally.metaLevels;
        if (!IsOnBoard())
            return;
        if (const auto outcome = Outcome(); !outcome)
            _isRoundTallied = false;
        else if (!std::exchange(_isRoundTallied, true))
            ++(*outcome == match3::FinishReason::Victory
                   ? tally.roundsWon
                   : tally.roundsLost[{Record().level.currentLevelOrder, Record().level.currentBonusLevelSubOrder}]);
    }

    /// The lit move in a level, or a tap on the arrow, or anywhere when there is none.
    AssertionResult DoWhatTheStepShows() {
        const int id = TutorialLink::CurrentStep()->id;
        RunSeconds(0.4);
        if (!TutorialLink::IsPlaying() || TutorialLink::CurrentStep()->id != id)
            return AssertionSuccess();
        if (TutorialLink::CurrentStep()->m3Mode) {
            if (const AssertionResult isAtRest = WaitForRest(); !isAtRest)
                return isAtRest;
            if (const AssertionResult isMade = MakeBotMove(); !isMade)
                return isMade;
        } else {
            const Ref<Node> arrow = Shown("TutorialArrow");
            Tap(arrow ? ScreenCenterOf(*arrow) : Screen::Size() / 2.0f);
        }
        (void)RunUntil([&] { return !TutorialLink::IsPlaying() || TutorialLink::CurrentStep()->id != id; }, 2);
        return AssertionSuccess();
    }

    AssertionResult AnswerWindow(const std::string& window) {
        RunSeconds(0.5);
        if (TopWindow() != window)
            return AssertionSuccess();
        if (window == "TermsAgreementWindow")
            return Press(window + "/AgreeButton");
        if (window.starts_with("Start") && window.ends_with("LevelWindow"))
            return Press(window + "/PlayButton");
        if (window == "NoContentWindow")
            return Press(window + "/PlayButton");
        if (window == "LoseLevelWindow")
            return Press(window + "/RetryButton");
        if (window == "QuestWindow") {
            // The items come in after the window, and a purchase plays out before the next one can be made.
            RunSeconds(1);
            const auto slot = AffordableQuest();
            const std::string buy = slot ? fmt::format("{}/Quest{}/BuyButton", window, *slot + 1) : "";
            if (slot && FindPressable(buy)) {
                const size_t done = Record().quests.completedQuests.size();
                Tap(ScreenCenterOf(*FindPressable(buy)));
                if (!RunUntil([&] { return Record().quests.completedQuests.size() > done; }, 5))
                    return AssertionFailure() << "the quest was not built";
                tally.questsBuilt.push_back(Record().level.currentLevelOrder);
                return AssertionSuccess();
            }
            if (FindPressable(window + "/CloseButton"))
                return Press(window + "/CloseButton");
            Tap(BESIDE_WINDOW);
            return AssertionSuccess();
        }
        if (window == "GetMoreLivesWindow")
            return WaitForALife(window);
        // A reward, a notice or an offer: the player takes it, closes it or taps beside it.
        RunSeconds(1);
        if (FindPressable(window + "/GetButton"))
            return Press(window + "/GetButton");
        if (FindPressable(window + "/CloseButton"))
            return Press(window + "/CloseButton");
        Tap(BESIDE_WINDOW);
        RunFrames(10);
        return AssertionSuccess();
    }

    /// Puts the game away until a life has come back.
    AssertionResult WaitForALife(const std::string& window) {
        if (const AssertionResult isClosed = Press(window + "/CloseButton"); !isClosed)
            return isClosed;
        ++tally.livesAwaited;
        clock.Advance(Player::Instance().Lives().TimeToNextLife() + 1);
        RunFrames(10);
        return AssertionSuccess();
    }

    AssertionResult PlayBoard() {
        if (!IsOnBoard()) {
            RunFrames(10);
            return AssertionSuccess();
        }
        if (Outcome()) {
            // What follows waits for a tap when no window comes.
            RunSeconds(2);
            if (IsOnBoard() && Outcome() && TopWindow().empty() && !ScreenManager::Instance().SwitchInProgress())
                Tap(Screen::Size() / 2.0f);
            return AssertionSuccess();
        }
        if (!Api().AllowsMoves() || !Api().IsSystemStable()) {
            RunFrames(5);
            return AssertionSuccess();
        }
        if (!MakeBotMove()) {
            RunFrames(30);
            return AssertionSuccess();
        }
        (void)RunUntil([] { return !IsOnBoard() || Outcome() || Api().IsSystemStable(); });
        return AssertionSuccess();
    }

    /// A target or chest that a tap would reach, or what a panel asks for.
    AssertionResult PlayMetaLevel() {
        RunSeconds(1);
        if (const Ref<Node> ok = FindPressable("OkButton")) {
            Tap(ScreenCenterOf(*ok));
            return AssertionSuccess();
        }
        for (const Ref<Node>& items : FindOnCanvas("Items"))
            for (const auto& item : items->Children())
                if (const Hit hit = item->IsActive() ? HitTest(ScreenCenterOf(*item)) : Hit();
                    hit && hit.node->IsWithin(*item)) {
                    Tap(ScreenCenterOf(*item));
                    return AssertionSuccess();
                }
        return AssertionSuccess();
    }

    AssertionResult GoOnAshore() {
        RunSeconds(0.5);
        if (!IsIdleAshore())
            return AssertionSuccess();
        if (AffordableQuest())
            return Press("QuestsButton");
        return Press("BottomPanel/PlayButton", 30);
    }
};

/// The record that the server keeps of its one account; null while it has none or more.
Json UploadedRecord(const std::filesystem::path& serverFolder) {
    const auto players = serverFolder / "players";
    if (!std::filesystem::exists(players) || std::distance(std::filesystem::directory_iterator(players), {}) != 1)
        return nullptr;
    std::ifstream file(std::filesystem::directory_iterator(players)->path());
    return Json::parse(file, nullptr, false)["game"]["syncData"];
}

/// Against the `corvetta-server` program itself, which is stopped and started again with the game.
TEST_F(Playthrough, FromAFirstStartThroughTheFirstIslandAndBackAfterARestart) {
    const TempFolder serverFolder;
    std::optional<ServerProcess> server(std::in_place, serverFolder.path);
    Launch();
    ASSERT_TRUE(PlayUntil([] { return IsIdleAshore() && IsChapterDone(1); }, 3 * 3600));
    Report();
    EXPECT_THAT(Record().tutorial.closedStepIds, testing::IsSupersetOf({1, 4, 6, 160}));
    EXPECT_THAT(tally.windows, testing::IsSupersetOf({"TermsAgreementWindow", "QuestWindow", "StartLevelWindow",
                                                      "DropWindow", "PetWindow", "IslandCompleteWindow"}));
    EXPECT_TRUE(tally.hasShipSailed);
    EXPECT_EQ(Player::Instance().Quest().CurrentChapter()->priority, 2);
    EXPECT_FALSE(std::filesystem::exists(serverFolder.path / "purchases.jsonl"));

    const PlayerData before = Record();
    const int coins = Player::Instance().Money().GetCount(CurrencyType::Coin);
    Quit();
    // The server stops too, and comes back on another port with the accounts that it keeps.
    server.reset();
    const auto players = serverFolder.path / "players";
    ASSERT_TRUE(UploadedRecord(serverFolder.path).is_object());
    const auto keptAt = std::filesystem::last_write_time(std::filesystem::directory_iterator(players)->path());
    server.emplace(serverFolder.path);
    Launch();
    ASSERT_TRUE(WaitForScreen(ScreenNames::MAIN));
    EXPECT_EQ(Record().level.currentLevelOrder, before.level.currentLevelOrder);
    EXPECT_EQ(Record().level.currentBonusLevelSubOrder, before.level.currentBonusLevelSubOrder);
    EXPECT_EQ(Player::Instance().Money().GetCount(CurrencyType::Coin), coins);
    EXPECT_EQ(Record().quests.completedQuests, before.quests.completedQuests);
    EXPECT_EQ(Record().quests.currentChapterId, before.quests.currentChapterId);
    EXPECT_TRUE(IsChapterDone(1));
    EXPECT_EQ(Record().tutorial.closedStepIds, before.tutorial.closedStepIds);

    // The game knows the server's account again, making no other, and sends it the same progress.
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto account = std::filesystem::directory_iterator(players);
            return std::filesystem::last_write_time(account->path()) != keptAt;
        },
        60));
    const Json copy = UploadedRecord(serverFolder.path);
    ASSERT_TRUE(copy.is_object());
    EXPECT_EQ(copy["level"]["currentLevelOrder"], before.level.currentLevelOrder);
    EXPECT_EQ(copy["quests"]["completedQuests"], before.quests.completedQuests);
}

/// Offline, as far as the first island; with CORVETTA_WHOLE_CAMPAIGN set, the whole campaign (the release build's test
/// run plays it so, as the test WholeCampaignOffline):
///
///     CORVETTA_WHOLE_CAMPAIGN=1 build/release/bin/journeys --gtest_filter=Playthrough.OfflineThroughTheCampaign
TEST_F(Playthrough, OfflineThroughTheCampaign) {
    const bool isWhole = std::getenv("CORVETTA_WHOLE_CAMPAIGN") != nullptr;
    Launch();
    ASSERT_TRUE(WaitForWindow("TermsAgreementWindow"));
    const int lastOrder = std::ranges::max(LevelLibrary::Instance().EnumerateItems(), {}, &LevelLibItem::order)->order;
    const auto isAtTheEnd = [&] {
        return IsIdleAshore() &&
               (isWhole ? Record().level.currentLevelOrder > lastOrder && Player::Instance().Quest().IsOnCap()
                        : IsChapterDone(1));
    };
    ASSERT_TRUE(PlayUntil(isAtTheEnd, 48 * 3600));
    Report();
}

} // namespace
} // namespace tallowby::test
