#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace tallowby::platform {

/// Downloaded bundles on disk, by cache name and version. A name that is not a plain file name is never cached.
class BundleCache : public Singleton<BundleCache> {
public:
    struct Download {
        std::string url;
        std::string name;
        uint32_t version = 0;
        /// The file's CRC-32; 0 for no check.
        uint32_t crc = 0;
        std::function<void(float)> onProgress;
    };

    explicit BundleCache(std::filesystem::path folder);

    /// False for a moment after start, while what interrupted downloads left behind is swept away.
    bool IsReady() const;

    /// Brings the file to `FileOf(name, version)`, with no transfer when a sound copy is there already. A file that
    /// fails its checksum is a data-processing error and is not kept. Cancelling throws.
    Task<HttpResponse> DownloadAsync(Download download, CancellationToken token) const;

    std::filesystem::path FileOf(const std::string& name, uint32_t version) const;
    /// In ascending order.
    std::vector<uint32_t> CachedVersions(const std::string& name) const;
    void ClearAllVersions(const std::string& name) const;

private:
    std::filesystem::path _folder;
    std::future<void> _sweep;
};

} // namespace tallowby::platform
