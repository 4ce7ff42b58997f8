#pragma once

#include "platform/async/Task.h"

namespace tallowby::game {

/// Brings every service up, in a fixed order, and prepares the first screen behind the loading screen.
struct LoadingProcessor {
    /// Fails with the first error of any step, its text led by the stage that it stopped; nothing is retried.
    static Task<> PerformLoadingProcessAsync();
};

} // namespace tallowby::game
