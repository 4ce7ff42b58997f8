/*
 * Keeps downloaded bundles as files at folder/name/version.bundle and fetches those that are
 * absent or don't match their checksum. Construction starts a sweep on another thread that deletes
 * files with other extensions, and `IsReady` polls for its end. `DownloadAsync` tries the disk
 * first, then the network, and writes a body after it has passed the check.
 */
#include "platform/bundles/BundleCache.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "platform/files/Codecs.h"
#include "platform/files/Files.h"

namespace tallowby::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view EXTENSION = ".bundle";

/// Empty for a folder that cannot be read.
std::vector<fs::path> List(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    // On an error the iterator becomes the end one, so a folder that fails midway yields the
    // entries read so far.
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error))
        entries.push_back(entry->path());
    return entries;
}

void RemovePartialFiles(const fs::path& cacheFolder) {
    std::error_code ignored;
    for (const fs::path& bundleFolder : List(cacheFolder)) {
        for (const fs::path& file : List(bundleFolder))
            if (file.extension() != EXTENSION)
                fs::remove(file, ignored);
    }
}

bool Matches(std::string_view bytes, uint32_t crc) {
    return crc == 0 || Crc32(bytes) == crc;
}

HttpResponse Failure(std::string error) {
    return {HttpResult::DataProcessingError, std::move(error)};
}

} // namespace

// `_folder` is declared before `_sweep` and so is set when the thread's copy is made. Destroying
// the future waits for the sweep to finish.
BundleCache::BundleCache(fs::path folder)
    : _folder(std::move(folder)), _sweep(std::async(std::launch::async, RemovePartialFiles, _folder)) {}

bool BundleCache::IsReady() const {
    return _sweep.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// `download` and `token` are taken by value because the coroutine still uses them after it has
// been suspended.
Task<HttpResponse> BundleCache::DownloadAsync(Download download, CancellationToken token) const {
    token.ThrowIfCancelled();
    if (!IsPlainFileName(download.name))
        co_return Failure(fmt::format("'{}' is no name for a cached file", download.name));
    const fs::path file = FileOf(download.name, download.version);
    // A cached copy with the wrong checksum falls through to a new transfer, which overwrites it.
    // With a `crc` of 0 any readable copy will do.
    if (const auto cached = ReadFile(file); cached && Matches(*cached, download.crc)) {
        if (download.onProgress)
            download.onProgress(1);
        co_return {};
    }

    const HttpResponse response =
        co_await HttpClient::Instance().SendAsync({.url = download.url, .onProgress = download.onProgress}, token);
    if (!response.IsSuccess())
        co_return response;
    if (!Matches(response.body, download.crc)) {
        co_return Failure(
            fmt::format("{} has the checksum {:08x}, not {:08x}", download.url, Crc32(response.body), download.crc));
    }
    CreateFolder(file.parent_path());
    if (const std::error_code error = WriteFile(file, response.body))
        co_return Failure(fmt::format("Can't write {}: {}", file.string(), error.message()));
    co_return {};
}

fs::path BundleCache::FileOf(const std::string& name, uint32_t version) const {
    return _folder / name / fmt::format("{}{}", version, EXTENSION);
}

std::vector<uint32_t> BundleCache::CachedVersions(const std::string& name) const {
    std::vector<uint32_t> versions;
    if (!IsPlainFileName(name))
        return versions;
    for (const fs::path& file : List(_folder / name)) {
        const std::string fileName = file.filename();
        uint32_t version = 0;
        std::from_chars(fileName.data(), fileName.data() + fileName.size(), version);
        // Building the path again weeds out names that merely start with a number: "7.tmp" and
        // "007.bundle" both parse as 7, but neither equals "7.bundle". A name without digits
        // leaves 0 and fails likewise, unless it is "0.bundle".
        if (file == FileOf(name, version))
            versions.push_back(version);
    }
    std::ranges::sort(versions);
    return versions;
}

void BundleCache::ClearAllVersions(const std::string& name) const {
    // `remove_all` deletes whole trees, so a name that is not a plain file name is left alone.
    if (IsPlainFileName(name)) {
        std::error_code ignored;
        fs::remove_all(_folder / name, ignored);
    }
}

} // namespace tallowby::platform
