/*
 * Shows move hints one after another while it is active. UpdateM3 counts down and calls
 * TryShowHint, which collects and ranks the moves if the list is empty; AnimateShow then builds
 * one sequence that wobbles the tiles, lights the gems of a match and finally removes the pieces.
 * Activate must be called again after Deactivate, or after no move was found. _pieces holds what
 * the present hint has taken from the pools, until HideHint releases it.
 */
#include "game/level/hints/HintView.h"

#include <array>

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/hints/HintGfx.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/goal/GoalMech.h"
#include "match3/rules/turn/TurnMech.h"
#include "match3/rules/tutorial/TutorialMech.h"
#include "platform/async/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

using match3::TurnHintType;

/// The wait before the first hint and the pause after each.
constexpr float BEFORE_SHOW_DELAY = 3;
constexpr float MATCH_HINT_DURATION = 4.4f;
constexpr float COMBO_HINT_DURATION = 3.4f;
constexpr float TILE_MOVE_START_DELAY = 0.8f;
/// The outline stops emitting this long before the end, and so fades.
constexpr float OUTLINE_FADE_TIME = 0.8f;

struct WobbleStep {
    /// Towards the other tile, in board units.
    float position;
    float ticks;
};
constexpr float WOBBLE_TICK = 0.015f;
// The ticks add up to 80, so the wobble lasts 80 * 0.015 = 1.2 seconds.
constexpr std::array<WobbleStep, 9> WOBBLE{
    {{0.06f, 10}, {-0.02f, 9}, {0.06f, 8}, {-0.02f, 9}, {0, 8}, {0, 10}, {0.137f, 10}, {-0.02f, 9}, {0, 7}}};

TileView* ViewAt(const match3::BoardCell& cell) {
    return cell.fixedTile ? TilesView::Instance().GetTileViewByModel(*cell.fixedTile) : nullptr;
}

} // namespace

HintView::HintView(match3::MechApi& api)
    : _api(api), _raisedTiles(Match3ScreenCore::Layers().explosion.fig1->CreateChild("HintedTiles")) {
    M3Juggler::Add(this);
}

HintView::~HintView() {
    if (_raisedTiles)
        _raisedTiles->Destroy();
}

void HintView::Activate() {
    if (_isActive || (_api.turnMech->TurnsCountBalance().IsComplete() && _api.goalMech->TestAllRoundGoalsCompleted()))
        return;
    _isActive = true;
    _leftTimeTillShow = BEFORE_SHOW_DELAY;
}

void HintView::Deactivate() {
    // Cleared before the sequence is completed, so that a shine callback run by that takes no new
    // pieces.
    _isActive = false;
    _possibleHints.clear();
    _sequence.Complete();
}

void HintView::UpdateM3() {
    if (!_isActive)
        return;
    _leftTimeTillShow -= Time::Delta();
    if (_leftTimeTillShow <= 0 && !_sequence.IsActive())
        TryShowHint();
}

void HintView::TryShowHint() {
    if (_possibleHints.empty()) {
        _api.GetTurnHints(_possibleHints);
        // A scripted step takes its marked move alone; a hint at any other would point at a move that is refused.
        if (const match3::TutorialMech* tutorial = _api.tutorialMech)
            std::erase_if(_possibleHints, [tutorial](const match3::TurnHint& hint) {
                const match3::GridCell from = hint.swapFromCell->pos;
                return !tutorial->TestAllowsNearbyPosAction(from, from.GetAdjCell(hint.swapDir));
            });
        // The sort is stable, so moves of equal rating keep the shuffled order: ratings 2, 5, 2
        // give the 5 first, then the two others in random order.
        Random::Shared().Shuffle(_possibleHints);
        std::ranges::stable_sort(_possibleHints, std::greater(), &match3::TurnHint::rating);
        _nextHintIndex = 0;
    }
    // With no move to show, hints switch off rather than search again every frame. Otherwise the
    // index wraps: three hints are shown as 0, 1, 2, 0.
    if (_possibleHints.empty())
        _isActive = false;
    else
        AnimateShow(_possibleHints[_nextHintIndex++ % _possibleHints.size()]);
}

