/*
 * Shows the progress of a bundle group and steers the shared loader that fetches it. ProcessUpdate
 * polls the group while it loads and then switches the window to its finished or failed look.
 * Start and pause take each other's place, and the start button serves to resume, play or retry,
 * depending on the group's state at the click.
 */
#include "game/app/windows/DownloadWindow.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/app/assets/PreloadingBundlesHelper.h"
#include "game/app/buttons/Buttons.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/common/InternetChecker.h"
#include "game/data/library/LocaleLibrary.h"
#include "platform/async/Wait.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Slider.h"
#include "services/assets/WebAssetBundleLoadingManager.h"

namespace tallowby::game {
namespace {

/// Less than this would not show on the bar.
constexpr float MIN_SLIDER_VALUE = 0.05f;

const auto& Texts() {
    return LocaleLibrary::Locale().windows.download;
}

assets::WebAssetBundleLoadingManager& Loader() {
    return GameAssetsController::Instance().WebLoadingManager();
}

} // namespace

REGISTER_COMPONENT(DownloadWindow);

void DownloadWindow::Load(DownloadParams params) {
    _params = std::move(params);
    // The loader may have been paused before this window opened, so the button shown follows its
    // state.
    ShowPaused(Loader().IsPaused());
}

void DownloadWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("message", _message)("startButton", _startButton)("pauseButton", _pauseButton);
    fields("progressBlock", _progressBlock)("slider", _slider)("progress", _progress);
}

void DownloadWindow::PerformBeginWork() {
    Listen(_startButton, [this] { OnStartButtonClick(); });
    Listen(_pauseButton, [this] { OnPauseButtonClick(); });
    ProcessUpdate().Forget();
}

// Also run again for a retry, so it first restores the progress block and the texts that the end
// of the last run changed.
Task<> DownloadWindow::ProcessUpdate() {
    const CancellationToken token = WorkToken();
    const auto& group = PreloadingBundlesHelper::ContentGroup();
    _progressBlock->SetActive(true);
    _message->SetText(Texts().downloading);
    _startButton->SetText(Texts().startButton);

    while (group.IsLoading()) {
        _progress->SetText(PreloadingBundlesHelper::ProgressText());
        _slider->SetValue(std::max(group.Progress(), MIN_SLIDER_VALUE));
        co_await Delay(PreloadingBundlesHelper::PROGRESS_REFRESH_MS, token);
    }

    // Loading has ended either way, so the start button must be visible; its label tells playing
    // from retrying.
    ShowPaused(true);
    _progressBlock->SetActive(false);
    _message->SetText(group.IsError() ? Texts().error : Texts().done);
    _startButton->SetText(group.IsError() ? Texts().retryButton : Texts().playButton);
}

void DownloadWindow::OnStartButtonClick() {
    const auto& group = PreloadingBundlesHelper::ContentGroup();
    // Resumes the loader whatever the group's state, before the branches look at it.
    Loader().Start();
    if (group.IsLoading()) {
        // The earlier ProcessUpdate is still polling while the group loads, so only the buttons
        // change; another call would run a second loop beside it.
        ShowPaused(false);
    } else if (!group.IsError()) {
        InvokeOnce(_params.onPlayClick);
        Close();
    } else if (!InternetChecker::IsConnectionAvailable()) {
        WindowManager::Instance().OpenNoInternetWindow();
    } else {
        // The download must be requested before ProcessUpdate, whose loop checks at once whether
        // the group is loading and otherwise goes straight to the final texts.
        if (_params.downloadGroupFunc)
            _params.downloadGroupFunc();
        // Set before ProcessUpdate, which may bring the start button back itself if loading is
        // already over.
        ShowPaused(false);
        ProcessUpdate().Forget();
    }
}

void DownloadWindow::OnPauseButtonClick() {
    Loader().Pause();
    ShowPaused(true);
}

void DownloadWindow::ShowPaused(bool paused) {
    _startButton->GetNode().SetActive(paused);
    _pauseButton->GetNode().SetActive(!paused);
}

} // namespace tallowby::game
