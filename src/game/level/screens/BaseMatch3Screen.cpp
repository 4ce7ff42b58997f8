/*
 * Runs a level screen through loading, play and unloading, calling the subclass's steps between
 * those of the shared core. Input and the report of the round's end are switched together:
 * OpenBoard lets play start, and CloseBoard stops input and clears the finish listener, both when
 * the round ends and when the screen stops working.
 */
#include "game/level/screens/BaseMatch3Screen.h"

#include "game/level/LevelRoundView.h"
#include "game/level/Match3ScreenCore.h"
#include "match3/boosters/StartBoostMech.h"
#include "match3/rules/MechApi.h"

namespace tallowby::game {
Task<> BaseMatch3Screen::PerformLoadSceneObjectsVisibility(CancellationToken) {
    Match3ScreenCore::Scene().SetBoardVisible(true);
    return {};
}

void BaseMatch3Screen::CloseBoard() {
    LevelRoundView::Instance().DeactivateInteractions();
    // A round whose restart failed may have no mechs.
    if (auto* finishMech = Match3ScreenCore::Instance().LevelRound().FindMech<match3::FinishMech>())
        finishMech->listener = nullptr;
}

void BaseMatch3Screen::OpenBoard() {
    LevelRoundView::Instance().ActivateInteractions();
    Match3ScreenCore::Instance().LevelRound().Api().startBoostMech->AllowStart();
}

Task<> BaseMatch3Screen::PerformInitAsync(CancellationToken token) {
    co_await Match3ScreenCore::Instance().TryPerformInitAsync(token);
    co_await PerformInitAsync2(token);
}

Task<> BaseMatch3Screen::PerformLoadAsync(ScreenParams params, CancellationToken token) {
    Match3ScreenCore& core = Match3ScreenCore::Instance();
    core.SetCurrentM3Screen(*this, *this);
    try {
        PerformLoadScreenParams(params);
        co_await PerformLoadBg(token);
        co_await PerformLoadLevel(token);
        // The order is fixed: the round needs the loaded level, and the views and engine start
        // only once the art, interface and cameras are there.
        core.LoadLevelRound();
        core.LoadGfx();
        PerformLoadUi();
        co_await PerformLoadSceneObjectsVisibility(token);
        PerformLoadBoardCameras();
        core.LoadLevelRoundView();
        core.StartEngine();
        co_await PerformExtraLoad(token);
    } catch (...) {
        // Cancellation lands here too. The core is rolled back before the error goes on to the
        // caller.
        core.RollBackLoad();
        throw;
    }
}

void BaseMatch3Screen::PerformLockNonUiInteractions() {
    for (ILockableMechView* view : LevelRoundView::Instance().GetMechViewsOfType<ILockableMechView>())
        view->AddLock();
}

void BaseMatch3Screen::PerformUnlockNonUiInteractions() {
    for (ILockableMechView* view : LevelRoundView::Instance().GetMechViewsOfType<ILockableMechView>())
        view->RemoveLock();
}

void BaseMatch3Screen::PerformEndWork() {
    // Closed first, so that a round ending now cannot call into a screen that is shutting down.
    CloseBoard();
    PerformEndWork2();
}

void BaseMatch3Screen::PerformUnload() {
    // The extra step still finds the round loaded, while the interface goes only after it.
    PerformExtraUnload();
    Match3ScreenCore::Instance().Unload();
    PerformUnloadUi();
}

void BaseMatch3Screen::OnLevelRoundFinished(match3::FinishReason reason) {
    // Clears the listener as well, so the end is reported just once.
    CloseBoard();
    // An error that got back into the model's update would leave the round unusable for every later level.
    Guarded([&] { PerformLevelRoundFinished(reason); });
}

} // namespace tallowby::game
