/*
 * Lets code that holds only the IWindowHost interface ask for windows, support mail or quitting
 * without knowing the window classes. The two dialogs answer through an awaited task, the other
 * windows through a callback.
 */
#pragma once

#include "game/data/hosts/IWindowHost.h"

namespace tallowby::game {

/// Gives the game data its access to windows.
class WindowHost final : public IWindowHost {
public:
    Task<bool> ShowTwoButtonDialog(std::string title, std::string message, std::string leftLabel,
                                   std::string rightLabel) override;
    // True only for the ok button; cancelling or closing gives false.
    Task<bool> ShowInitControlWindow(InitControlDialog dialog) override;
    void OpenNoInternetWindow(std::function<void(bool)> onDone) override;
    void OpenSpecialOfferWindow(const std::string& name, std::shared_ptr<assets::IAssetFactory> art, BankType type,
                                std::function<void()> onDone) override;
    void SetLoadingScreenOrder(bool isTop) override;
    void OpenSupportMail(const std::string& description) override;
    void RedirectToMarketAndQuitApplication() override;
    void QuitApplication() override;
};

} // namespace tallowby::game
