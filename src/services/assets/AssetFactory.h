#pragma once

#include "services/assets/AssetBundleLoaders.h"
#include "services/assets/IAssetFactory.h"

namespace tallowby::platform {
class SpriteAtlas;
}

namespace tallowby::assets {

class SpriteAtlasTracker;

/// A bundle's assets, got through one loader. It is loaded once; providers make and dispose it.
class AssetFactory final : public IAssetFactory {
public:
    /// Loads what the bundle depends on, and tells whether that worked.
    using DependenciesFunc = std::function<Task<bool>()>;

    AssetFactory(std::shared_ptr<BaseAssetBundleLoader> assetBundleLoader, SpriteAtlasTracker& spriteAtlasTracker);

    const std::string& Name() const { return _loader->Name(); }
    LoadingStatus Status() const override { return _status; }

    /// The bundle first, then its dependencies if a function is given. A failure of either shows in `Status`.
    Task<> LoadAsync(DependenciesFunc dependenciesFunc, CancellationToken token);
    void Dispose();

    std::vector<std::shared_ptr<Sprite>> GetWithSubAssets(std::string_view name, bool nullResultAllowed) override;
    Task<> PreloadAllAtlasesAsync(CancellationToken token) override;

    Event<float> onProgressChange;

private:
    std::shared_ptr<Asset> GetAsset(std::string_view kind, std::string_view name, bool nullResultAllowed) override;
    Task<> WaitForTurn(CancellationToken token) override;
    Bundle& LoadedBundle() const;

    std::shared_ptr<BaseAssetBundleLoader> _loader;
    SpriteAtlasTracker& _spriteAtlasTracker;
    LoadingStatus _status = LoadingStatus::NotLoaded;
    std::optional<std::vector<std::shared_ptr<SpriteAtlas>>> _preloadedAtlases;
    CancellationSource _lifetime;
};

} // namespace tallowby::assets
