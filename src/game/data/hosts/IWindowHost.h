#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/data/library/LibraryFwd.h"
#include "platform/async/Task.h"
#include "platform/core/Singleton.h"

namespace tallowby::assets {
class IAssetFactory;
}

namespace tallowby::game {

/// A question asked during start-up, in the init control window.
struct InitControlDialog {
    std::string title;
    std::string message;
    std::string okButton;
    std::string cancelButton;
};

/// What the game data needs of the application's windows. Constructing the implementation puts it in place.
class IWindowHost : public Singleton<IWindowHost> {
public:
    virtual ~IWindowHost() = default;

    /// True for the left button.
    virtual Task<bool> ShowTwoButtonDialog(std::string title, std::string message, std::string leftLabel,
                                           std::string rightLabel) = 0;
    /// True for OK; false for cancel and for closing the window.
    virtual Task<bool> ShowInitControlWindow(InitControlDialog dialog) = 0;
    /// `onDone`, which may be empty, hears whether the player chose to go on.
    virtual void OpenNoInternetWindow(std::function<void(bool)> onDone) = 0;
    virtual void OpenSpecialOfferWindow(const std::string& name, std::shared_ptr<assets::IAssetFactory> art,
                                        BankType type, std::function<void()> onDone) = 0;

    /// Puts the loading screen on top of the windows, or behind them.
    virtual void SetLoadingScreenOrder(bool isTop) = 0;

    virtual void OpenSupportMail(const std::string& description) = 0;
    virtual void RedirectToMarketAndQuitApplication() = 0;
    virtual void QuitApplication() = 0;
};

} // namespace tallowby::game
