#pragma once

#include <any>
#include <string>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace tallowby::game {

/// What a screen is loaded with: one of the records of ScreenParams.h, or nothing.
using ScreenParams = std::any;

/// A top-level view of the game. It is initialised once and then visited any number of times:
/// load, begin displaying, begin work, end work, end displaying, unload. A step out of turn throws.
class BaseScreen : public Object {
public:
    enum class StateType {
        WaitingForInit,
        Initializing,
        WaitingForLoad,
        Loading,
        WaitingForBeginDisplaying,
        WaitingForBeginWork,
        WaitingForEndWork,
        WaitingForEndDisplaying,
        WaitingForUnload,
        Disposed,
    };

    const std::string& Name() const { return _name; }
    StateType State() const { return _state; }
    bool IsWorking() const { return _isWorking; }

    Task<> InitAsync(CancellationToken token);
    Task<> LoadAsync(ScreenParams params, CancellationToken token);
    void BeginDisplaying();
    void BeginWork();
    void LockNonUiInteractions();
    void UnlockNonUiInteractions();
    void EndWork();
    void EndDisplaying();
    void Unload();
    void Dispose();

    /// Takes it from whatever point of a visit it has reached to the visit's end.
    void EndVisit();

    virtual void OnEscapeButtonClick() = 0;
    /// The game quits and saves next. A working screen applies here what its visit has decided and not yet applied,
    /// such as a won round whose end is still being shown, so that the save keeps it.
    virtual void SettleBeforeQuit() {}

protected:
    explicit BaseScreen(std::string_view name) : _name(name) {}

    virtual Task<> PerformInitAsync(CancellationToken) { return {}; }
    virtual Task<> PerformLoadAsync(ScreenParams params, CancellationToken token) = 0;
    virtual void PerformBeginDisplaying() {}
    virtual void PerformBeginWork() {}
    /// Stops the input that does not go through widgets, such as the board's.
    virtual void PerformLockNonUiInteractions() {}
    virtual void PerformUnlockNonUiInteractions() {}
    virtual void PerformEndWork() {}
    virtual void PerformEndDisplaying() {}
    /// Must cope with a load that failed or was cancelled part of the way.
    virtual void PerformUnload() = 0;
    /// Must cope with an initialisation that never finished.
    virtual void PerformDispose() {}

private:
    void Require(StateType expected) const;
    void Advance(StateType expected, StateType next);

    std::string _name;
    StateType _state = StateType::WaitingForInit;
    bool _isWorking = false;
};

[[noreturn]] void ThrowInvalidState(std::string_view current, std::string_view expected);

} // namespace tallowby::game
