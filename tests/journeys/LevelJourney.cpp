/*
 * Plays levels through the real board: it launches the application, switches to a level, waits for
 * the board and makes moves with taps and swipes. What to do and when to go on is read from the
 * round's model, while the moves themselves go through screen points, as a player's would. Each
 * move needs a board at rest, so starting a level ends in a wait and the bot waits again after
 * each move. A last group of checks compares the shown tiles with the model.
 */
#include "journeys/LevelJourney.h"

#include "game/app/screens/ScreenManager.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/Player.h"
#include "game/level/board/BoardView.h"
#include "match3/boosters/BoostTileMech.h"
#include "match3/core/board/BoardCell.h"
#include "match3/rules/TurnHint.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/tutorial/TutorialMech.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace tallowby::test {
namespace {

using namespace game;
using namespace match3;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

// Made levels count up from here, 9000, 9001 and so on, with the order equal to the id. The count
// belongs to the test object, so each test begins at 9000 again.
constexpr int FIRST_MADE_LEVEL_ID = 9000;

/// A hint that makes a booster comes first, then one that collects a wanted colour.
std::pair<bool, int> WorthOf(const TurnHint& hint, const MechApi& api) {
    // The colour is taken from the cell where the swap starts, which may hold no tile; such a hint
    // is not wanted for its colour.
    const Tile* tile = hint.swapFromCell->fixedTile;
    bool isWanted = false;
    for (const auto& goal : api.goalMech->roundGoals)
        isWanted |=
            tile && !goal.IsComplete() && goal.providerMechId == MechId::SIMPLE_TILE && goal.subId == tile->colorId;
    // Pairs compare by their first member, then by the second: a wanted hint rated 1 beats an
    // unwanted one rated 50, and the rating decides between equals.
    return {isWanted || hint.type != TurnHintType::SmallMatch, hint.rating};
}

} // namespace

AssertionResult LevelJourney::LaunchIntoFirstLevel() {
    SavePlayer([](PlayerData& record) { record.privacyAccept = true; });
    Launch();
    const AssertionResult isThere = WaitForScreen(ScreenNames::MATCH3);
    return isThere ? WaitForBoard() : isThere;
}

// Does nothing while the application runs, so levels can be started one after another in one test.
// After a fresh launch it waits for the first level's board and then finishes that level in the
// player's data.
AssertionResult LevelJourney::LaunchUnlessRunning(int) {
    if (app)
        return AssertionSuccess();
    const AssertionResult isLaunched = LaunchIntoFirstLevel();
    if (isLaunched)
        Player::Instance().Level().FinishStandardLevel(false);
    return isLaunched;
}

AssertionResult LevelJourney::StartLevel(Match3ScreenParamsForLoad params) {
    if (const AssertionResult isRunning = LaunchUnlessRunning(2); !isRunning)
        return isRunning;
    ScreenManager::Instance().SwitchToMatch3Screen(params.levelToPlay, params.startBoosts, params.debugMode,
                                                   params.replay);
    // The level screen may already be the current one, left from the launch or an earlier level.
    // That the wait also asks for no switch in progress keeps it from settling for the old screen.
    const AssertionResult isThere = WaitForScreen(ScreenNames::MATCH3);
    return isThere ? WaitForBoard() : isThere;
}

AssertionResult LevelJourney::StartLevel(int order) {
    // The launch comes before the library is asked for the item. The overload called below checks
    // again, finds the application running and goes straight on.
    if (const AssertionResult isRunning = LaunchUnlessRunning(std::max(order, 2)); !isRunning)
        return isRunning;
    return StartLevel({LevelLibrary::Instance().GetItemByOrder(order)});
}

// Touches the data folder and nothing of the application, so it may run before the launch. The
// first item has the id 9000 and its level is written to Levels/level/made/9000.json.
std::shared_ptr<LevelLibItem> LevelJourney::MakeLevelItem(const TestLevel& level) {
    const auto item = std::make_shared<LevelLibItem>();
    item->order = item->id = FIRST_MADE_LEVEL_ID + _madeLevelCount++;
    item->hardness = EServerLevelHardness::Casual;
    item->file = fmt::format("level/made/{}.json", item->id);
    dataFolder.Write("Levels/" + item->file, level.Text());
    return item;
}

AssertionResult LevelJourney::WaitForBoard(double limitSeconds) {
    // Needs the level screen to be there already. Being ready for interaction does not mean that
    // the tiles have stopped, hence the second wait.
    if (!RunUntil([] { return Match3ScreenCore::Instance().IsReadyForInteraction(); }, limitSeconds))
        return AssertionFailure() << "the board did not arrive";
    return WaitForRest();
}

AssertionResult LevelJourney::WaitForRest(double limitSeconds) {
    // A finished round counts as rest, since its board need not become stable any more.
    if (RunUntil([] { return Outcome() || Api().IsSystemStable(); }, limitSeconds))
        return AssertionSuccess();
    return AssertionFailure() << "the board did not come to rest";
}

Vec2 LevelJourney::PointOf(GridCell cell) {
    return Match3ScreenCore::Scene().boardCamera->WorldToScreenPoint(BoardView::GetCellCenter(cell));
}

