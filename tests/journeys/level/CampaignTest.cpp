#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "game/app/screens/ScreenManager.h"
#include "game/data/library/LevelLibraries.h"
#include "journeys/LevelJourney.h"
#include "match3/core/BaseM3.h"
#include "match3/core/board/BoardCell.h"
#include "match3/rules/Replay.h"
#include "platform/render/Screen.h"

namespace tallowby::test {
namespace {

using namespace game;

const std::filesystem::path SOURCE_DIR = CORVETTA_SOURCE_DIR;

/// A shipped level as the content names it: "007" or "time/002".
struct ShippedLevel {
    std::string name;

    bool IsTimed() const { return name.starts_with("time/"); }
    std::string File() const {
        return fmt::format("{}/main/{}.json", IsTimed() ? "levelTime" : "level", name.substr(name.rfind('/') + 1));
    }
    /// The round that the bot won there, kept by tools/sim/replays.py.
    std::filesystem::path WonRound() const {
        std::string flat = name;
        std::ranges::replace(flat, '/', '-');
        return SOURCE_DIR / "tests/replays/campaign" / (flat + ".txt");
    }

    friend void PrintTo(const ShippedLevel& level, std::ostream* out) { *out << level.name; }
};

std::vector<ShippedLevel> ShippedLevels() {
    std::vector<ShippedLevel> levels;
    for (const std::string folder : {"", "time/"})
        for (const auto& entry : std::filesystem::directory_iterator(SOURCE_DIR / "content/levels" / folder))
            if (entry.path().extension() == ".yaml")
                levels.push_back({folder + entry.path().stem().string()});
    std::ranges::sort(levels, {}, &ShippedLevel::name);
    return levels;
}

class Campaign : public LevelJourney, public testing::WithParamInterface<ShippedLevel> {
protected:
    static ReplayPtr ReadReplay(const std::filesystem::path& path) {
        std::ifstream file(path);
        std::string code;
        file >> code;
        const auto replay = std::make_shared<match3::Replay>();
        match3::DecodeErrorType error{};
        if (!match3::BaseM3::Instance()->GetReplayDecoder().TryLoadReplayFromString(code, *replay, error))
            return nullptr;
        return replay;
    }

    /// The library's item for the level file, or null.
    static auto Find(const auto& library, const std::string& file) {
        const auto& items = library.EnumerateItems();
        const auto found = std::ranges::find(items, file, [](const auto& item) { return item->file; });
        return found != items.end() ? *found : nullptr;
    }

    /// Opens the level on the screen that the player would meet it on; with a replay, to play that there.
    testing::AssertionResult Open(const ShippedLevel& level, ReplayPtr replay) {
        ScreenManager& screens = ScreenManager::Instance();
        std::string_view screen = ScreenNames::MATCH3;
        if (level.IsTimed()) {
            const auto item = Find(LevelTimeLibrary::Instance(), level.File());
            if (!item)
                return testing::AssertionFailure() << "the library has no " << level.File();
            screens.SwitchToMatch3TimeScreen(item, true, std::move(replay));
            screen = ScreenNames::MATCH3_TIME;
        } else if (const auto item = Find(LevelLibrary::Instance(), level.File()); !item) {
            return testing::AssertionFailure() << "the library has no " << level.File();
        } else if (item->IsPvp()) {
            screens.SwitchToMatch3PvpScreen(item, {2, "Mara"}, {}, true, std::move(replay));
            screen = ScreenNames::MATCH3_PVP;
        } else {
            screens.SwitchToMatch3Screen(item, {}, true, std::move(replay));
        }
        RunFrames(2);
        if (!RunUntil([] { return !ScreenManager::Instance().SwitchInProgress(); }))
            return testing::AssertionFailure() << "the switch did not end";
        return WaitForScreen(screen);
    }

    /// Whether every cell of the board lies wholly on the screen.
    static testing::AssertionResult BoardFitsTheScreen() {
        const Vec2 halfCell = (PointOf({1, 1}) - PointOf({0, 0})) / 2.0f;
        for (const match3::BoardCell* cell : Api().EnabledBoardCells()) {
            const Vec2 centre = PointOf(cell->pos);
            const Vec2 low = glm::min(centre - halfCell, centre + halfCell);
            const Vec2 high = glm::max(centre - halfCell, centre + halfCell);
            if (low.x < 0 || low.y < 0 || high.x > Screen::Size().x || high.y > Screen::Size().y)
                return testing::AssertionFailure() << "the cell at row " << cell->pos.row << ", column "
                                                   << cell->pos.col << " reaches off the screen";
        }
        return testing::AssertionSuccess();
    }
};

// Every shipped level opens with its views and its whole board on the screen, and the round that the bot won there
// plays to a victory on the screen too.
TEST_P(Campaign, OpensWithItsBoardOnTheScreenAndAWonRoundWinsItAgain) {
    const ShippedLevel& level = GetParam();
    ASSERT_TRUE(LaunchAtMainScreen());
    ASSERT_TRUE(Open(level, nullptr));
    // A time level's board stands in place from the start, with nothing sliding in.
    ASSERT_TRUE(level.IsTimed() ? WaitForRest() : WaitForBoard());
    EXPECT_TRUE(BoardFitsTheScreen());
    Screenshot("campaign-" + level.name.substr(level.name.rfind('/') + 1) + (level.IsTimed() ? "-time" : ""));

    const ReplayPtr replay = ReadReplay(level.WonRound());
    ASSERT_TRUE(replay) << level.WonRound() << " holds no replay; record one with tools/sim/replays.py --record";
    ASSERT_TRUE(Open(level, replay));
    ASSERT_TRUE(RunUntil([] { return Outcome().has_value(); }, 300));
    EXPECT_EQ(Outcome(), match3::FinishReason::Victory);
}

INSTANTIATE_TEST_SUITE_P(, Campaign, testing::ValuesIn(ShippedLevels()), [](const auto& info) {
    std::string name = info.param.name;
    std::erase(name, '/');
    return name;
});

} // namespace
} // namespace tallowby::test
