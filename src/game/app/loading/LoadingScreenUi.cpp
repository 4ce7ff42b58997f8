/*
 * Draws the loading bar, its texts and the background, and hands a failure over to its own window.
 * Ordinary and special progress share one filler and one text, but each remembers its own last
 * value and ignores one that is not higher. Ending the special progress draws the remembered
 * ordinary one again.
 */
#include "game/app/loading/LoadingScreenUi.h"

#include <fmt/format.h>

#include "game/app/AppContent.h"
#include "game/app/loading/StartFailureWindow.h"
#include "platform/render/Screen.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"

namespace tallowby::game {
namespace {

constexpr float PB_FILLER_MIN_WIDTH = 57;
constexpr float PB_FILLER_MAX_WIDTH = 606;
constexpr float BACKGROUND_HEIGHT = 2048;

/// The picture is largest on a 9:16 screen.
float BackgroundScale(float aspect) {
    constexpr float PEAK_ASPECT = 0.5625f;
    // The aspect is width over height. The scale rises from 1.25 at 0.428 to 1.4 at 0.5625, then
    // falls to 1.35 at 0.75; an aspect of 0.65 gives about 1.377.
    return aspect <= PEAK_ASPECT ? Lerp(1.25f, 1.4f, InverseLerp(0.428f, PEAK_ASPECT, aspect))
                                 : Lerp(1.4f, 1.35f, InverseLerp(PEAK_ASPECT, 0.75f, aspect));
}

} // namespace

REGISTER_COMPONENT(LoadingScreenUi);

void LoadingScreenUi::UpdateLayout() {
    const float coveringScale = AppContent::Instance().uiCanvas->GetNode().Size().y / BACKGROUND_HEIGHT;
    // The larger wins, so the picture is at least as tall as the canvas: a canvas 3072 high needs
    // 3072 / 2048 = 1.5, more than the curve offers.
    const float scale = std::max(BackgroundScale(Screen::Size().x / Screen::Size().y), coveringScale);
    _bg->SetLocalScale({scale, scale, 1});
}

void LoadingScreenUi::SetTopOrder(bool isTop) {
    _canvas->sortingOrder = isTop ? 0 : -1;
}

void LoadingScreenUi::SetLocale(std::string loadingText) {
    _loadingText->GetNode().SetActive(true);
    _loadingText->SetText(std::move(loadingText));
}

void LoadingScreenUi::SetProgress(float progress) {
    progress = Clamp01(progress);
    // The last value starts at -1, so a first progress of 0 still gets through and draws an empty
    // bar.
    if (progress <= _lastProgress)
        return;
    SetFillerProgress(progress);
    // The cast drops the fraction: 0.375 reads 37%, and 100% appears just at a full 1.
    _pbText->SetText(fmt::format("{}%", static_cast<int>(progress * 100)));
    _lastProgress = progress;
}

void LoadingScreenUi::BeginSpecialProgress(std::string text) {
    // `_lastProgress` is left alone here, for `EndSpecialProgress` to return to.
    SetFillerProgress(0);
    _pbText->SetText(std::move(text));
}

void LoadingScreenUi::SetSpecialProgress(std::string text, float progress) {
    progress = Clamp01(progress);
    if (progress <= _lastSpecialProgress)
        return;
    SetFillerProgress(progress);
    _pbText->SetText(std::move(text));
    _lastSpecialProgress = progress;
}

void LoadingScreenUi::EndSpecialProgress() {
    // The exchange sets the last value to -1 before `SetProgress` compares, or the old value would
    // be refused as no higher than itself. With 0.5 remembered, 0.5 beats -1 and is drawn; with
    // nothing yet remembered, -1 is clamped to 0.
    SetProgress(std::exchange(_lastProgress, -1));
}

void LoadingScreenUi::ShowFailure(const std::string& language, const std::string& reason,
                                  std::function<void()> onQuit) {
    // The screen may have been put behind the windows earlier, which would hide the failure.
    SetTopOrder(true);
    _failureWindow->Show(language, reason, std::move(onQuit));
}

void LoadingScreenUi::Bind(Fields& fields) {
    fields("pbFiller", _pbFiller)("pbText", _pbText)("loadingText", _loadingText)("canvas", _canvas)("bg", _bg);
    fields("failureWindow", _failureWindow);
}

void LoadingScreenUi::SetFillerProgress(float progress) {
    // Below about 9.4% the filler keeps its least width: 0.05 gives 30.3 and is raised to 57,
    // while 0.5 gives 303. Practically zero progress hides it altogether.
    const float width = progress < 0.0001f ? 0 : std::max(progress * PB_FILLER_MAX_WIDTH, PB_FILLER_MIN_WIDTH);
    _pbFiller->SetSizeDelta({width, _pbFiller->SizeDelta().y});
}

} // namespace tallowby::game
