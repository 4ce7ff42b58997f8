#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <zip.h>

namespace tallowby::test {

using BundleEntries = std::vector<std::pair<std::string, std::string>>;

/// Writes a bundle whose entries are stored as they are, so that a test can find their bytes in the file.
inline std::filesystem::path WriteBundle(const std::filesystem::path& file, const BundleEntries& entries) {
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [entry, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.c_str(), source, 0);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    zip_close(archive);
    return file;
}

} // namespace tallowby::test
