#pragma once

#include <functional>
#include <string>

#include "platform/async/Task.h"
#include "platform/scene/Node.h"

namespace tallowby::game {

/// Plain dialogs above everything else. They stand outside the window manager: no stack, no lock, no back key.
struct AppSysWindowManager {
    struct Texts {
        std::string title;
        std::string message;
        std::string leftBtnLabel;
        std::string rightBtnLabel;
    };

    /// The dialog does not close by itself.
    static Ref<Node> OpenTwoButtonWindow(const Texts& texts, std::function<void()> leftBtnAction,
                                         std::function<void()> rightBtnAction);
    static void CloseWindow(const Ref<Node>& window) { window->Destroy(); }

    /// True for the left button. Ends once the dialog is gone.
    static Task<bool> ShowTwoButtonDialog(Texts texts);
};

} // namespace tallowby::game
