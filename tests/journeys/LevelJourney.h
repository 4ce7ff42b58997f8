#pragma once

#include "game/app/screens/ScreenParams.h"
#include "game/data/library/LevelLibItems.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/board/TileView.h"
#include "journeys/Journey.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/finish/FinishMech.h"
#include "match3/support/TestLevel.h"

namespace tallowby::test {

/// A journey that plays on the board, with the pointer.
class LevelJourney : public Journey {
protected:
    using Journey::Journey;

    /// The very first start, up to the moment when level 1 can be played.
    testing::AssertionResult LaunchIntoFirstLevel();
    /// Launches the application unless it is running, switches to the level screen and waits for the board.
    testing::AssertionResult StartLevel(game::Match3ScreenParamsForLoad params);
    /// The shipped level of that order.
    testing::AssertionResult StartLevel(int order);
    testing::AssertionResult StartLevel(const match3::TestLevel& level) { return StartLevel({MakeLevelItem(level)}); }
    /// Puts a level into the cache of downloaded ones, and makes a library item for it that no library lists.
    std::shared_ptr<game::LevelLibItem> MakeLevelItem(const match3::TestLevel& level);

    static game::IslandLevelRound& Round() { return game::Match3ScreenCore::Instance().LevelRound(); }
    static match3::MechApi& Api() { return Round().Api(); }
    /// Empty while the round goes on.
    static std::optional<match3::FinishReason> Outcome() { return Api().finishMech->ReportedReason(); }

    /// Until the board has slid into place and is at rest.
    testing::AssertionResult WaitForBoard(double limitSeconds = 40);
    /// Until nothing moves in the model, or the round has ended.
    testing::AssertionResult WaitForRest(double limitSeconds = 60);

    /// The screen point of a cell's centre.
    static Vec2 PointOf(match3::GridCell cell);
    void TapCell(match3::GridCell cell) { Tap(PointOf(cell)); }
    /// Returns with the move just begun.
    void SwipeCell(match3::GridCell from, match3::GridDir dir);
    /// Begins a good move on a board at rest: the one that a tutorial step asks for, or else one that serves the goals.
    testing::AssertionResult MakeBotMove();
    /// Makes that many such moves and lets each play out. It stops early when the round takes no more.
    testing::AssertionResult PlayWithBot(int moveLimit = 200);

    /// Whether each tile of a board at rest is shown unlit in its cell at full size, and no other tile is shown.
    static testing::AssertionResult TilesMatchModel();
    /// Whether a gem shows its pressed look.
    static bool IsLit(const game::TileView& view);

private:
    testing::AssertionResult LaunchUnlessRunning(int levelOrder);

    int _madeLevelCount = 0;
};

} // namespace tallowby::test
