/*
 * Opens a zip archive, indexes its JSON entries by kind and name, and turns an entry into an asset
 * when it is first asked for. `Load` finds the entry's slot and, while that is null, has `Parse`
 * read the text through `ReadBlob` and hand it to the loader registered for the kind. A loader may
 * come back into `Load` for the assets it names, so loading is recursive. Open bundles share one
 * list, which the constructor joins and the destructor leaves.
 */
#include "platform/bundles/Bundle.h"

#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <zip.h>

#include "jsontext/JsonText.h"
#include "platform/bundles/DataReader.h"
#include "platform/core/ScopeGuard.h"

namespace tallowby::platform {
namespace {

constexpr std::string_view ASSET_SUFFIX = ".json";
// 268,435,456 bytes. The size that the archive states is held against this before a buffer of that
// size is allocated.
constexpr zip_uint64_t MAX_ENTRY_BYTES = 256 << 20;
/// Assets nest as deeply as their scenes do; their depth is not limited here.
constexpr size_t MAX_DEPTH = std::numeric_limits<size_t>::max();

std::vector<Bundle*>& OpenBundles() {
    static auto& bundles = *new std::vector<Bundle*>; // Never freed: a bundle may be held by a static object.
    return bundles;
}

std::string EntryName(std::string_view kind, std::string_view name) {
    return fmt::format("{}/{}{}", kind, name, ASSET_SUFFIX);
}

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace

Bundle::Bundle(const std::filesystem::path& file) : _file(file) {
    int code = 0;
    _archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (!_archive)
        throw DataError(fmt::format("{}: {}", file.string(), ZipErrorText(code)));

    // Splits at the first slash: "sprite/ui/coin.json" becomes kind "sprite" and name "ui/coin".
    // Entries without a slash or the suffix stay out of the index but can still be read with
    // `ReadBlob`.
    for (zip_int64_t i = 0; i < zip_get_num_entries(_archive, 0); ++i) {
        const char* name = zip_get_name(_archive, i, 0);
        std::string_view entry = name ? name : "";
        const size_t slash = entry.find('/');
        if (slash == std::string_view::npos || !entry.ends_with(ASSET_SUFFIX))
            continue;
        _assets.emplace(entry, nullptr);
        entry.remove_suffix(ASSET_SUFFIX.size());
        _entries.push_back({std::string(entry.substr(0, slash)), std::string(entry.substr(slash + 1))});
    }
    OpenBundles().push_back(this);
}

Bundle::~Bundle() {
    std::erase(OpenBundles(), this);
    zip_discard(_archive);
}

bool Bundle::Contains(std::string_view kind, std::string_view name) const {
    return _assets.contains(EntryName(kind, name));
}

std::shared_ptr<Asset> Bundle::Load(std::string_view kind, std::string_view name) {
    const auto found = _assets.find(EntryName(kind, name));
    if (found == _assets.end())
        return nullptr;
    // This reference stays valid while `Parse` loads other assets, since a map's elements don't
    // move. If `Parse` throws, the slot is still null and the next call tries again.
    auto& [entry, asset] = *found;
    if (!asset) {
        asset = Parse(kind, entry);
        asset->name = name;
    }
    return asset;
}

std::shared_ptr<Asset> Bundle::LoadFromAny(std::string_view kind, std::string_view name) {
    // Bundles are asked in the order they were opened, so the earliest one wins where two have the
    // same asset.
    for (Bundle* bundle : OpenBundles())
        if (auto asset = bundle->Load(kind, name))
            return asset;
    return nullptr;
}

std::string Bundle::ReadBlob(const std::string& entry) const {
    const auto failure = [&](std::string_view reason) {
        return DataError(fmt::format("{}: {}: {}", _file.string(), entry, reason));
    };

    zip_stat_t stat;
    if (zip_stat(_archive, entry.c_str(), 0, &stat) != 0)
        throw failure("no such entry");
    if (stat.size > MAX_ENTRY_BYTES)
        throw failure("entry is too large");
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> stream(zip_fopen_index(_archive, stat.index, 0),
                                                                   zip_fclose);
    if (!stream)
        throw failure(zip_strerror(_archive));

    // The checksum is compared only by a read that meets the end, hence the second one.
    std::string bytes(stat.size, '\0');
    char beyond = 0;
    // At a sound end the extra read returns 0; a checksum that differs makes it return -1, which
    // ends up in the same error as a short read.
    if (zip_fread(stream.get(), bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size()) ||
        zip_fread(stream.get(), &beyond, 1) != 0)
        throw failure(zip_file_strerror(stream.get()));
    return bytes;
}

void Bundle::ReleaseUnusedAssets() {
    // Releasing a template may leave its sprites unused, and those their texture.
    for (bool released = true; std::exchange(released, false);) {
        for (Bundle* bundle : OpenBundles()) {
            for (auto& [entry, asset] : bundle->_assets) {
                // A count of 1 means that this map is the sole holder. Slots not loaded yet count
                // 0 and are passed over, or the outer loop would never end.
                if (asset.use_count() == 1) {
                    asset.reset();
                    released = true;
                }
            }
        }
    }
}

std::shared_ptr<Asset> Bundle::Parse(std::string_view kind, const std::string& entry) {
    const std::string text = ReadBlob(entry);
    std::string source = fmt::format("{}: {}", _file.string(), entry);
    // The throw must come before the guard below exists: otherwise the inner load of a cycle, such
    // as A to B to A, would erase the mark that the outer load of A still needs.
    if (!_loading.insert(entry).second)
        throw DataError(source + ": the asset refers to itself");
    const ScopeGuard done([&] { _loading.erase(entry); });

    try {
        const AssetLoader load = FindAssetLoader(kind);
        if (!load)
            throw DataError("unknown kind of asset");
        Json json = jsontext::ParseJson(text, MAX_DEPTH);
        if (json.contains("$source")) {
            source = fmt::format("{} ({})", json["$source"].get<std::string>(), entry);
            json.erase("$source");
        }
        // The reader points into the local `json`, so a loader has to copy whatever its asset
        // keeps.
        return load(DataReader(json, this));
    } catch (const std::exception& error) {
        throw DataError(fmt::format("{}: {}", source, error.what()));
    }
}

} // namespace tallowby::platform
