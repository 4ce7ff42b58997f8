/*
 * Keeps a page's displayed and working state and passes each change on to the page's own hooks,
 * from building its template in a slot to letting go of it.
 */
#include "game/meta/main/MainScreenPage.h"

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/MetaEvents.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/meta/main/MainScreenUi.h"
#include "game/meta/main/pages/PageUi.h"

namespace tallowby::game {

Task<> Attempt(Task<> step, CancellationToken token) {
    try {
        co_await step;
    } catch (...) {
        ReportUnhandled(std::current_exception());
    }
    // The catch above also swallows a cancellation, so this check is what ends the caller's flow.
    token.ThrowIfCancelled();
}

Task<> MainScreenPage::Load(Ref<Node> slot, CancellationToken token) {
    _slot = std::move(slot);
    _slot->SetActive(false);
    _root = GameAssetsController::Instance().MainUi().Instantiate(_name + "Ui", _slot);
    if (const auto ui = Ui<TiledPageUi>())
        SetupTiledBg(*_slot, *ui->tiledBg);
    // Everything above runs during the call itself; only the page's own loading is left to await.
    return PerformLoad(std::move(token));
}

void MainScreenPage::BeginDisplaying() {
    _slot->SetActive(true);
    _isDisplaying = true;
    PerformBeginDisplaying();
}

void MainScreenPage::BeginWork() {
    _isWorking = true;
    AnalyticsService::LogEvent(WindowOpenEvent(_name));
    PerformBeginWork();
}

void MainScreenPage::EndWork() {
    _isWorking = false;
    PerformEndWork();
}

void MainScreenPage::EndDisplaying() {
    _slot->SetActive(false);
    _isDisplaying = false;
    PerformEndDisplaying();
}

void MainScreenPage::Unload() {
    // The island page is displayed during the screen's load, which may yet be cancelled.
    if (_isDisplaying)
        EndDisplaying();
    _visit.Restart();
    // Skipped if the template was never built. `_root` is already null inside the hook, so
    // `PerformUnload` must not call `Ui`.
    if (std::exchange(_root, nullptr))
        PerformUnload();
    _slot = nullptr;
}

} // namespace tallowby::game
