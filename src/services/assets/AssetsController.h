#pragma once

#include <memory>
#include <vector>

#include "services/assets/BundleLibrary.h"
#include "services/assets/IAssetFactory.h"

namespace tallowby::assets {

class BaseAssetBundleProvider;
class CacheController;
class SpriteAtlasTracker;
class WebAssetBundleLoadingManager;

/// Turns catalogue entries into asset factories: from the shipped folder where possible, otherwise by download.
///
/// Everyone who asks for a bundle gets the same factory. They are not counted: destroying one ends it for all.
class AssetsController : public Object {
public:
    /// `maxActiveProcessCount` limits the downloads that run at once.
    explicit AssetsController(int maxActiveProcessCount);
    ~AssetsController() override;

    /// Must come before any other use.
    Task<> InitializeAsync();

    /// Test the factory's `Status`: a bundle that cannot be had is logged and answered as `Error`.
    Task<AssetFactoryPtr> GetAssetFactoryAsync(BundleItemPtr bundle, bool loadDependencies = false,
                                               CancellationToken token = {});
    void DestroyAssetFactory(const AssetFactoryPtr& factory);
    /// Destroys the factory if there is one, and forgets it.
    void ReleaseAssetFactory(AssetFactoryPtr& factory);

    /// Whether it has a factory, loaded or loading.
    bool HasBundleRequested(const BundleItemPtr& bundle) const;
    /// Whether it can be loaded without a download.
    bool HasBundle(const BundleItemPtr& bundle) const;
    void DeleteFromCache(const BundleItemPtr& bundle) const;

    WebAssetBundleLoadingManager& WebLoadingManager() const { return *_webLoadingManager; }

    void Dispose();

protected:
    /// Runs first, while factories can still be destroyed.
    virtual void PerformDispose() {}

private:
    void RequireReady() const;
    const BundleLibItem& Checked(const BundleItemPtr& bundle) const;
    Task<bool> LoadDependenciesAsync(BundleItemPtr bundle);
    void DisposeSources();

    std::unique_ptr<CacheController> _cacheController;
    std::unique_ptr<SpriteAtlasTracker> _spriteAtlasTracker;
    std::shared_ptr<WebAssetBundleLoadingManager> _webLoadingManager;
    /// In the order in which they are asked.
    std::vector<std::shared_ptr<BaseAssetBundleProvider>> _providers;
    bool _initialized = false;
    CancellationSource _lifetime;
};

} // namespace tallowby::assets
