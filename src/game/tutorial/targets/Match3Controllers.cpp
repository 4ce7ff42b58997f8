/*
 * Ties tutorial steps to a running match-3 round. One controller follows the scripted step that
 * the round's model is playing: it lights the marked cells, limits where boosters may be used and
 * sees the step as done when the model moves on. The other finds a booster's button and makes it
 * free to use. They share the panel's free mode, which the button's search switches on and the end
 * of a scripted step with booster marks switches off.
 */
#include "game/tutorial/targets/Match3Controllers.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/app/buttons/GameButton.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/panels/LevelBoostsPanel.h"
#include "game/level/views/round/TutorialMechView.h"
#include "game/level/views/tools/BoostActionMechView.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/goal/GoalMech.h"

namespace tallowby::game {
namespace {

[[noreturn]] void ThrowAtLoad(const std::string& problem) {
    throw std::runtime_error(problem + " current stepId = none");
}

constexpr TutorialArrow::Placement BOOST_ARROW{90, 150};

/// Above the booster, as along the single row of a tall screen; where another booster stands there, as in the two
/// rows of a wide screen, on the first side that is free.
TutorialArrow::Placement BoostArrow(const Node& item) {
    // Tried in the order above, right, left, below. An item at (100, 0) has its first spot at
    // (100, 150), and the next at (250, 0). If none is free, the arrow goes above after all.
    for (const float angle : {90.0f, 0.0f, 180.0f, 270.0f}) {
        const Vec2 spot = Vec2(item.LocalPosition()) +
                          BOOST_ARROW.distance * Vec2(std::cos(glm::radians(angle)), std::sin(glm::radians(angle)));
        // The item is among its parent's children, so it is left out; otherwise one wider than the
        // arrow's distance would block its own arrow.
        const bool isFree = std::ranges::none_of(item.Parent()->Children(), [&](const std::shared_ptr<Node>& other) {
            return other.get() != &item && other->IsActive() &&
                   glm::distance(Vec2(other->LocalPosition()), spot) < item.Size().x;
        });
        if (isFree)
            return {angle, BOOST_ARROW.distance};
    }
    return BOOST_ARROW;
}

// An empty target means "not yet", and the search is run again. What waiting would not mend, such
// as a missing or locked booster, throws instead.
ButtonController::Target FindFreeBoostButton(BoostType boostType) {
    const Ref<LevelBoostsPanel>& panel = LevelBoostsPanel::CurrentInstance();
    if (!panel)
        throw std::runtime_error("tutorial boosts panel not found!");
    Match3ScreenCore& core = Match3ScreenCore::Instance();
    if (!panel->IsReadyForInteraction() || !core.IsReadyForInteraction() || !core.LevelRound().Api().IsSystemStable())
        return {};
    const Ref<LevelBoostsPanelItem> item = panel->GetItem(boostType);
    if (!item)
        throw std::runtime_error(fmt::format("tutorial booster {} is not on the panel!", static_cast<int>(boostType)));
    const Ref<GameButton> button = item->GetNode().Get<GameButton>();
    if (button->IsLocked())
        throw std::runtime_error("tutorial booster is locked!");
    // Comes after all the checks, so a search that gives up or throws leaves the booster at its
    // usual price.
    item->SwitchFreeMode(true);
    return {.button = button, .arrow = BoostArrow(item->GetNode())};
}

} // namespace

Match3StepController::Match3StepController()
    : _view(TutorialMechView::TryInstance()),
      _mech(Match3ScreenCore::Instance().LevelRound().FindMech<match3::TutorialMech>()) {
    if (!_mech)
        ThrowAtLoad("tutorial mech not found!");
    if (!_mech->IsPlaying())
        ThrowAtLoad("tutorial mech is not playing!");
    if (!_view)
        ThrowAtLoad("tutorial mech view not found!");
    // Kept to be compared later: the step is over once the model plays another one or none.
    _step = _mech->PlayingStep();
}

bool Match3StepController::TryGetReady() {
    // A step that ended during the wait counts as ready, or the wait for a stable board could hold
    // up a step with nothing left to do.
    if (IsActionDone())
        return true;
    if (!_mech->IsReadyForInteraction() || !Match3ScreenCore::Instance().IsReadyForInteraction())
        return false;
    if (!_step->boostMarkPoses.empty())
        BoostActionMechView::Instance().SetOnlyAllowedPoses(_step->boostMarkPoses);
    return true;
}

std::vector<TutorialHiderHoleData> Match3StepController::EnumerateHolesForHider() const {
    RequireOpenRound();
    std::vector<TutorialHiderHoleData> holes;
    for (const match3::GridCell cell : _step->highlightMarkPoses)
        holes.push_back(TutorialHiderHoleData::Create(match3::GridRect(cell)));
    return holes;
}

// There are three outcomes: true when the model has moved on, an exception when the round is
// closed or won, and false while the player still has to act. Moving on is tested first, so a move
// that ends the step and also completes the goals counts as done, not as cancelled.
bool Match3StepController::IsActionDone() const {
    // `_view` goes first here and in the other methods, because `_mech` and `_step` may be read
    // only while it lives.
    if (_view && _mech->PlayingStep() != _step)
        return true;
    RequireOpenRound();
    return false;
}

void Match3StepController::EndActionTracking() {
    if (const auto& panel = LevelBoostsPanel::CurrentInstance(); panel && _view && !_step->boostMarkPoses.empty())
        panel->SwitchOffFreeMode();
    // Done for a step without marks too, and even if the view has gone, so no limit on poses
    // outlasts the step.
    if (BoostActionMechView* boostActions = BoostActionMechView::TryInstance())
        boostActions->ClearOnlyAllowedPoses();
}

void Match3StepController::RequireOpenRound() const {
    // A lucky cascade may complete the goals between two steps.
    if (!_view || _mech->api->goalMech->TestAllRoundGoalsCompleted())
        throw CancelledError();
}

// The arrow given here is a fallback; the placement found along with the button takes precedence.
InGameBoostButtonController::InGameBoostButtonController(BoostType boostType)
    : ButtonController([boostType] { return FindFreeBoostButton(boostType); }, "LevelBoostsPanelItemHole",
                       BOOST_ARROW) {}

} // namespace tallowby::game
