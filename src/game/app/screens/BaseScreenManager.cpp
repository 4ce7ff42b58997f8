/*
 * Drives the change from one screen to the next. A full switch ends the current screen's work,
 * shows the curtains, unloads it, loads the target and starts it. A pre-switch does only the
 * loading, and a post-switch later does the rest with the screen already loaded. The state and the
 * in-progress flag keep switches from overlapping, and the cancellation source, triggered by
 * Dispose, is checked after the waits so that a suspended switch does not go on with screens that
 * are gone.
 */
#include "game/app/screens/BaseScreenManager.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "services/logging/Syslog.h"

namespace tallowby::game {

void BaseScreenManager::Init() {
    ChangeState(StateType::WaitingForInit, StateType::WaitingForStart);
    PerformInit();
}

void BaseScreenManager::Start() {
    // Standby is set before the hook runs, so the hook can start the first switch itself.
    ChangeState(StateType::WaitingForStart, StateType::Standby);
    PerformStart();
}

void BaseScreenManager::Dispose() {
    if (std::exchange(_state, StateType::Disposed) == StateType::Disposed)
        return;
    // Comes before the screens are cleared, so a switch that is still waiting ends at its next
    // check.
    _switchCancellation.Cancel();
    _currentScreen = nullptr;
    _previousScreen = nullptr;
    for (const auto& screen : _screens)
        SmartDisposeScreen(*screen);
    _screens.clear();
    PerformDispose();
}

BaseScreen* BaseScreenManager::GetScreen(std::string_view name) const {
    const auto found = std::ranges::find(_screens, name, &BaseScreen::Name);
    return found == _screens.end() ? nullptr : found->get();
}

void BaseScreenManager::AddNonUiInteractionLock() {
    // Only the step from 0 to 1 reaches the screen. With no screen at work the lock is just
    // counted, and ShowCurrentScreenAsync applies it later.
    if (++_nonUiInteractionLockCount == 1 && _currentScreen && _currentScreen->IsWorking())
        _currentScreen->LockNonUiInteractions();
}

void BaseScreenManager::RemoveNonUiInteractionLock() {
    if (--_nonUiInteractionLockCount < 0)
        throw std::logic_error("wrong _nonUiInteractionLockCount!");
    if (_nonUiInteractionLockCount == 0 && _currentScreen && _currentScreen->IsWorking())
        _currentScreen->UnlockNonUiInteractions();
}

Task<> BaseScreenManager::SwitchToScreenAsync(std::string_view target, bool withCurtains, ScreenParams params) {
    // The name is copied here, before any waiting, so the caller's view need not outlive the call.
    return SwitchAsync(SwitchType::Full, {std::string(target), std::move(params)}, withCurtains);
}

Task<> BaseScreenManager::PreSwitchToScreenAsync(std::string_view target, ScreenParams params) {
    return SwitchAsync(SwitchType::Pre, {std::string(target), std::move(params)}, false);
}

Task<> BaseScreenManager::PostSwitchToScreenAsync(std::string_view target, bool withCurtains) {
    return SwitchAsync(SwitchType::Post, {std::string(target)}, withCurtains);
}

Task<> BaseScreenManager::SwitchAsync(SwitchType type, Destination target, bool withCurtains) {
    // Stands outside the try, so a refused switch neither falls back nor clears the flag of the
    // one that is running.
    BeginSwitch(type, target.name);
    bool fellBack = false;
    try {
        if (type != SwitchType::Pre)
            co_await LeaveCurrentScreenAsync(withCurtains);
        if (type == SwitchType::Post)
            MakeCurrent(GetScreen(target.name));
        else
            co_await LoadScreenAsync(target, type == SwitchType::Full);
        if (type != SwitchType::Pre)
            co_await ShowCurrentScreenAsync();
    } catch (...) {
        // Only Dispose cancels, and it has taken the screens down already, so the switch just
        // ends.
        if (_switchCancellation.IsCancelled())
            co_return;
        // Only a switch made in play has somewhere to fall back to.
        if (type != SwitchType::Full || !withCurtains || target.name == FallbackScreen().name)
            throw;
        ReportUnhandled(std::current_exception());
        fellBack = true;
    }

    // The recovery is done here because C++ allows no co_await inside a catch block.
    if (fellBack) {
        // This may still be the old screen, if leaving it or creating the target failed. EndVisit
        // runs whatever closing steps remain, or none if it is already unloaded.
        if (_currentScreen)
            _currentScreen->EndVisit();
        DiscardFailedScreen(target.name);
        co_await LoadScreenAsync(FallbackScreen(), true);
        co_await ShowCurrentScreenAsync();
    }

    ChangeState(StateType::Switching, type == SwitchType::Pre ? StateType::PreSwitchedStandby : StateType::Standby);
    _switchInProgress = false;
    // The switch is over by now, so the hook finds the manager in Standby and could start another.
    if (fellBack)
        OnFellBack();
}

void BaseScreenManager::BeginSwitch(SwitchType type, const std::string& target) {
    static constexpr std::array TYPE_NAMES{"Full", "Pre", "Post"};
    Syslog::LogInfo(
        fmt::format("ScreenManager: SwitchToScreen({},{})...", TYPE_NAMES[static_cast<size_t>(type)], target));
    if (_switchInProgress)
        throw std::logic_error("cant switch while previous switch still in progress!");

    const StateType before = _state;
    ChangeState(type == SwitchType::Post ? StateType::PreSwitchedStandby : StateType::Standby, StateType::Switching);
    if (type == SwitchType::Post && target != _preSwitchedScreenName) {
        // Putting the state back lets a later post-switch with the right name succeed.
        _state = before;
        throw std::logic_error(
            fmt::format("target screen '{}' does not match pre-switched screen '{}'!", target, _preSwitchedScreenName));
    }
    _preSwitchedScreenName = type == SwitchType::Pre ? target : "";
    _switchInProgress = true;
}

Task<> BaseScreenManager::LeaveCurrentScreenAsync(bool withCurtains) {
    BaseScreen* const old = _currentScreen;
    // Must come before EndWork, since a screen takes an unlock only while it works. The count is
    // kept: with 2 locks held, the old screen is unlocked once and the new one locked once.
    if (old && _nonUiInteractionLockCount > 0)
        old->UnlockNonUiInteractions();
    if (old)
        old->EndWork();
    co_await SetCurtainsAsync(withCurtains);
    if (old) {
        old->EndDisplaying();
        old->Unload();
    }
}

Task<> BaseScreenManager::LoadScreenAsync(Destination target, bool makeCurrent) {
    const CancellationToken token = _switchCancellation.Token();
    co_await ProvideScreenAsync(target.name);
    // Dispose empties the list of screens, so without this check the lookup below could give null.
    token.ThrowIfCancelled();

    BaseScreen* const screen = GetScreen(target.name);
    // Done before the load, so that if the load fails, EndVisit is called on this screen and
    // unloads it.
    if (makeCurrent)
        MakeCurrent(screen);
    co_await screen->LoadAsync(target.params, token);
    token.ThrowIfCancelled();
    OnScreenLoaded();
}

Task<> BaseScreenManager::ShowCurrentScreenAsync() {
    _currentScreen->BeginDisplaying();
    co_await SetCurtainsAsync(false);
    _currentScreen->BeginWork();
    if (_nonUiInteractionLockCount > 0)
        _currentScreen->LockNonUiInteractions();
}

Task<> BaseScreenManager::SetCurtainsAsync(bool shown) {
    // Calls a hook only on a change: a switch without curtains that starts with them hidden calls
    // neither. The flag is set before the wait, so curtains that failed while being shown are
    // still hidden later.
    if (std::exchange(_curtainsShown, shown) != shown)
        co_await (shown ? PerformShowCurtainsAsync() : PerformHideCurtainsAsync());
    _switchCancellation.Token().ThrowIfCancelled();
}

Task<> BaseScreenManager::ProvideScreenAsync(std::string name) {
    if (GetScreen(name))
        co_return;
    // This pointer keeps the screen alive during its initialisation even if Dispose clears the
    // list.
    const auto screen = CreateScreen(name);
    if (!screen)
        throw std::logic_error("failed to create screen by name: " + name);
    _screens.push_back(screen);
    co_await screen->InitAsync(_switchCancellation.Token());
}

void BaseScreenManager::MakeCurrent(BaseScreen* screen) {
    _previousScreen = std::exchange(_currentScreen, screen);
    OnCurrentScreenChanged();
}

void BaseScreenManager::DiscardFailedScreen(std::string_view name) {
    // One that never finished initialising could not be loaded again; the next switch to it makes a new one.
    BaseScreen* const screen = GetScreen(name);
    // Such a screen was never made current, so erasing it leaves no dangling pointer. One whose
    // load failed has been unloaded and stays for another try.
    if (screen && screen->State() == BaseScreen::StateType::Initializing) {
        SmartDisposeScreen(*screen);
        std::erase_if(_screens, [screen](const auto& kept) { return kept.get() == screen; });
    }
}

void BaseScreenManager::SmartDisposeScreen(BaseScreen& screen) const {
    if (screen.State() == BaseScreen::StateType::Disposed)
        return;
    // Has to precede EndVisit, after which the screen would refuse the unlock.
    if (screen.IsWorking() && _nonUiInteractionLockCount > 0)
        Guarded([&] { screen.UnlockNonUiInteractions(); });
    screen.EndVisit();
    Guarded([&] { screen.Dispose(); });
}

void BaseScreenManager::ChangeState(StateType expected, StateType next) {
    // In the order of StateType, whose value is the index.
    static constexpr std::array NAMES{"WaitingForInit", "WaitingForStart",    "Standby",
                                      "Switching",      "PreSwitchedStandby", "Disposed"};
    if (_state != expected)
        ThrowInvalidState(NAMES[static_cast<size_t>(_state)], NAMES[static_cast<size_t>(expected)]);
    _state = next;
}

} // namespace tallowby::game
