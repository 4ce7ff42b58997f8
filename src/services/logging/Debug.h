#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Namespace.h"

namespace tallowby {

/// How the game reports the failures that it expects. The error reporter collects them from the log.
struct Debug {
    static void LogError(std::string_view message);
    /// Formats the message as `Log::Error` does.
    template <class First, class... Rest>
    static void LogError(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
        LogError(fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...));
    }
    /// The message behind the seconds since start-up, as in "[12.30s] message".
    static std::string FormatDate(std::string_view message);

    static constexpr bool IsDebugBuild() { return CORVETTA_DEBUG_BUILD; }
};

} // namespace tallowby
