#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "services/assets/BundleLibrary.h"
#include "services/utils/TaskPool.h"

namespace tallowby::assets {

class AssetsController;

/// Downloads a batch of bundles ahead of need and reports on it as a whole. A batch begins with the first bundle
/// added to an idle group; bundles added while it runs join it.
class WebAssetBundleLoadingGroup final : public Object {
public:
    static constexpr int FRAMES_DELAY = 15;
    static constexpr size_t MAX_ACTIVE_PROCESS_COUNT = 5;

    /// The controller must outlive its `Dispose`.
    explicit WebAssetBundleLoadingGroup(AssetsController& controller) : _assetsController(controller) {}

    /// Ignores a bundle that it already holds. `autoLoad` also opens the bundle's factory after the download.
    void Add(const BundleItemPtr& bundle, bool autoLoad);
    /// Whether that very entry is queued or running.
    bool Contains(const BundleItemPtr& bundle) const;

    bool IsLoading() const { return !_bundles.empty() || !_activeBundles.empty(); }
    /// Whether the last finished batch had a failure.
    bool IsError() const { return _isError; }
    /// Of the batch, in megabytes.
    float TotalSize() const { return _totalSize; }
    /// From 0 to 1.
    float Progress() const;

    void Dispose();

    /// True when a batch begins, false when one ends well. A failed batch ends silently.
    Event<bool> onLoadingStatusChanged;

private:
    struct Entry {
        BundleItemPtr bundle;
        bool autoLoad = false;
        float progress = 0;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    std::optional<Task<>> StartNext();
    Task<> Process(EntryPtr entry);
    Task<bool> Fetch(EntryPtr entry);

    AssetsController& _assetsController;
    std::deque<EntryPtr> _bundles;
    std::vector<EntryPtr> _activeBundles;
    float _totalSize = 0;
    float _downloadedSize = 0;
    bool _isError = false;
    bool _batchFailed = false;
    utils::TaskPool _requestsPool{MAX_ACTIVE_PROCESS_COUNT, FRAMES_DELAY, [this] { return StartNext(); }};
    CancellationSource _lifetime;
};

} // namespace tallowby::assets
