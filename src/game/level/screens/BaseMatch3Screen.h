#pragma once

#include "game/app/screens/BaseScreen.h"
#include "match3/rules/finish/FinishMech.h"

namespace tallowby::game {

/// The base of the level screens. It fixes the order in which a level is loaded and unloaded, and leaves some of the
/// steps to the screen. A load that fails costs the player nothing.
class BaseMatch3Screen : public BaseScreen, private match3::IFinishMechListener {
protected:
    using BaseScreen::BaseScreen;

    /// Once, after the level scene has loaded.
    virtual Task<> PerformInitAsync2(CancellationToken) { return {}; }

    // The steps of a load, in order.
    /// Must pass the level on to `Match3ScreenCore::LoadScreenParams`.
    virtual void PerformLoadScreenParams(const ScreenParams& params) = 0;
    virtual Task<> PerformLoadBg(CancellationToken token) = 0;
    /// Must await `Match3ScreenCore::LoadLevel`. The round and its art are loaded next.
    virtual Task<> PerformLoadLevel(CancellationToken token) = 0;
    virtual void PerformLoadUi() = 0;
    virtual Task<> PerformLoadSceneObjectsVisibility(CancellationToken token);
    /// The round's views are loaded next, and its clock starts.
    virtual void PerformLoadBoardCameras() = 0;
    virtual Task<> PerformExtraLoad(CancellationToken) { return {}; }

    /// Once a round, from inside the model's update, with the board's input already off.
    virtual void PerformLevelRoundFinished(match3::FinishReason reason) = 0;
    /// From here on the round may still run behind the curtain, but its end is not reported.
    virtual void PerformEndWork2() = 0;

    // Before and after the round is unloaded. Both must cope with a load that stopped at any step.
    virtual void PerformExtraUnload() {}
    virtual void PerformUnloadUi() = 0;

    /// Lets the player play, and the start boosters appear.
    static void OpenBoard();
    /// Takes the board's input away, and stops reporting the round's end.
    static void CloseBoard();

private:
    Task<> PerformInitAsync(CancellationToken token) final;
    Task<> PerformLoadAsync(ScreenParams params, CancellationToken token) final;
    void PerformLockNonUiInteractions() final;
    void PerformUnlockNonUiInteractions() final;
    void PerformEndWork() final;
    void PerformUnload() final;
    void OnLevelRoundFinished(match3::FinishReason reason) final;
};

} // namespace tallowby::game
