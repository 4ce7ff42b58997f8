#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// Reads "2024-03-09", optionally followed by "T" or a blank, a time ("18:30", "18:30:05", "18:30:05.250") and a zone
/// ("Z", "+03:00"). A text without a zone is UTC. Throws `std::invalid_argument` for anything else.
DateTime ParseIsoDate(std::string_view text);

/// As in "2024-03-09T18:30:05.250Z".
std::string FormatIsoDate(DateTime time);

/// The time of day in this machine's zone, as in "18:30:05".
std::string FormatLocalTimeOfDay(DateTime time);

} // namespace tallowby::platform
