#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "services/assets/BundleLibrary.h"
#include "services/assets/LoadingStatus.h"
#include "services/utils/TaskPool.h"

namespace tallowby::platform {
class Bundle;
}

namespace tallowby::assets {

/// One queued download and its outcome.
struct AssetBundleRequest {
    std::string uri;
    BundleItemPtr libItem;
    /// Whether the file is also opened as `bundle` once it has arrived.
    bool autoLoad = false;
    std::function<void(float)> onProgressChange;
    CancellationToken sendCancellationToken;
    LoadingStatus status = LoadingStatus::NotLoaded;
    std::shared_ptr<Bundle> bundle;
};

/// The one queue through which bundles are downloaded into the cache. Nothing is retried.
class WebAssetBundleLoadingManager final : public Object {
public:
    using Request = std::shared_ptr<AssetBundleRequest>;

    /// For a whole transfer.
    static constexpr int TIMEOUT_SECONDS = 10;
    /// Between two looks at the queue.
    static constexpr int FRAMES_DELAY = 15;
    static constexpr int MAX_ACTIVE_PROCESS_COUNT = 5;

    /// A count of 0 or less means `MAX_ACTIVE_PROCESS_COUNT`.
    explicit WebAssetBundleLoadingManager(int maxActiveProcessCount);

    /// The base address of bundle files.
    std::string staticUrl;
    std::string UriOf(const BundleLibItem& bundle) const;

    bool IsPaused() const { return _isPaused; }
    /// Aborts the active downloads; they go to the end of the queue and begin anew after `Start`.
    void Pause();
    void Start();

    /// Ends with the request in `Success` or `Error`, or as cancelled.
    Task<Request> AddRequest(std::string uri, BundleItemPtr libItem, bool autoLoad,
                             std::function<void(float)> onProgressChange, CancellationToken token);

    void Dispose();

private:
    void ThrowIfDisposed() const;
    std::optional<Task<>> StartNext();
    Task<> Process(Request request);
    Task<LoadingStatus> Download(Request request, CancellationToken token);

    std::deque<Request> _requests;
    utils::TaskPool _requestsPool;
    bool _isPaused = false;
    CancellationSource _lifetime;
    CancellationSource _pause;
};

} // namespace tallowby::assets
