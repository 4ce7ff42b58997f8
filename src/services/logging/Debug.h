#pragma once

#include <string>
#include <string_view>

#include "platform/core/Namespace.h"

namespace tallowby {

/// How the game reports the failures that it expects. The error reporter collects them from the log.
struct Debug {
    static void LogError(std::string_view message);
    /// The message behind the seconds since start-up, as in "[12.30s] message".
    static std::string FormatDate(std::string_view message);

    static constexpr bool IsDebugBuild() { return CORVETTA_DEBUG_BUILD; }
};

} // namespace tallowby
