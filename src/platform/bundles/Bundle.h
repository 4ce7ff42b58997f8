#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/bundles/Asset.h"

struct zip;

namespace tallowby::platform {

/// One file of assets: a zip archive with an entry "KIND/NAME.json" for each asset, and binary entries (pictures,
/// sounds, fonts) that those name by their full entry name.
///
/// Assets are loaded on first use and then kept. One asset may name another of the same or of any other open bundle.
/// An optional top-level member "$source" names the file that an asset was made from, for error messages.
class Bundle {
public:
    struct Entry {
        std::string kind;
        std::string name;
    };

    /// Throws a `DataError` that names the file if it is missing or damaged.
    explicit Bundle(const std::filesystem::path& file);
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;
    ~Bundle();

    const std::filesystem::path& File() const { return _file; }
    /// Every asset, in the archive's order.
    const std::vector<Entry>& Entries() const { return _entries; }
    bool Contains(std::string_view kind, std::string_view name) const;

    /// Null if this bundle has no such asset; throws a `DataError` if it is broken.
    std::shared_ptr<Asset> Load(std::string_view kind, std::string_view name);

    template <class T>
    std::shared_ptr<T> Load(std::string_view name) {
        return std::static_pointer_cast<T>(Load(T::KIND, name));
    }

    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll() {
        std::vector<std::shared_ptr<T>> assets;
        for (const Entry& entry : _entries)
            if (entry.kind == T::KIND)
                assets.push_back(Load<T>(entry.name));
        return assets;
    }

    /// Loads from the first open bundle that has the asset; null if none does.
    static std::shared_ptr<Asset> LoadFromAny(std::string_view kind, std::string_view name);

    template <class T>
    static std::shared_ptr<T> LoadFromAny(std::string_view name) {
        return std::static_pointer_cast<T>(LoadFromAny(T::KIND, name));
    }

    /// The bytes of an entry. Throws a `DataError` if it is missing or fails its checksum.
    std::string ReadBlob(const std::string& entry) const;

    /// Lets go of the assets that nobody else holds, in every open bundle.
    static void ReleaseUnusedAssets();

private:
    std::shared_ptr<Asset> Parse(std::string_view kind, const std::string& entry);

    std::filesystem::path _file;
    zip* _archive = nullptr;
    std::vector<Entry> _entries;
    /// By entry name; null until loaded.
    std::map<std::string, std::shared_ptr<Asset>> _assets;
    std::set<std::string> _loading;
};

} // namespace tallowby::platform
