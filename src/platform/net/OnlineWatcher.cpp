#include "platform/net/OnlineWatcher.h"

#include "platform/async/FrameLoop.h"
#include "platform/async/Wait.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"

namespace tallowby::platform {
namespace {

constexpr int PROBE_TIMEOUT_MS = 3000;
constexpr int OFFLINE_PERIOD_MS = 3000;
constexpr int ONLINE_PERIOD_MS = 15000;

/// Cancels `limit` once the frames from now have taken `milliseconds` of unscaled time, in which a long frame counts
/// for `FrameLoop::MAX_DELTA` at most. A connection moves on only between frames, so slow frames at start, or a machine
/// too busy to run the game for a while, must not use up the probe's time: the first answer decides whether the whole
/// start talks to the server.
Task<> CancelAfterFrameTime(CancellationSource limit, int milliseconds) {
    const double end = Time::UnscaledNow() + milliseconds / 1000.0;
    co_await WaitUntil([end] { return Time::UnscaledNow() >= end; }, limit.Token());
    limit.Cancel();
}

/// A connection is enough: a host that is up but slow to answer, or not answering at all, is still reachable, and the
/// requests that go to it have limits of their own.
Task<bool> IsReachable(std::string url, CancellationToken token) {
    auto limit = CancellationSource::Linked({token});
    CancelAfterFrameTime(limit, PROBE_TIMEOUT_MS).Forget();
    try {
        const HttpResponse response =
            co_await HttpClient::Instance().SendAsync({.url = url, .connectOnly = true}, limit.Token());
        limit.Cancel(); // Ends the wait for the limit.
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
        _firstProbe = Probe(url, token, true);
        KeepProbing(url, token).Forget();
    }
}

Task<> OnlineWatcher::Probe(std::string url, CancellationToken token, bool first) {
    const bool reachable = co_await IsReachable(url, token);
    if (!token.IsCancelled()) {
        if (first || reachable != _isOnline)
            Log::Info("{} {}", url, reachable ? "answers: online" : "does not answer: offline");
        SetOnline(reachable);
    }
}

Task<> OnlineWatcher::KeepProbing(std::string url, CancellationToken token) {
    co_await _firstProbe;
    while (!token.IsCancelled()) {
        co_await RealDelay(_isOnline ? ONLINE_PERIOD_MS : OFFLINE_PERIOD_MS, token);
        co_await Probe(url, token, false);
    }
}

void OnlineWatcher::SetOnline(bool isOnline) {
    if (std::exchange(_isOnline, isOnline) != isOnline) {
        statusChanged.Invoke(isOnline);
    }
}

} // namespace tallowby::platform
