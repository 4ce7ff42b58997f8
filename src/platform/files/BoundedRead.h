#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

/// How much a `ReadBounded` may take, and how long a pipe may keep it waiting.
struct ReadBounds {
    size_t maxBytes = 0;
    /// From the opening of a pipe until its writer has closed it.
    std::chrono::milliseconds pipeDeadline{0};
};

/// The bytes of a regular file, or of a pipe read until its writer closes it, as the shell's `<(...)` gives one.
/// Throws a `std::runtime_error` that says why it read nothing: the system's error, "Is a directory", something else
/// than a file or a pipe (never opened, since a device may block or never end), more than `maxBytes`, or a pipe that
/// nobody wrote and closed by its deadline.
std::string ReadBounded(const std::filesystem::path& path, ReadBounds bounds);

} // namespace tallowby::platform
