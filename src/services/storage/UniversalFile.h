#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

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
    /// Writes on the next frame. A cancellation is logged as a failure.
    static Task<bool> SaveAsync(std::filesystem::path path, std::string data, CancellationToken token = {});

    /// Empty when the file is missing or unreadable.
    static std::string LoadText(const std::filesystem::path& path);
    static Task<std::string> LoadTextAsync(std::filesystem::path path);

    /// Creates missing parents too.
    static void CreateDirectory(const std::filesystem::path& path);
};

} // namespace tallowby::storage
