#include "services/assets/WebAssetBundleLoadingManager.h"

#include "platform/async/Wait.h"
#include "platform/bundles/Bundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/bundles/DataReader.h"
#include "platform/net/HttpClient.h"
#include "services/logging/Debug.h"

namespace tallowby::assets {
namespace {

void LogFailure(const AssetBundleRequest& request, std::string_view message) {
    Debug::LogError("Web bundle loading error. Uri: {}, bundle id: {}, message: {}", request.uri, request.libItem->id,
                    message);
}

} // namespace

WebAssetBundleLoadingManager::WebAssetBundleLoadingManager(int maxActiveProcessCount)
    : _requestsPool(maxActiveProcessCount > 0 ? maxActiveProcessCount : MAX_ACTIVE_PROCESS_COUNT, FRAMES_DELAY,
                    [this] { return StartNext(); }) {}

std::string WebAssetBundleLoadingManager::UriOf(const BundleLibItem& bundle) const {
    return JoinUrl(staticUrl, bundle.File().binary);
}

void WebAssetBundleLoadingManager::Pause() {
    ThrowIfDisposed();
    _isPaused = true;
    _pause.Restart();
}

void WebAssetBundleLoadingManager::Start() {
    ThrowIfDisposed();
    _isPaused = false;
}

Task<WebAssetBundleLoadingManager::Request>
WebAssetBundleLoadingManager::AddRequest(std::string uri, BundleItemPtr libItem, bool autoLoad,
                                         std::function<void(float)> onProgressChange, CancellationToken token) {
    ThrowIfDisposed();
    const auto request = std::make_shared<AssetBundleRequest>(
        AssetBundleRequest{std::move(uri), std::move(libItem), autoLoad, std::move(onProgressChange), token});
    _requests.push_back(request);

    co_await WaitWhile(
        [request] { return request->status == LoadingStatus::NotLoaded || request->status == LoadingStatus::Loading; });
    if (request->status == LoadingStatus::Cancelled)
        throw CancelledError();
    co_return request;
}

void WebAssetBundleLoadingManager::Dispose() {
    _lifetime.Cancel();
    for (const Request& request : std::exchange(_requests, {}))
        request->status = LoadingStatus::Cancelled;
    _requestsPool.Stop();
}

void WebAssetBundleLoadingManager::ThrowIfDisposed() const {
    if (_lifetime.IsCancelled())
        throw std::logic_error("WebAssetBundleLoadingManager was disposed");
}

std::optional<Task<>> WebAssetBundleLoadingManager::StartNext() {
    if (_requests.empty() || _isPaused)
        return std::nullopt;
    const Request request = _requests.front();
    _requests.pop_front();
    return Process(request);
}

Task<> WebAssetBundleLoadingManager::Process(Request request) {
    request->status = LoadingStatus::Loading;
    CancellationSource timeout;
    const auto any = CancellationSource::Linked(
        {_lifetime.Token(), _pause.Token(), timeout.Token(), request->sendCancellationToken});

    try {
        // The time limit covers the transfer, not the wait for the cache.
        while (!BundleCache::Instance().IsReady())
            co_await NextFrame(any.Token());
        timeout.CancelAfter(TIMEOUT_SECONDS * 1000);
        request->status = co_await Download(request, any.Token());
    } catch (const CancelledError&) {
        if (timeout.IsCancelled()) {
            request->status = LoadingStatus::Error;
            Debug::LogError("Web bundle loading has been canceled due to timeout. Uri: {}, bundle id: {}", request->uri,
                            request->libItem->id);
        } else if (request->sendCancellationToken.IsCancelled() || _lifetime.IsCancelled()) {
            request->status = LoadingStatus::Cancelled;
        } else {
            request->status = LoadingStatus::NotLoaded;
            _requests.push_back(request);
        }
    } catch (const std::exception& error) {
        request->status = LoadingStatus::Error;
        LogFailure(*request, error.what());
    }
}

Task<LoadingStatus> WebAssetBundleLoadingManager::Download(Request request, CancellationToken token) {
    const BundleLibItem& item = *request->libItem;
    const BundleLibItemFile& file = item.File();
    const BundleCache& cache = BundleCache::Instance();
    const HttpResponse response = co_await cache.DownloadAsync(
        {request->uri, file.CacheName(), file.version, item.crc, request->onProgressChange}, token);
    if (!response.IsSuccess()) {
        // Being out of reach of the host is part of ordinary life, and not worth a report.
        if (response.result != HttpResult::ConnectionError)
            LogFailure(*request, response.error);
        co_return LoadingStatus::Error;
    }

    try {
        if (request->autoLoad)
            request->bundle = std::make_shared<Bundle>(cache.FileOf(file.CacheName(), file.version));
        co_return LoadingStatus::Success;
    } catch (const DataError&) {
        // Without a checksum the cache cannot tell, and would serve the same unusable file for ever.
        cache.ClearAllVersions(file.CacheName());
        Debug::LogError("Null web bundle has loaded. Uri: {}, bundle id: {}", request->uri, item.id);
        co_return LoadingStatus::Error;
    }
}

} // namespace tallowby::assets
