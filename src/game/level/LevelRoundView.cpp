/*
 * Builds the views of a loaded round and takes them down again. Load starts the clocks, makes and
 * loads the mech views and then listens to the round. From there on the round's stable and
 * unstable phases switch the hints on and off, and they come on only while interactions are
 * allowed.
 */
#include "game/level/LevelRoundView.h"

#include "match3/rules/MechApi.h"

namespace tallowby::game {

void LevelRoundView::Load() {
    _scheduler.Activate();
    _juggler.Activate();
    _tweenManager.Activate();
    // Set before the steps that may throw, so that Clear shuts the clocks down after a
    // half-finished load.
    _isLoaded = true;

    CreateMechViews();
    _boardView.Load(*_levelRound.Api().boardMech, GetMechViewsOfType<ITileDestroyingMechView>());
    for (const auto& view : _mechViews)
        view->Load();
    // The input view comes last, as it gathers what the others offer.
    for (const bool isInput : {false, true})
        for (const auto& view : _mechViews)
            if ((view->GetMechId() == match3::MechId::INPUT) == isInput)
                view->PostLoad();
    _hintView.emplace(_levelRound.Api());
    // Comes after the hint view, which both listener callbacks use without a check.
    _levelRound.listener = this;
}

void LevelRoundView::Clear(bool clearAllPools) {
    DeactivateInteractions();
    _hintView.reset();
    for (const auto& view : _mechViews)
        Guarded([&] { view->Dispose(); });
    Guarded([this] { _boardView.Clear(); });
    _levelRound.listener = nullptr;

    // While the views and the clocks are still there, since objects call on both as they go back.
    BaseM3Pool::ReleaseAllInstancesOfAllPools();
    _mechViews.clear();
    if (clearAllPools)
        BaseM3Pool::DisposeAllInstancesOfAllPools();

    // The clocks are stopped once per Load; a Clear without one, or a second Clear, ends here.
    if (!std::exchange(_isLoaded, false))
        return;
    _scheduler.ClearAndDeactivate();
    _juggler.ClearAndDeactivate();
    _tweenManager.ClearAndDeactivate();
}

void LevelRoundView::ActivateInteractions() {
    _interactionsActive = true;
    for (IInteractiveMechView* view : GetMechViewsOfType<IInteractiveMechView>())
        view->AllowInteractions();
    // While the board is still moving, the hints wait for OnSystemStabilized.
    if (_hintView && _levelRound.Api().IsSystemStable())
        _hintView->Activate();
}

void LevelRoundView::DeactivateInteractions() {
    _interactionsActive = false;
    if (_hintView)
        _hintView->Deactivate();
    for (IInteractiveMechView* view : GetMechViewsOfType<IInteractiveMechView>())
        view->DisallowInteractions();
}

void LevelRoundView::OnSystemStabilized() {
    if (_interactionsActive)
        _hintView->Activate();
    systemStabilizedEvent.Invoke();
}

void LevelRoundView::CreateMechViews() {
    // A mech for which the factory returns null simply has no view.
    for (match3::BaseMech* mech : _levelRound.EnumerateMechsOfType<match3::BaseMech>())
        if (auto view = MechViewFactory::CreateMechView(*mech))
            _mechViews.push_back(std::move(view));
}

} // namespace tallowby::game
