/*
 * Picks the next input for a simulated round by greedy choice. `ChooseAction` first answers a
 * pending prolong offer, then a tutorial step, and otherwise turns the result of `ChooseMove` into
 * a tap or a swipe. `ChooseMove` prices taps and swipes through a `MoveAppraiser` built for that
 * one call, blurs each price with `Misjudged` and keeps the highest. Each blurred price uses up
 * one roll of the dice, so a seed repeats its moves only while the candidates are visited in the
 * same order.
 */
#include "sim/Bot.h"

#include <memory>

#include "match3/boosters/combos/ComboMech.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/finish/FailProlongMech.h"
#include "match3/rules/input/InputActions.h"
#include "match3/rules/swap/SwapMech.h"
#include "match3/rules/turn/TurnMech.h"
#include "match3/rules/tutorial/TutorialMech.h"
#include "sim/MoveAppraiser.h"

namespace tallowby::sim {

using namespace match3;

namespace {

/// A move is taken for up to this many percent more or less than it is worth.
constexpr int MISJUDGEMENT = 30;

/// The action for a tutorial step that asks for something other than a move.
InputActionPtr AnswerTutorial(const TutorialMech::Step& step) {
    if (!step.NeedSpecialAction())
        return std::make_shared<AnyKeyAction>();
    if (!step.boostMarkPoses.empty())
        return std::make_shared<BoostAction>(BoostActionType::Shovel, step.boostMarkPoses.front());
    // The step wants a special action but marks no cell for it. `ChooseAction` then tries a move
    // and, if there is none, skips the tutorial.
    return nullptr;
}

int SwipeWorth(MechApi& api, const MoveAppraiser& appraiser, BoardCell& cell, GridDir dir) {
    if (api.tutorialMech && !api.tutorialMech->TestAllowsNearbyPosAction(cell.pos, cell.pos.GetAdjCell(dir)))
        return 0;
    if (const auto combo = api.comboMech->CheckComboAllowed(cell, dir))
        return appraiser.ComboWorth(*combo);
    BoardCell* target = cell.GetAdjCell(dir);
    if (!target)
        return 0;
    // Most swaps make nothing, so the round is asked only about those that are worth something.
    const int worth = appraiser.SwapWorth({&cell, target, dir, cell.fixedTile, target->fixedTile});
    return worth > 0 && api.swapMech->CheckSwapAllowed(cell, dir) ? worth : 0;
}

int TapWorth(const MechApi& api, const MoveAppraiser& appraiser, const BoardCell& cell) {
    return !api.tutorialMech || api.tutorialMech->TestAllowsTapAction(cell.pos) ? appraiser.TapWorth(cell) : 0;
}

} // namespace

std::optional<Move> Bot::ChooseMove(MechApi& api) {
    if (!api.AllowsMoves())
        return std::nullopt;
    const MoveAppraiser appraiser(api);
    std::optional<Move> best;
    int bestWorth = 0;
    const auto consider = [&](Move move, int worth) {
        // Worthless moves roll no dice and cannot beat the starting 0, so they are never chosen.
        // On a tie the move seen first stays.
        if (const int judged = worth > 0 ? Misjudged(worth) : 0; judged > bestWorth) {
            best = move;
            bestWorth = judged;
        }
    };
    for (BoardCell* cell : api.EnabledBoardCells()) {
        if (!cell->fixedTile || !api.turnMech->IsTurnActionAllowedAtCell(*cell))
            continue;
        consider({cell->pos, GridDir::ZERO}, TapWorth(api, appraiser, *cell));
        for (GridDir dir : GridDir::MAIN_4_DIRS)
            consider({cell->pos, dir}, SwipeWorth(api, appraiser, *cell, dir));
    }
    return best;
}

InputActionPtr Bot::ChooseAction(MechApi& api) {
    if (api.failProlongMech->IsDecisionPending())
        return std::make_shared<AnswerProlongAction>(false);
    const TutorialMech::Step* step = api.tutorialMech ? api.tutorialMech->PlayingStep() : nullptr;
    if (InputActionPtr answer = step ? AnswerTutorial(*step) : nullptr)
        return answer;
    const std::optional<Move> move = ChooseMove(api);
    if (!move)
        return step ? std::make_shared<SkipTutorialAction>() : nullptr;
    if (move->dir == GridDir::ZERO)
        return std::make_shared<TapCellAction>(move->from);
    return std::make_shared<SwipeFromCellAction>(move->from, move->dir);
}

// Gives the worth times 70 to 130, not divided by 100, as it is only compared with others of its
// kind. A move worth 100 becomes 7000 to 13000 and can beat one worth 150, which becomes 10500 to
// 19500.
int Bot::Misjudged(int worth) {
    // The standard distributions differ between libraries; the generator itself does not.
    return worth * (100 - MISJUDGEMENT + static_cast<int>(_dice() % (2 * MISJUDGEMENT + 1)));
}

} // namespace tallowby::sim
