#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/library/BaseItemListLibrary.h"

namespace tallowby::assets {

/// One file that holds a bundle.
struct BundleLibItemFile {
    uint32_t version = 0;
    /// In hexadecimal digits, or "undefined".
    std::string crc;
    /// The path below the static content base.
    std::string binary;
    /// The titles of the bundles to load with this one.
    std::optional<std::vector<std::string>> dependencies;
    /// In bytes.
    uint32_t size = 0;
    /// The variant that this file serves.
    std::string type;

    bool HasCrc() const;
    /// Its name in the shipped folder.
    std::string ShippedFileName() const;
    /// Its key in the bundle cache; empty when `binary` gives no usable one.
    std::string CacheName() const;

    void Map(JsonMapper& json);
};

/// A bundle's entry in the catalogue.
struct BundleLibItem : library::BaseLibItem {
    /// The variant type that this build takes where a bundle has it; empty for none.
    static constexpr std::string_view PREFERRED_ASSET_VARIANT = "";

    BundleLibItemFile file;
    std::vector<BundleLibItemFile> variant;
    /// The checksum that a download must have; 0 for no check.
    uint32_t crc = 0;
    bool inBuild = false;
    /// A scratch mark for code that chooses among bundles.
    mutable bool isMarked = false;

    /// The file in use: the preferred variant, else the default.
    const BundleLibItemFile& File(std::string_view preferredVariant = PREFERRED_ASSET_VARIANT) const;

    /// Throws when the checksum text is not a number.
    void PostLoad() override;
    void Map(JsonMapper& json);
};

using BundleItemPtr = library::LibPtr<BundleLibItem>;

/// The catalogue of all bundles.
class BundleLibrary final : public library::BaseItemListLibrary<BundleLibrary, BundleLibItem> {
public:
    BundleLibrary() : BaseItemListLibrary("bundle") {}

    /// Ignores letter case. Throws for an empty name, and for an unknown one unless `nullAllowed`.
    BundleItemPtr GetBundleByName(std::string_view bundleName, bool nullAllowed = false) const;

    /// Whether the dependencies below `item` form a cycle, and the id of the bundle that closes it.
    /// Throws for a dependency that is not in the catalogue.
    std::pair<bool, int> HasCircularDependencies(const BundleLibItem& item) const;

private:
    void OnLoaded() override;
    void OnClear() override { _bundlesByName.clear(); }
    bool SupportsValidation() const override { return true; }
    bool TestItemIsValid(const BundleLibItem& item, const library::BaseLibrariesData& data) const override;

    std::optional<int> FindCycle(const BundleLibItem& item, std::vector<const BundleLibItem*>& path) const;

    std::unordered_map<std::string, BundleItemPtr> _bundlesByName;
};

} // namespace tallowby::assets
