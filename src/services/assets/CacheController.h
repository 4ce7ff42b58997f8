#pragma once

#include <optional>
#include <string>

#include "services/assets/BundleLibrary.h"
#include "services/assets/CacheInfo.h"

namespace tallowby::assets {

/// Knows which bundles are on this device: those that were shipped, and those that have been downloaded.
class CacheController {
public:
    /// Reads the index of shipped bundles, once. One that is missing or broken counts as empty.
    void LoadBundlesCacheInfo();

    /// Whether any version of it has been downloaded.
    bool CheckInCache(const BundleLibItem& bundle) const;
    /// Whether the file with this `binary` was shipped.
    bool CheckInStreamingAssets(const std::string& binary) const;
    void DeleteFromCache(const BundleLibItem& bundle) const;
    /// Why the index of shipped bundles counts as empty; empty when it was read.
    const std::string& ShippedIndexFault() const { return _shippedIndexFault; }

private:
    std::optional<BundlesCacheInfo> _bundlesCacheInfo;
    std::string _shippedIndexFault;
};

} // namespace tallowby::assets
