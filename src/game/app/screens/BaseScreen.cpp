/*
 * Keeps a screen's life in order with a state machine: the steps of a visit check the state, move
 * it on and call the hook that a derived screen fills in. Init and load wait for their hooks in a
 * state of their own, while the other steps go straight to the next waiting state. Unload leads
 * back to WaitingForLoad, which is what makes the next visit possible.
 */
#include "game/app/screens/BaseScreen.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "services/logging/Syslog.h"

namespace tallowby::game {
namespace {

using enum BaseScreen::StateType;

std::string_view NameOf(BaseScreen::StateType state) {
    // Indexed by the enum's value, so the order must be that of StateType.
    static constexpr std::array NAMES{"WaitingForInit",
                                      "Initializing",
                                      "WaitingForLoad",
                                      "Loading",
                                      "WaitingForBeginDisplaying",
                                      "WaitingForBeginWork",
                                      "WaitingForEndWork",
                                      "WaitingForEndDisplaying",
                                      "WaitingForUnload",
                                      "Disposed"};
    return NAMES[static_cast<size_t>(state)];
}

} // namespace

void ThrowInvalidState(std::string_view current, std::string_view expected) {
    throw std::logic_error(fmt::format("invalid state! current is '{}' while '{}' expected!", current, expected));
}

Task<> BaseScreen::InitAsync(CancellationToken token) {
    Advance(WaitingForInit, Initializing);
    co_await PerformInitAsync(token);
    // A cancelled or failed initialisation stays in Initializing, and LoadAsync then refuses the
    // screen.
    if (!token.IsCancelled())
        Advance(Initializing, WaitingForLoad);
}

Task<> BaseScreen::LoadAsync(ScreenParams params, CancellationToken token) {
    Advance(WaitingForLoad, Loading);
    co_await PerformLoadAsync(std::move(params), token);
    // After a cancelled load the state is still Loading, which Unload accepts.
    if (!token.IsCancelled())
        Advance(Loading, WaitingForBeginDisplaying);
}

void BaseScreen::BeginDisplaying() {
    Advance(WaitingForBeginDisplaying, WaitingForBeginWork);
    PerformBeginDisplaying();
}

void BaseScreen::BeginWork() {
    Syslog::LogInfo(fmt::format("screen '{}': BeginWork", _name));
    Advance(WaitingForBeginWork, WaitingForEndWork);
    PerformBeginWork();
    // Set last: if the hook throws, the state already calls for EndWork, but IsWorking stays
    // false.
    _isWorking = true;
}

void BaseScreen::LockNonUiInteractions() {
    Require(WaitingForEndWork);
    PerformLockNonUiInteractions();
}

void BaseScreen::UnlockNonUiInteractions() {
    Require(WaitingForEndWork);
    PerformUnlockNonUiInteractions();
}

void BaseScreen::EndWork() {
    Syslog::LogInfo(fmt::format("screen '{}': EndWork", _name));
    Advance(WaitingForEndWork, WaitingForEndDisplaying);
    _isWorking = false;
    PerformEndWork();
}

void BaseScreen::EndDisplaying() {
    // A screen that was displayed but never began work may go straight to this step.
    if (_state != WaitingForBeginWork)
        Require(WaitingForEndDisplaying);
    _state = WaitingForUnload;
    PerformEndDisplaying();
}

void BaseScreen::Unload() {
    // Also takes a load that broke off and a loaded screen that was never displayed.
    if (_state != Loading && _state != WaitingForBeginDisplaying)
        Require(WaitingForUnload);
    _state = WaitingForLoad;
    PerformUnload();
}

void BaseScreen::Dispose() {
    // Allowed from any state; ending the visit first is up to the caller.
    _state = Disposed;
    PerformDispose();
}

// From WaitingForEndWork all three steps run, from Loading only Unload, and from WaitingForLoad
// none.
void BaseScreen::EndVisit() {
    // Each step changes the state before it can fail, so an error in one does not keep the others from running.
    if (_state == WaitingForEndWork)
        Guarded([this] { EndWork(); });
    if (_state == WaitingForBeginWork || _state == WaitingForEndDisplaying)
        Guarded([this] { EndDisplaying(); });
    if (_state == Loading || _state == WaitingForBeginDisplaying || _state == WaitingForUnload)
        Guarded([this] { Unload(); });
}

void BaseScreen::Require(StateType expected) const {
    if (_state != expected)
        ThrowInvalidState(NameOf(_state), NameOf(expected));
}

void BaseScreen::Advance(StateType expected, StateType next) {
    Require(expected);
    _state = next;
}

} // namespace tallowby::game
