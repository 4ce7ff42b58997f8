/*
 * Opens a bundle from the shipped folder, a development folder or the web, with one shared course
 * for all three. `LoadAsync` sets the status and calls the source's `PerformLoadAsync`, which
 * reports its outcome through `OnRequestComplete`. A bundle that cannot be had becomes a status
 * and a message, while cancellation leaves as an exception.
 */
#include "services/assets/AssetBundleLoaders.h"

#include <fmt/format.h>

#include "platform/async/Wait.h"
#include "platform/bundles/Bundle.h"
#include "platform/bundles/DataReader.h"
#include "platform/core/Log.h"
#include "services/assets/AssetNames.h"
#include "services/assets/WebAssetBundleLoadingManager.h"

namespace tallowby::assets {

Task<> BaseAssetBundleLoader::LoadAsync(CancellationToken token) {
    if (_status != LoadingStatus::NotLoaded)
        co_return;
    _status = LoadingStatus::Loading;
    // Either the caller's token or disposal of the loader ends the load.
    const auto linked = CancellationSource::Linked({_lifetime.Token(), token});
    try {
        linked.Token().ThrowIfCancelled();
        co_await PerformLoadAsync(linked.Token());
    } catch (const CancelledError&) {
        _status = LoadingStatus::Cancelled;
        throw;
    }
}

void BaseAssetBundleLoader::Dispose() {
    // The status returns to `NotLoaded`, but the lifetime stays cancelled, so a later `LoadAsync`
    // throws instead of opening the bundle again.
    _lifetime.Cancel();
    _bundle.reset();
    _status = LoadingStatus::NotLoaded;
    onProgressChange.Clear();
}

void BaseAssetBundleLoader::OnRequestComplete(std::shared_ptr<Bundle> bundle, std::string_view errorMessage) {
    _bundle = std::move(bundle);
    _status = _bundle ? LoadingStatus::Success : LoadingStatus::Error;
    if (_bundle) {
        Log::Info("Bundle '{}' loading complete", _name);
        return;
    }
    _failure = errorMessage;
    Log::Error("Bundle '{}' loading failed{}{}", _name, errorMessage.empty() ? "" : ": ", errorMessage);
}

Task<> LocalAssetBundleLoader::PerformLoadAsync(CancellationToken token) {
    // Gives the frame back first, so that a run of loads does not freeze the screen.
    co_await NextFrame(token);
    try {
        // The constructor throws `DataError` for a bundle it cannot read; caught here, it becomes
        // an ordinary failure with its text as the reason.
        OnRequestComplete(std::make_shared<Bundle>(_path));
    } catch (const DataError& error) {
        OnRequestComplete(nullptr, error.what());
    }
}

// With "data/Bundles" as the shipped folder, the title "levels/001.json" gives the name
// "levels_001.json" and the path "data/BundlesTemp/levels/001.json".
LocalTempAssetBundleLoader::LocalTempAssetBundleLoader(const BundleLibItem& item,
                                                       const std::filesystem::path& shippedFolder)
    : LocalAssetBundleLoader(FlattenPath(item.title), shippedFolder.parent_path() / "BundlesTemp" / item.title) {}

Task<> LocalTempAssetBundleLoader::PerformLoadAsync(CancellationToken token) {
    if (std::filesystem::exists(_path))
        return LocalAssetBundleLoader::PerformLoadAsync(token);
    OnRequestComplete(nullptr, "There is no temp bundle at path: " + _path.string());
    return {};
}

Task<> WebAssetBundleLoader::PerformLoadAsync(CancellationToken token) {
    // Someone is waiting for this bundle, most likely behind a curtain, so a pause left over from earlier ends here.
    _manager->Start();
    const std::string uri = _manager->UriOf(*_item);
    const auto request = co_await _manager->AddRequest(
        uri, _item, true, [this](float progress) { onProgressChange.Invoke(progress); }, token);
    // Checked before the result, so that a cancelled wait is not logged as a failed download.
    token.ThrowIfCancelled();
    if (request->bundle)
        OnRequestComplete(request->bundle, "");
    else if (_shippedIndexFault.empty())
        OnRequestComplete(nullptr, fmt::format("{} is not shipped, and could not be had from {}", Name(), uri));
    else
        OnRequestComplete(nullptr, fmt::format("{}, so {} could only be downloaded, and could not be had from {}",
                                               _shippedIndexFault, Name(), uri));
}

} // namespace tallowby::assets
