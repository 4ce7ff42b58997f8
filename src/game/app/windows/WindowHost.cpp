/*
 * Carries calls made through IWindowHost to the window managers, the loading screen and other
 * application services. Most methods only hand their arguments on. ShowInitControlWindow does
 * more: it turns the window's three callbacks into one awaited bool.
 */
#include "game/app/windows/WindowHost.h"

#include "game/app/GameFeedback.h"
#include "game/app/loading/AppVersionChecker.h"
#include "game/app/loading/LoadingScreen.h"
#include "game/app/windows/AppSysWindowManager.h"
#include "game/app/windows/WindowManager.h"
#include "platform/Engine.h"
#include "platform/async/Wait.h"

namespace tallowby::game {

Task<bool> WindowHost::ShowTwoButtonDialog(std::string title, std::string message, std::string leftLabel,
                                           std::string rightLabel) {
    // This dialog belongs to AppSysWindowManager, not to the WindowManager that opens the other
    // windows here.
    return AppSysWindowManager::ShowTwoButtonDialog(
        {std::move(title), std::move(message), std::move(leftLabel), std::move(rightLabel)});
}

Task<bool> WindowHost::ShowInitControlWindow(InitControlDialog dialog) {
    const CompletionSource<bool> answer;
    const auto decline = [answer] { answer.SetResult(false); };
    // Closing the window by neither button counts as a refusal, so the wait ends whichever way the
    // player leaves it. The literal true shows the cancel button.
    WindowManager::Instance().OpenInitControlWindow({dialog.title, dialog.message, dialog.okButton, dialog.cancelButton,
                                                     true, [answer] { answer.SetResult(true); }, decline, decline});
    const bool accepted = co_await answer.GetTask();
    // The window closes only after its action has run.
    co_await NextFrame();
    co_return accepted;
}

void WindowHost::OpenNoInternetWindow(std::function<void(bool)> onDone) {
    WindowManager::Instance().OpenNoInternetWindow(std::move(onDone));
}

void WindowHost::OpenSpecialOfferWindow(const std::string& name, std::shared_ptr<assets::IAssetFactory> art,
                                        BankType type, std::function<void()> onDone) {
    // The manager borrows the factory by reference for the call; the shared pointer itself is not
    // handed on.
    WindowManager::Instance().OpenSpecialOfferWindow(name, *art, type, std::move(onDone));
}

void WindowHost::SetLoadingScreenOrder(bool isTop) {
    LoadingScreen::SetOrder(isTop);
}

void WindowHost::OpenSupportMail(const std::string& description) {
    GameFeedback::Open(description);
}

void WindowHost::RedirectToMarketAndQuitApplication() {
    AppVersionChecker::RedirectToMarketAndQuitApplication();
}

void WindowHost::QuitApplication() {
    Engine::Instance().Quit();
}

} // namespace tallowby::game
