/*
 * Runs the loading process behind a progress bar and then leaves for the next screen, or stays to
 * report a failure. `PerformLoadAsync` makes the interface, `PerformBeginWork` registers the
 * screen as the active one and starts the work, and the static operations reach the interface
 * through that registration. They are silently dropped before it, after the work has ended and
 * once the interface is gone.
 */
#include "game/app/loading/LoadingScreen.h"

#include "game/app/AppContent.h"
#include "game/app/loading/LoadingScreenUi.h"
#include "game/app/loading/StartFailureWindow.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/screens/ScreenNames.h"
#include "game/data/common/LocaleUtil.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/player/Player.h"
#include "platform/Engine.h"
#include "platform/async/Wait.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"

namespace tallowby::game {
namespace {

// Lets the player see the bar full before the screen changes.
constexpr int FULL_BAR_HOLD_MS = 300;
/// The player's own choice once the saved game has been read, the system's before.
std::string PlayerLanguage() {
    Player* player = Player::TryInstance();
    return player ? player->Settings().Locale() : LocaleUtil::GetSystemLocaleCode();
}

} // namespace

LoadingScreen::LoadingScreen(std::function<Task<>()> loadingProcess)
    : BaseScreen(ScreenNames::LOADING), _loadingProcess(std::move(loadingProcess)) {}

void LoadingScreen::AddProgress(int weight) {
    // The weights add up towards 8: with 1 done, adding 2 gives 3 / 8, or 0.375.
    if (const auto ui = ActiveUi())
        ui->SetProgress(static_cast<float>(_activeInstance->_doneProgressWeight += weight) / TOTAL_PROGRESS_WEIGHT);
}

void LoadingScreen::OnLocalLibraryLoaded() {
    if (const auto ui = ActiveUi())
        ui->SetLocale(LocaleLibrary::Locale().screens.loading.description);
}

void LoadingScreen::SetOrder(bool isTop) {
    if (const auto ui = ActiveUi())
        ui->SetTopOrder(isTop);
}

void LoadingScreen::BeginSpecialProgress(std::string text) {
    if (const auto ui = ActiveUi())
        ui->BeginSpecialProgress(std::move(text));
}

void LoadingScreen::SetSpecialProgress(std::string text, float progress) {
    if (const auto ui = ActiveUi())
        ui->SetSpecialProgress(std::move(text), progress);
}

void LoadingScreen::EndSpecialProgress() {
    if (const auto ui = ActiveUi())
        ui->EndSpecialProgress();
}

void LoadingScreen::OnEscapeButtonClick() {
    Engine::Instance().Quit();
}

Task<> LoadingScreen::PerformLoadAsync(ScreenParams, CancellationToken) {
    const AppContent& content = AppContent::Instance();
    _ui = content.loadingScreenUi->Instantiate<LoadingScreenUi>(content.uiLoaderContent);
    _ui->UpdateLayout();
    _ui->SetProgress(0);
    return {};
}

void LoadingScreen::PerformBeginWork() {
    // Must come before the process starts, since its steps report through the static operations.
    _activeInstance = this;
    ProcessWorkAsync().Forget();
}

void LoadingScreen::PerformUnload() {
    // The member is emptied before the node is destroyed, so `ActiveUi` no longer hands it out.
    if (_ui)
        std::exchange(_ui, nullptr)->GetNode().Destroy();
}

// Nobody awaits this task, so what the loading process throws has to be caught here to reach the
// player.
Task<> LoadingScreen::ProcessWorkAsync() {
    // The first steps never wait, and the player should have something to look at before they run.
    co_await NextFrame();
    std::optional<std::string> failure;
    try {
        co_await _loadingProcess();
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "an unknown error";
    }
    if (failure) {
        ShowFailure(*failure);
        co_return;
    }
    // Fills the bar whatever weights were reported.
    _ui->SetProgress(1);
    co_await Delay(FULL_BAR_HOLD_MS);
    // An order of 1 passes false, 2 or more passes true.
    ScreenManager::Instance().SwitchOutFromLoadingScreen(Player::Instance().GetData().level.currentLevelOrder > 1);
}

void LoadingScreen::ShowFailure(const std::string& reason) {
    Log::Error("The game cannot start: {}", reason);
    Engine& engine = Engine::Instance();
    engine.exitCode = EXIT_FAILURE;
    // With no interface left to show the reason, the log is its one record and the game quits at
    // once.
    if (_ui)
        _ui->ShowFailure(PlayerLanguage(), StartFailureWindow::ReasonLine(reason), [] { Engine::Instance().Quit(); });
    else
        engine.Quit();
}

// Null unless a screen is at work and has its interface; each static operation tests for it.
Ref<LoadingScreenUi> LoadingScreen::ActiveUi() {
    return _activeInstance ? _activeInstance->_ui : nullptr;
}

} // namespace tallowby::game
