#pragma once

#include <map>
#include <memory>

#include "services/assets/AssetFactory.h"

namespace tallowby::assets {

class CacheController;

/// One source of bundles. It keeps one factory for each bundle that it has been asked for.
class BaseAssetBundleProvider : public Object {
public:
    /// What all providers of one controller share.
    struct Context {
        const CacheController& cache;
        SpriteAtlasTracker& spriteAtlasTracker;
        std::function<Task<bool>(BundleItemPtr)> dependenciesFunc;
    };

    explicit BaseAssetBundleProvider(Context context) : _context(std::move(context)) {}

    virtual bool CanLoad(const BundleLibItem& item) const = 0;

    /// A factory that failed to load has been destroyed by the time it is answered.
    Task<AssetFactoryPtr> GetAssetFactoryAsync(BundleItemPtr item, bool loadDependencies, CancellationToken token);
    /// False for a factory that is not this provider's.
    bool DestroyAssetFactory(const IAssetFactory& factory);
    bool HasBundleRequested(const BundleLibItem& item) const { return _factoriesByIds.contains(item.id); }
    void Dispose();

protected:
    virtual std::shared_ptr<BaseAssetBundleLoader> GetLoader(const BundleItemPtr& item) const = 0;

    Context _context;

private:
    std::map<int, std::shared_ptr<AssetFactory>> _factoriesByIds;
};

/// The development folder. It is switched off: it accepts no bundle.
class LocalTempAssetBundleProvider final : public BaseAssetBundleProvider {
public:
    using BaseAssetBundleProvider::BaseAssetBundleProvider;
    bool CanLoad(const BundleLibItem&) const override { return false; }

private:
    std::shared_ptr<BaseAssetBundleLoader> GetLoader(const BundleItemPtr& item) const override;
};

/// The bundles in the shipped index.
class LocalAssetBundleProvider final : public BaseAssetBundleProvider {
public:
    using BaseAssetBundleProvider::BaseAssetBundleProvider;
    bool CanLoad(const BundleLibItem& item) const override;

private:
    std::shared_ptr<BaseAssetBundleLoader> GetLoader(const BundleItemPtr& item) const override;
};

/// Any bundle, by download.
class WebAssetBundleProvider final : public BaseAssetBundleProvider {
public:
    WebAssetBundleProvider(std::shared_ptr<WebAssetBundleLoadingManager> manager, Context context)
        : BaseAssetBundleProvider(std::move(context)), _manager(std::move(manager)) {}
    bool CanLoad(const BundleLibItem& item) const override;

private:
    std::shared_ptr<BaseAssetBundleLoader> GetLoader(const BundleItemPtr& item) const override;

    std::shared_ptr<WebAssetBundleLoadingManager> _manager;
};

} // namespace tallowby::assets