void HintView::AnimateShow(const match3::TurnHint& hint) {
    const bool isCombo = hint.type == TurnHintType::Combo;
    const float duration = isCombo ? COMBO_HINT_DURATION : MATCH_HINT_DURATION;
    // Counted from the start of the hint: 4.4 + 3 = 7.4 seconds for a match, 6.4 for a combo.
    _leftTimeTillShow = duration + BEFORE_SHOW_DELAY;

    match3::TurnHintDetails details;
    _api.GetTurnHintDetails(hint, details);
    if (hint.type != TurnHintType::SmallMatch)
        AddBorders(details, duration - OUTLINE_FADE_TIME);

    // Made through the tween manager, because its callbacks capture this and must not outlive the
    // round's views.
    _sequence = M3TweenManager::GetNewSequence();
    AnimateTile(*hint.swapFromCell, hint.swapDir);
    // In a combo both tiles move, towards each other; otherwise the matching gems shine. The
    // callback copies details, a local that is gone by then.
    if (isCombo)
        AnimateTile(*details.swapToCell, hint.swapDir.BackDir());
    else
        _sequence.InsertCallback(TILE_MOVE_START_DELAY, [this, details] { AnimateShine(details); });
    // Appending puts LowerTiles at the end of the wobble, at 0.8 + 1.2 = 2 seconds. So it must
    // follow the tile tweens and precede the insertion of HideHint, which would push the end to
    // 4.4 or 3.4.
    _sequence.AppendCallback([this] { LowerTiles(); }).InsertCallback(duration, [this] { HideHint(); });
}

void HintView::AnimateTile(const match3::BoardCell& cell, match3::GridDir direction) {
    const TileView* const view = ViewAt(cell);
    if (!view)
        return;
    BoardView::TransferToLayer(view->Display(), _raisedTiles);
    float time = TILE_MOVE_START_DELAY;
    for (const WobbleStep& step : WOBBLE) {
        const Vec3 offset = BoardView::GetVectorFromDir(direction) * step.position;
        const float duration = step.ticks * WOBBLE_TICK;
        // The content moves within the tile's own node, so the last offset of 0 brings it back to
        // rest.
        _sequence.Insert(time, tween::LocalMove(view->ContentDisplay(), offset, duration).SetEase(Ease::Linear));
        time += duration;
    }
}

void HintView::AnimateShine(const match3::TurnHintDetails& details) {
    const match3::Tile* const movedTile = details.swapFromCell->fixedTile;
    // This runs 0.8 seconds into the hint, when hints may be off or the tile gone.
    if (!_isActive || !movedTile || !movedTile->hasColor)
        return;
    const auto shine = [&](const match3::BoardCell& cell) {
        const TileView* const view = ViewAt(cell);
        if (!view || cell.fixedTile->colorId != movedTile->colorId)
            return;
        M3GfxAnimation& element = HintGfx::Instance().GetHintElement(movedTile->colorId, view->ContentDisplay());
        element.PlayOnce("shine");
        _pieces.push_back(&element);
    };
    shine(*details.swapFromCell);
    for (const match3::BoardCell* cell : details.formCells)
        shine(*cell);
}

void HintView::AddBorders(const match3::TurnHintDetails& details, float duration) {
    std::vector<match3::GridCell> cells;
    for (const match3::BoardCell* cell : details.formCells)
        cells.push_back(cell->pos);
    const HintOutline outline(cells);

    HintGfx& gfx = HintGfx::Instance();
    const Ref<Node>& layer = Match3ScreenCore::Layers().explosion.back;
    for (const HintOutline::Corner& corner : outline.corners)
        _pieces.push_back(&gfx.GetAngle(corner, layer, duration));
    for (const HintOutline::Run& run : outline.runs) {
        _pieces.push_back(&gfx.GetLine(run, layer, duration));
        if (run.length > 1)
            _pieces.push_back(&gfx.GetStar(run, layer, duration));
    }
}

void HintView::LowerTiles() {
    // The transfer takes the child away from this node, which is what ends the loop.
    while (_raisedTiles->ChildCount() > 0)
        BoardView::TransferToTileLayer(*_raisedTiles->Child(0));
}

void HintView::HideHint() {
    // The list is emptied first, so a second call releases nothing twice.
    for (M3GfxObject* piece : std::exchange(_pieces, {}))
        piece->Release();
}

} // namespace tallowby::game
