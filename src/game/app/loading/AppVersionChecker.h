#pragma once

#include "platform/async/Task.h"

namespace tallowby::game {

/// Stops an application that is older than the server allows.
struct AppVersionChecker {
    /// Never ends when an update is required; a window then leads to the store. Versions that cannot be compared pass.
    static Task<> CheckAppVersionAsync();

    static void RedirectToMarketAndQuitApplication();
};

} // namespace tallowby::game
