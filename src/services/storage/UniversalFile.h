#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace tallowby::storage {

/// Whole text files, read and written without ever throwing.
class UniversalFile {
public:
    /// Called in place of logging when the disk is full.
    static inline std::function<void()> onDiskFull;

    /// Answers whether it worked; if not, the old file is left whole. The folder must exist.
    static bool Save(const std::filesystem::path& path, std::string_view data);
    /// The same, and says why it failed.
    static bool Save(const std::filesystem::path& path, std::string_view data, std::error_code& error);
    /// Writes on the next frame. A cancellation is logged as a failure.
    static Task<bool> SaveAsync(std::filesystem::path path, std::string data, CancellationToken token = {});

    /// Empty when the file is missing or unreadable.
    static std::string LoadText(const std::filesystem::path& path);
    /// The same, and says why it read nothing, so that a file that can't be read is not taken for an empty one.
    static std::string LoadText(const std::filesystem::path& path, std::error_code& error);
    static Task<std::string> LoadTextAsync(std::filesystem::path path);

    /// Creates missing parents too; answers why it could not.
    static std::error_code CreateDirectory(const std::filesystem::path& path);
};

} // namespace tallowby::storage
