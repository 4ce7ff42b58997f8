/*
 * Finds a source for each requested bundle and owns what the sources share: the cache records, the
 * atlas tracker and the download manager. A request goes to the first provider that accepts the
 * item, whose factory calls back into `LoadDependenciesAsync`, which requests each dependency in
 * the same way. `InitializeAsync` has to come before other requests, and nothing can be requested
 * after disposal.
 */
#include "services/assets/AssetsController.h"

#include <fmt/format.h>

#include "services/assets/AssetBundleProviders.h"
#include "services/assets/CacheController.h"
#include "services/assets/SpriteAtlasTracker.h"
#include "services/assets/WebAssetBundleLoadingManager.h"

namespace tallowby::assets {

AssetsController::AssetsController(int maxActiveProcessCount)
    : _cacheController(std::make_unique<CacheController>()),
      _spriteAtlasTracker(std::make_unique<SpriteAtlasTracker>()),
      _webLoadingManager(std::make_shared<WebAssetBundleLoadingManager>(maxActiveProcessCount)) {
    // The context holds references to this controller's members and a callback bound to `this`, so
    // the providers must not be used after the controller is gone.
    const BaseAssetBundleProvider::Context context{*_cacheController, *_spriteAtlasTracker,
                                                   std::bind_front(&AssetsController::LoadDependenciesAsync, this)};
    // The order is the order of preference. The web provider takes any item with a binary, so
    // placed earlier it would keep shipped bundles from being read locally.
    _providers = {std::make_shared<LocalTempAssetBundleProvider>(context),
                  std::make_shared<LocalAssetBundleProvider>(context),
                  std::make_shared<WebAssetBundleProvider>(_webLoadingManager, context)};
}

AssetsController::~AssetsController() {
    DisposeSources();
}

Task<> AssetsController::InitializeAsync() {
    _initialized = true;
    // With the flag just set, this can only fail because of an earlier disposal.
    RequireReady();
    _cacheController->LoadBundlesCacheInfo();
    co_return;
}

Task<AssetFactoryPtr> AssetsController::GetAssetFactoryAsync(BundleItemPtr bundle, bool loadDependencies,
                                                             CancellationToken token) {
    const BundleLibItem& item = Checked(bundle);
    const auto linked = CancellationSource::Linked({_lifetime.Token(), token});
    // The first provider that accepts is final: if its load fails, the next one is not tried.
    for (const auto& provider : _providers)
        if (provider->CanLoad(item))
            co_return co_await provider->GetAssetFactoryAsync(bundle, loadDependencies, linked.Token());
    throw std::runtime_error(fmt::format("There are no providers that can load the bundle id {}", item.id));
}

void AssetsController::DestroyAssetFactory(const AssetFactoryPtr& factory) {
    RequireReady();
    if (!factory)
        throw std::invalid_argument("Factory to destroy can't be null");
    // A factory that no provider holds, such as one already destroyed, is passed over silently.
    for (const auto& provider : _providers)
        if (provider->DestroyAssetFactory(*factory))
            return;
}

void AssetsController::ReleaseAssetFactory(AssetFactoryPtr& factory) {
    // The caller's reference is emptied before the factory is destroyed, so it is null even if
    // that throws.
    if (factory)
        DestroyAssetFactory(std::exchange(factory, nullptr));
}

bool AssetsController::HasBundleRequested(const BundleItemPtr& bundle) const {
    const BundleLibItem& item = Checked(bundle);
    return std::ranges::any_of(_providers, [&](const auto& provider) { return provider->HasBundleRequested(item); });
}

bool AssetsController::HasBundle(const BundleItemPtr& bundle) const {
    const BundleLibItem& item = Checked(bundle);
    // False does not mean that the bundle is out of reach, as it may still be downloaded.
    return _cacheController->CheckInCache(item) || _cacheController->CheckInStreamingAssets(item.File().binary);
}

void AssetsController::DeleteFromCache(const BundleItemPtr& bundle) const {
    _cacheController->DeleteFromCache(Checked(bundle));
}

void AssetsController::Dispose() {
    if (_lifetime.IsCancelled())
        return;
    // Runs before the lifetime is cancelled, while the providers still hold their factories.
    PerformDispose();
    DisposeSources();
}

void AssetsController::RequireReady() const {
    if (_lifetime.IsCancelled())
        throw std::logic_error("AssetsController was disposed");
    if (!_initialized)
        throw std::logic_error("AssetsController must be initialized before using. Call InitializeAsync at first.");
}

const BundleLibItem& AssetsController::Checked(const BundleItemPtr& bundle) const {
    RequireReady();
    if (!bundle)
        throw std::invalid_argument("Bundle lib item can't be null");
    return *bundle;
}

Task<bool> AssetsController::LoadDependenciesAsync(BundleItemPtr bundle) {
    const BundleLibrary& library = BundleLibrary::Instance();
    if (!bundle->File().dependencies)
        co_return true;
    // A cycle has to be refused before loading. If A needs B and B needs A, B's request would find
    // A's factory still `Loading` and wait for it, while A waits for B.
    if (const auto [isCircular, closingId] = library.HasCircularDependencies(*bundle); isCircular)
        throw std::runtime_error(
            fmt::format("Bundle id {} has circular dependency to itself in bundle id {}", bundle->id, closingId));

    // Loaded one after another, each with its own dependencies. The first failure ends the run,
    // and those already loaded stay with their providers.
    for (const std::string& name : *bundle->File().dependencies) {
        const AssetFactoryPtr factory = co_await GetAssetFactoryAsync(library.GetBundleByName(name), true);
        if (factory->Status() != LoadingStatus::Success)
            co_return false;
    }
    co_return true;
}

void AssetsController::DisposeSources() {
    // Cancelled first, so that loads under way are told to stop before their factories are
    // disposed. After `Dispose` the destructor runs this again, so each step here has to bear
    // repeating.
    _lifetime.Cancel();
    for (const auto& provider : _providers)
        provider->Dispose();
    _webLoadingManager->Dispose();
}

} // namespace tallowby::assets
