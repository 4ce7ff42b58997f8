#include "platform/net/OnlineWatcher.h"

#include "platform/async/Wait.h"
#include "platform/net/HttpClient.h"

namespace tallowby::platform {
namespace {

constexpr int PROBE_TIMEOUT_MS = 3000;
constexpr int OFFLINE_PERIOD_MS = 3000;
constexpr int ONLINE_PERIOD_MS = 15000;

/// A connection is enough: a host that is up but slow to answer, or not answering at all, is still reachable, and the
/// requests that go to it have limits of their own.
Task<bool> IsReachable(std::string url, CancellationToken token) {
    auto limit = CancellationSource::Linked({token});
    limit.CancelAfter(PROBE_TIMEOUT_MS);
    try {
        const HttpResponse response =
            co_await HttpClient::Instance().SendAsync({.url = url, .connectOnly = true}, limit.Token());
        co_return response.result != HttpResult::ConnectionError;
    } catch (const CancelledError&) {
        co_return false;
    }
}

} // namespace

void OnlineWatcher::Watch(const std::string& host) {
    const CancellationToken token = _watching.Restart();
    SetOnline(false);
    _firstProbe = {};
    if (!host.empty()) {
        const std::string url = "https://" + host + "/";
        _firstProbe = Probe(url, token);
        KeepProbing(url, token).Forget();
    }
}

Task<> OnlineWatcher::Probe(std::string url, CancellationToken token) {
    const bool reachable = co_await IsReachable(url, token);
    if (!token.IsCancelled()) {
        SetOnline(reachable);
    }
}

Task<> OnlineWatcher::KeepProbing(std::string url, CancellationToken token) {
    co_await _firstProbe;
    while (!token.IsCancelled()) {
        co_await RealDelay(_isOnline ? ONLINE_PERIOD_MS : OFFLINE_PERIOD_MS, token);
        co_await Probe(url, token);
    }
}

void OnlineWatcher::SetOnline(bool isOnline) {
    if (std::exchange(_isOnline, isOnline) != isOnline) {
        statusChanged.Invoke(isOnline);
    }
}

} // namespace tallowby::platform