void LevelJourney::SwipeCell(GridCell from, GridDir dir) {
    // Swipes from the centre of the cell to the centre of its neighbour in that direction.
    Swipe(PointOf(from), PointOf(from.GetAdjCell(dir)), 2);
}

AssertionResult LevelJourney::MakeBotMove() {
    MechApi& api = Api();
    // A playing tutorial step decides the move, and the hints are not looked at. Two marked swap
    // cells come first, then a marked booster, then the last of the marked tap cells; a step with
    // no marks gets a tap on the centre of the board.
    if (const auto* step = api.tutorialMech ? api.tutorialMech->PlayingStep() : nullptr) {
        if (const auto& cells = step->swapMarkPoses; cells.size() > 1)
            SwipeCell(cells[0], GridDir::FromTo(cells[0], cells[1]));
        else if (!step->boostMarkPoses.empty())
            TapCell(step->boostMarkPoses.front());
        else
            TapCell(step->tapMarkPoses.empty() ? api.BoardArea().CenterCell() : step->tapMarkPoses.back());
        return AssertionSuccess();
    }

    std::vector<TurnHint> hints;
    api.GetTurnHints(hints);
    // With no hints this is the end iterator, which has to be ruled out before it is used.
    const auto best = std::ranges::max_element(hints, {}, [&](const TurnHint& hint) { return WorthOf(hint, api); });
    // Only a booster that the round would fire on a tap: one under a cloud, say, takes none.
    const auto booster = std::ranges::find_if(api.BoardTiles(), [&](const Tile* tile) {
        return tile->BelongsTo(MechId::BOOST_TILE) && tile->fixedCell &&
               api.boostTileMech->HasAnyTapActionOnField({tile->fixedCell});
    });
    // A booster on the board goes before a small match, even one of a wanted colour, but after a
    // swap that does more. With a booster there and a wanted small match as the best hint, the
    // booster is tapped.
    if (booster != api.BoardTiles().end() && (best == hints.end() || best->type == TurnHintType::SmallMatch))
        TapCell((*booster)->fixedCell->pos);
    else if (best != hints.end())
        SwipeCell(best->swapFromCell->pos, best->swapDir);
    else
        return AssertionFailure() << "there is no move";
    return AssertionSuccess();
}

AssertionResult LevelJourney::PlayWithBot(int moveLimit) {
    // Also true when the round takes no more moves without having reported an outcome.
    const auto isOver = [] { return Outcome() || !Api().AllowsMoves(); };
    for (int move = 0; move < moveLimit && !isOver(); ++move) {
        if (const AssertionResult isMade = MakeBotMove(); !isMade)
            return isMade;
        // The next move needs a board at rest. The wait also ends when the round is over, so the
        // board may still be moving on return.
        if (!RunUntil([&] { return isOver() || Api().IsSystemStable(); }))
            return AssertionFailure() << "the board did not come to rest";
    }
    // Success covers the used-up move limit as well, so it does not tell that the round was won or
    // even ended; Outcome tells that.
    return AssertionSuccess();
}

bool LevelJourney::IsLit(const TileView& view) {
    const auto sprites = view.ContentDisplay().GetAllInChildren<SpriteRenderer>();
    // Goes by the sprite's name, so renaming the lit sprites would make every tile pass as unlit.
    // A renderer without a sprite is passed over.
    return std::ranges::any_of(sprites, [](const Ref<SpriteRenderer>& renderer) {
        return renderer->sprite && renderer->sprite->name.starts_with("simpleTile-hl-");
    });
}

// Works in two passes. The first goes from each tile of the model to its view and checks
// visibility, place, scale and look; the second counts the views.
AssertionResult LevelJourney::TilesMatchModel() {
    constexpr float TOLERANCE = 0.01f;
    for (const Tile* tile : Api().BoardTiles()) {
        const TileView* view = TilesView::Instance().GetTileViewByModel(*tile);
        if (!view || view->Model() != tile || !view->Display().IsActiveInHierarchy())
            return AssertionFailure() << tile->ToString() << " is not shown";
        const Node& content = view->ContentDisplay();
        if (glm::distance(Vec2(content.Position()), Vec2(BoardView::GetLocalPosition(tile->CenterPoint()))) > TOLERANCE)
            return AssertionFailure() << tile->ToString() << " is shown out of place";
        if (glm::distance(Vec2(content.WorldScale()), Vec2(1)) > TOLERANCE)
            return AssertionFailure() << tile->ToString() << " is shown at the scale " << content.WorldScale().x;
        if (IsLit(*view))
            return AssertionFailure() << tile->ToString() << " is still lit";
    }

    // The first pass cannot notice a view whose tile has left the model. With 60 tiles and one
    // such leftover, 61 nodes named "TileView" are found in the board's layers and the check
    // fails.
    size_t shownCount = 0;
    for (const auto& layer : Match3ScreenCore::Scene().board->Children())
        shownCount += std::ranges::count(layer->Children(), "TileView", &Node::name);
    if (shownCount != Api().BoardTiles().size())
        return AssertionFailure() << shownCount << " tiles are shown, of " << Api().BoardTiles().size();
    return AssertionSuccess();
}

} // namespace tallowby::test
