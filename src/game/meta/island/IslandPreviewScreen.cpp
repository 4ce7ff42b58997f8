/*
 * Shows an island with its title and description until the player leaves for the main screen.
 * Loading brings in the island first and the interface second; displaying turns on the camera and
 * the rooms and starts the preview animation. Exit and island taps are accepted between BeginWork
 * and EndWork.
 */
#include "game/meta/island/IslandPreviewScreen.h"

#include "game/app/AppContent.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/screens/ScreenNames.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/meta/island/ClickableObjectInputHandler.h"
#include "game/meta/island/IslandPreviewScreenUi.h"

namespace tallowby::game {

IslandPreviewScreen::IslandPreviewScreen() : BaseScreen(ScreenNames::ISLAND_PREVIEW) {}

Task<> IslandPreviewScreen::PerformLoadAsync(ScreenParams params, CancellationToken token) {
    const auto& preview = ParamsAs<IslandPreviewParamsForLoad>(params);
    const auto chapter = QuestChapterLibrary::Instance().GetItemByLocationId(preview.locationId);
    co_await _viewer.LoadAsync(preview.locationId, preview.decorLoadData, token);
    // A load cancelled midway creates no interface, so `_ui` stays null, which PerformUnload
    // allows for.
    if (token.IsCancelled())
        co_return;

    _ui = GameAssetsController::Instance().MainUi().Instantiate<IslandPreviewScreenUi>(
        "IslandPreviewScreenUi", AppContent::Instance().uiMainContent);
    _ui->Load(chapter->title, chapter->description);
    _ui->onExitButtonClicked.Subscribe(this, OnExitButtonClick);
}

void IslandPreviewScreen::PerformBeginDisplaying() {
    // The viewer is switched on first, so that the rooms and the camera are active when the
    // animation starts.
    _viewer.SetActive(true);
    _viewer.PlayPreview(_visit.Token());
}

void IslandPreviewScreen::PerformBeginWork() {
    _ui->BeginWork();
    ClickableObjectInputHandler::Instance().SetActive(true);
}

void IslandPreviewScreen::PerformEndWork() {
    _ui->EndWork();
    ClickableObjectInputHandler::Instance().SetActive(false);
}

void IslandPreviewScreen::PerformEndDisplaying() {
    _viewer.SetActive(false);
}

void IslandPreviewScreen::PerformUnload() {
    // Cancels the token that PlayPreview was given before the scene it animates is unloaded, and
    // leaves a fresh one for the next visit.
    _visit.Restart();
    _viewer.Unload();
    if (const auto ui = std::exchange(_ui, nullptr))
        ui->GetNode().Destroy();
}

void IslandPreviewScreen::OnExitButtonClick() {
    ScreenManager::Instance().SwitchToMainScreen(true);
}

} // namespace tallowby::game
