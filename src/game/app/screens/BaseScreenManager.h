#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/app/screens/BaseScreen.h"

namespace tallowby::game {

/// Owns the screens, makes each once by name, and switches between them, one switch at a time.
class BaseScreenManager : public Object {
public:
    void Init();
    void Start();
    void Dispose();

    /// Null for a screen that has never been switched to.
    BaseScreen* GetScreen(std::string_view name) const;
    /// Already the new screen while that loads.
    BaseScreen* CurrentScreen() const { return _currentScreen; }
    BaseScreen* PreviousScreen() const { return _previousScreen; }
    bool SwitchInProgress() const { return _switchInProgress; }

    /// While any of these is held, the working screen takes no input except through widgets.
    void AddNonUiInteractionLock();
    void RemoveNonUiInteractionLock();

protected:
    /// Takes the current screen down, then loads and starts the target. If the target fails, the error is logged and
    /// the fallback screen takes its place.
    Task<> SwitchToScreenAsync(std::string_view target, bool withCurtains, ScreenParams params);
    /// Loads the target while the current screen keeps working.
    Task<> PreSwitchToScreenAsync(std::string_view target, ScreenParams params);
    /// Swaps the current screen for the one that was pre-switched to.
    Task<> PostSwitchToScreenAsync(std::string_view target, bool withCurtains);

    struct Destination {
        std::string name;
        ScreenParams params;
    };

    virtual void PerformInit() = 0;
    virtual void PerformStart() = 0;
    virtual std::shared_ptr<BaseScreen> CreateScreen(std::string_view name) = 0;
    virtual Task<> PerformShowCurtainsAsync() = 0;
    virtual Task<> PerformHideCurtainsAsync() = 0;
    virtual void OnCurrentScreenChanged() {}
    virtual void OnScreenLoaded() {}
    virtual Destination FallbackScreen() const = 0;
    /// The fallback screen is working in place of one that failed.
    virtual void OnFellBack() {}
    virtual void PerformDispose() = 0;

private:
    enum class StateType { WaitingForInit, WaitingForStart, Standby, Switching, PreSwitchedStandby, Disposed };
    enum class SwitchType { Full, Pre, Post };

    Task<> SwitchAsync(SwitchType type, Destination target, bool withCurtains);
    void BeginSwitch(SwitchType type, const std::string& target);
    Task<> LeaveCurrentScreenAsync(bool withCurtains);
    Task<> LoadScreenAsync(Destination target, bool makeCurrent);
    Task<> ShowCurrentScreenAsync();
    Task<> SetCurtainsAsync(bool shown);
    Task<> ProvideScreenAsync(std::string name);
    void MakeCurrent(BaseScreen* screen);
    void DiscardFailedScreen(std::string_view name);
    void SmartDisposeScreen(BaseScreen& screen) const;
    void ChangeState(StateType expected, StateType next);

    StateType _state = StateType::WaitingForInit;
    /// In the order of creation.
    std::vector<std::shared_ptr<BaseScreen>> _screens;
    BaseScreen* _currentScreen = nullptr;
    BaseScreen* _previousScreen = nullptr;
    bool _switchInProgress = false;
    bool _curtainsShown = false;
    std::string _preSwitchedScreenName;
    int _nonUiInteractionLockCount = 0;
    CancellationSource _switchCancellation;
};

} // namespace tallowby::game
