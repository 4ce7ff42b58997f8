/*
 * Compares the running version with the one in the server's init response and, if it is older,
 * holds the start behind a window that leads to the store. Both ways out of that window open the
 * store address and quit.
 */
#include "game/app/loading/AppVersionChecker.h"

#include "game/app/loading/LoadingScreen.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/common/Text.h"
#include "game/data/server/GameRequestController.h"
#include "game/data/server/InitControlData.h"
#include "platform/Engine.h"
#include "platform/device/Device.h"
#include "services/device/OperatingSystem.h"

namespace tallowby::game {
namespace {

bool IsStoreAddress(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("market://");
}

} // namespace

Task<> AppVersionChecker::CheckAppVersionAsync() {
    const InitControlData* control = GameRequestController::Instance().InitResponseControl();
    // With no control data there is nothing to compare with, and the start goes on.
    if (!control || !IsVersionOlder(device::OperatingSystem::GameVersion(), control->appVersionV2))
        return {};

    const auto& texts = control->window.appVersion;
    // The loading screen would otherwise cover the window.
    LoadingScreen::SetOrder(false);
    WindowManager::Instance().OpenInitControlWindow({.title = texts.title,
                                                     .message = texts.description,
                                                     .okButton = texts.okBtn,
                                                     .onOkButtonClick = RedirectToMarketAndQuitApplication,
                                                     .onClose = RedirectToMarketAndQuitApplication});
    // Nothing completes this source, so whoever awaits the task gets no further.
    return CompletionSource<>().GetTask();
}

void AppVersionChecker::RedirectToMarketAndQuitApplication() {
    const InitControlData* control = GameRequestController::Instance().InitResponseControl();
    // An address that starts with none of the three schemes is not opened, but the application
    // still quits.
    if (control && IsStoreAddress(control->marketUrl))
        Device::Instance().OpenUrl(control->marketUrl);
    Engine::Instance().Quit();
}

} // namespace tallowby::game
