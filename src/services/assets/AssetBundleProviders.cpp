/*
 * Keeps one factory per bundle id for each source, so that repeated requests share one open
 * bundle. The base class does the bookkeeping and the loading; a derived provider decides what it
 * accepts and which loader a new factory gets. A factory leaves the map when it fails, when it is
 * destroyed or when the provider is disposed.
 */
#include "services/assets/AssetBundleProviders.h"

#include <fmt/format.h>

#include "platform/async/Wait.h"
#include "platform/core/ScopeGuard.h"
#include "platform/files/Folders.h"
#include "services/assets/CacheController.h"

namespace tallowby::assets {
namespace {

void RequireBinary(const BundleLibItem& item) {
    if (item.File().binary.empty())
        throw std::runtime_error(fmt::format("Bundle id {}: 'binary' field can't be null", item.id));
}

} // namespace

Task<AssetFactoryPtr> BaseAssetBundleProvider::GetAssetFactoryAsync(BundleItemPtr item, bool loadDependencies,
                                                                    CancellationToken token) {
    if (const auto known = _factoriesByIds.find(item->id); known != _factoriesByIds.end()) {
        // This copy keeps the factory alive through the wait, since a failed load removes it from
        // the map. The caller may therefore receive a failed factory, and must look at `Status`.
        const auto factory = known->second;
        while (factory->Status() == LoadingStatus::Loading)
            co_await NextFrame();
        co_return factory;
    }

    const auto factory = std::make_shared<AssetFactory>(GetLoader(item), _context.spriteAtlasTracker);
    // Entered before the load begins, so that a request arriving meanwhile waits for this factory
    // rather than opening the bundle twice.
    _factoriesByIds[item->id] = factory;
    // Runs on a return and on an exception alike. A failed or cancelled factory is dropped, and
    // the next request for its id starts afresh with a new one.
    const ScopeGuard discardFailure([&] {
        if (factory->Status() != LoadingStatus::Success)
            DestroyAssetFactory(*factory);
    });
    AssetFactory::DependenciesFunc dependencies;
    if (loadDependencies)
        dependencies = std::bind_front(_context.dependenciesFunc, item);
    co_await factory->LoadAsync(dependencies, token);
    co_return factory;
}

bool BaseAssetBundleProvider::DestroyAssetFactory(const IAssetFactory& factory) {
    const auto found =
        std::ranges::find_if(_factoriesByIds, [&](const auto& entry) { return entry.second.get() == &factory; });
    if (found == _factoriesByIds.end())
        return false;
    // The entry leaves the map before its factory is disposed.
    _factoriesByIds.extract(found).mapped()->Dispose();
    return true;
}

void BaseAssetBundleProvider::Dispose() {
    for (const auto& [id, factory] : std::exchange(_factoriesByIds, {}))
        factory->Dispose();
}

std::shared_ptr<BaseAssetBundleLoader> LocalTempAssetBundleProvider::GetLoader(const BundleItemPtr& item) const {
    return std::make_shared<LocalTempAssetBundleLoader>(*item, Folders::Instance().shipped);
}

bool LocalAssetBundleProvider::CanLoad(const BundleLibItem& item) const {
    RequireBinary(item);
    return _context.cache.CheckInStreamingAssets(item.File().binary);
}

std::shared_ptr<BaseAssetBundleLoader> LocalAssetBundleProvider::GetLoader(const BundleItemPtr& item) const {
    return std::make_shared<LocalAssetBundleLoader>(*item, Folders::Instance().shipped);
}

bool WebAssetBundleProvider::CanLoad(const BundleLibItem& item) const {
    RequireBinary(item);
    // Accepts whatever names a binary, so this provider has to be asked last.
    return true;
}

std::shared_ptr<BaseAssetBundleLoader> WebAssetBundleProvider::GetLoader(const BundleItemPtr& item) const {
    return std::make_shared<WebAssetBundleLoader>(_manager, item, _context.cache.ShippedIndexFault());
}

} // namespace tallowby::assets
