#include "services/assets/WebAssetBundleLoadingGroup.h"

#include "services/assets/AssetsController.h"
#include "services/assets/WebAssetBundleLoadingManager.h"

namespace tallowby::assets {
namespace {

float GetSizeMb(const BundleLibItem& bundle) {
    return static_cast<float>(bundle.File().size) / 1024 / 1024;
}

} // namespace

void WebAssetBundleLoadingGroup::Add(const BundleItemPtr& bundle, bool autoLoad) {
    if (Contains(bundle))
        return;
    const bool startsBatch = !IsLoading();
    if (startsBatch) {
        _isError = _batchFailed = false;
        _totalSize = _downloadedSize = 0;
    }
    _totalSize += GetSizeMb(*bundle);
    _bundles.push_back(std::make_shared<Entry>(Entry{bundle, autoLoad}));
    if (startsBatch)
        onLoadingStatusChanged.Invoke(true);
}

bool WebAssetBundleLoadingGroup::Contains(const BundleItemPtr& bundle) const {
    const auto isIt = [&](const EntryPtr& entry) { return entry->bundle == bundle; };
    return std::ranges::any_of(_bundles, isIt) || std::ranges::any_of(_activeBundles, isIt);
}

float WebAssetBundleLoadingGroup::Progress() const {
    if (_totalSize == 0)
        return IsLoading() ? 0 : 1;
    float activeSize = 0;
    float averageProgress = 0;
    for (const EntryPtr& entry : _activeBundles) {
        activeSize += GetSizeMb(*entry->bundle);
        averageProgress += entry->progress / static_cast<float>(_activeBundles.size());
    }
    return std::min(1.0f, (_downloadedSize + averageProgress * activeSize) / _totalSize);
}

void WebAssetBundleLoadingGroup::Dispose() {
    onLoadingStatusChanged.Clear();
    _lifetime.Cancel();
    _requestsPool.Stop();
    _activeBundles.clear();
    _bundles.clear();
}

std::optional<Task<>> WebAssetBundleLoadingGroup::StartNext() {
    if (_bundles.empty())
        return std::nullopt;
    _activeBundles.push_back(_bundles.front());
    _bundles.pop_front();
    return Process(_activeBundles.back());
}

Task<> WebAssetBundleLoadingGroup::Process(EntryPtr entry) {
    bool succeeded = false;
    try {
        succeeded = co_await Fetch(entry);
    } catch (const std::exception&) {
        // Whoever failed has logged why; here it only counts against the batch.
    }
    _batchFailed |= !succeeded;
    std::erase(_activeBundles, entry);
    if (IsLoading())
        co_return;
    _isError = _batchFailed;
    if (!_isError)
        onLoadingStatusChanged.Invoke(false);
}

Task<bool> WebAssetBundleLoadingGroup::Fetch(EntryPtr entry) {
    WebAssetBundleLoadingManager& manager = _assetsController.WebLoadingManager();
    const auto request = co_await manager.AddRequest(
        manager.UriOf(*entry->bundle), entry->bundle, false, [entry](float progress) { entry->progress = progress; },
        _lifetime.Token());
    _lifetime.Token().ThrowIfCancelled();
    if (request->status != LoadingStatus::Success)
        co_return false;

    // Until the factory is open the entry still counts as running, so its size moves over only afterwards.
    entry->progress = 1;
    if (entry->autoLoad)
        co_await _assetsController.GetAssetFactoryAsync(entry->bundle, false, _lifetime.Token());
    _downloadedSize += GetSizeMb(*entry->bundle);
    co_return true;
}

} // namespace tallowby::assets
