#include "services/assets/CacheController.h"

#include <fmt/format.h>

#include "platform/bundles/BundleCache.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "services/logging/Debug.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::assets {

void CacheController::LoadBundlesCacheInfo() {
    if (_bundlesCacheInfo)
        return;
    const auto file = Folders::Instance().shipped / BundlesCacheInfo::FILE_NAME;
    const auto text = ReadFile(file);
    try {
        _bundlesCacheInfo = JsonMapper::Parse<BundlesCacheInfo>(text.value());
        _bundlesCacheInfo->Init();
    } catch (const std::exception& error) {
        // Every bundle then comes from the static host; what fails to download names this as well.
        _shippedIndexFault = text ? fmt::format("the shipped {} is damaged ({})", file.string(), error.what())
                                  : fmt::format("the shipped {} is missing or unreadable", file.string());
        if (text)
            Debug::LogError("{} is damaged, so no bundle counts as shipped: {}", file.string(), error.what());
        _bundlesCacheInfo = BundlesCacheInfo();
    }
}

bool CacheController::CheckInCache(const BundleLibItem& bundle) const {
    if (bundle.File().binary.empty())
        Debug::LogError("CheckInCache: no file in bundle id {}", bundle.id);
    return !BundleCache::Instance().CachedVersions(bundle.File().CacheName()).empty();
}

bool CacheController::CheckInStreamingAssets(const std::string& binary) const {
    return _bundlesCacheInfo && _bundlesCacheInfo->HasInfo(binary);
}

void CacheController::DeleteFromCache(const BundleLibItem& bundle) const {
    BundleCache::Instance().ClearAllVersions(bundle.File().CacheName());
}

} // namespace tallowby::assets
