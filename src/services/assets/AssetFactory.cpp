/*
 * Loads a bundle and what it depends on, then hands out its assets. `LoadAsync` must succeed
 * first: the asset lookups and the atlas preload go through `LoadedBundle`, which throws in any
 * other state. Disposal cancels the lifetime token that loads and waits are linked to, and closes
 * the bundle.
 */
#include "services/assets/AssetFactory.h"

#include "platform/async/Wait.h"
#include "platform/bundles/Bundle.h"
#include "services/assets/AssetNames.h"
#include "services/assets/SpriteAtlasTracker.h"
#include "services/logging/Debug.h"

namespace tallowby::assets {
namespace {

// The shared pointer keeps the result's place alive for as long as this task runs, even if the one
// who started it has stopped waiting.
Task<> Store(Task<bool> answer, std::shared_ptr<bool> place) {
    *place = co_await answer;
}

} // namespace

AssetFactory::AssetFactory(std::shared_ptr<BaseAssetBundleLoader> assetBundleLoader,
                           SpriteAtlasTracker& spriteAtlasTracker)
    : _loader(std::move(assetBundleLoader)), _spriteAtlasTracker(spriteAtlasTracker) {
    if (!_loader)
        throw std::invalid_argument("Asset bundle loader can't be null");
    _loader->onProgressChange.Subscribe(this, [this](float progress) { onProgressChange.Invoke(progress); });
}

Task<> AssetFactory::LoadAsync(DependenciesFunc dependenciesFunc, CancellationToken token) {
    // A second call returns at once, even while the first is still loading, so its end does not
    // mean that the bundle is ready.
    if (_status != LoadingStatus::NotLoaded)
        co_return;
    const auto linked = CancellationSource::Linked({_lifetime.Token(), token});
    _status = LoadingStatus::Loading;
    try {
        co_await _loader->LoadAsync(linked.Token());
        // The loader reports a missing bundle by status, not by exception. Dependencies are
        // fetched only once the bundle itself is open, and their answer then overwrites this flag.
        const auto succeeded = std::make_shared<bool>(_loader->Status() == LoadingStatus::Success);
        if (*succeeded && dependenciesFunc)
            co_await WithCancellation(Store(dependenciesFunc(), succeeded), linked.Token());
        _status = *succeeded ? LoadingStatus::Success : LoadingStatus::Error;
    } catch (const CancelledError&) {
        _status = LoadingStatus::Cancelled;
        throw;
    } catch (const std::exception& error) {
        _status = LoadingStatus::Error;
        Debug::LogError("Failed to load bundle '{}': {}", Name(), error.what());
        throw;
    }
}

void AssetFactory::Dispose() {
    // `_status` is left alone, so a factory that failed still reports its load error after
    // disposal.
    _lifetime.Cancel();
    _loader->Dispose();
    _preloadedAtlases.reset();
    onProgressChange.Clear();
}

std::vector<std::shared_ptr<Sprite>> AssetFactory::GetWithSubAssets(std::string_view name, bool nullResultAllowed) {
    // A null is allowed here so that a missing atlas gets the message below.
    if (const auto atlas = Get<SpriteAtlas>(name, true))
        return atlas->sprites;
    if (!nullResultAllowed)
        throw std::runtime_error(fmt::format("Sub assets of asset '{}' were not found in bundle '{}'", name, Name()));
    return {};
}

Task<> AssetFactory::PreloadAllAtlasesAsync(CancellationToken token) {
    // Called for its checks alone: a factory that is not ready throws before any waiting.
    LoadedBundle();
    if (!_preloadedAtlases)
        co_await WaitForTurn(token);
    // Another call may have done the work meanwhile.
    if (_preloadedAtlases)
        co_return;
    // The bundle is asked for again because the factory may have been disposed during the wait. An
    // empty list also counts as preloaded, so a bundle without atlases is searched once.
    _preloadedAtlases = LoadedBundle().LoadAll<SpriteAtlas>();
    for (const auto& atlas : *_preloadedAtlases)
        _spriteAtlasTracker.SetSpriteAtlasLoaded(atlas);
}

std::shared_ptr<Asset> AssetFactory::GetAsset(std::string_view kind, std::string_view name, bool nullResultAllowed) {
    // The name is tried as given first; "ui/icons/coin.png" is then tried as "coin".
    auto asset = LoadedBundle().Load(kind, name);
    // An asset may also be asked for by the path of its source file.
    if (!asset)
        asset = LoadedBundle().Load(kind, BareFileName(name));
    if (!asset && !nullResultAllowed)
        throw std::runtime_error(fmt::format("Asset '{}' wasn't found in bundle '{}'", name, Name()));
    return asset;
}

Task<> AssetFactory::WaitForTurn(CancellationToken token) {
    LoadedBundle();
    // Linked to the lifetime, so that disposal also ends the wait.
    const auto linked = CancellationSource::Linked({_lifetime.Token(), token});
    co_await NextFrame(linked.Token());
}

Bundle& AssetFactory::LoadedBundle() const {
    // The first fault, rather than the disposal that follows it, is what a report of this one needs.
    if (_status == LoadingStatus::Error)
        throw std::runtime_error(_loader->Failure().empty() ? fmt::format("Bundle '{}' could not be loaded", Name())
                                                            : _loader->Failure());
    if (_lifetime.IsCancelled())
        throw std::logic_error(fmt::format("Factory '{}' was disposed", Name()));
    if (_status != LoadingStatus::Success)
        throw std::logic_error(fmt::format("Factory '{}' isn't loaded yet", Name()));
    return *_loader->GetBundle();
}

} // namespace tallowby::assets
