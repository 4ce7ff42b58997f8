#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace tallowby::server {

struct DownloadResult {
    bool success = false;
    /// Empty after a failure, and when the body went into a file or was not asked for.
    std::string text;
};

/// Downloads from the static content host. They never throw: a failure, a timeout (in seconds) and a cancellation are
/// logged and give a result without success. An empty `destFilePath` keeps the body in memory.
struct StaticContentUtil {
    /// Logs and answers nothing when either part is empty.
    static std::optional<std::string> GetFullUrl(const std::string& staticUrl, const std::string& subUrl);

    static Task<DownloadResult> DownloadTextAsync(std::string subUrl, std::filesystem::path destFilePath,
                                                  std::string staticUrl, int timeout, int retryCount,
                                                  CancellationToken token = {});

    /// Makes up to `retryCount` attempts, with no pause between them.
    static Task<DownloadResult> DownloadRepeatedJobAsync(std::string subUrl, std::filesystem::path destFilePath,
                                                         std::string staticUrl, int timeout, int retryCount,
                                                         bool needGetText, CancellationToken token = {});

    static Task<DownloadResult> DownloadJobAsync(std::string subUrl, std::filesystem::path destFilePath,
                                                 std::string staticUrl, int timeout, bool needGetText,
                                                 CancellationToken token = {});
};

} // namespace tallowby::server
