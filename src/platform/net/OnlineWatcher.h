#pragma once

#include <string>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/core/Singleton.h"

namespace tallowby::platform {

/// Knows whether the one host that matters can be reached, by connecting to it every few seconds. Offline until it
/// has connected once.
class OnlineWatcher : public Singleton<OnlineWatcher> {
public:
    ~OnlineWatcher() { _watching.Cancel(); }

    /// `host` has no scheme. With an empty one the watcher stays offline and uses no network.
    void Watch(const std::string& host);

    bool IsOnline() const { return _isOnline; }
    /// Ends when the first probe of the watched host has, which takes a few seconds of frames at worst.
    Task<> WaitForAnswer() const { return _firstProbe; }

    Event<bool> statusChanged;

private:
    /// Logs the first answer and each change.
    Task<> Probe(std::string url, CancellationToken token, bool first);
    Task<> KeepProbing(std::string url, CancellationToken token);
    void SetOnline(bool isOnline);

    bool _isOnline = false;
    Task<> _firstProbe;
    CancellationSource _watching;
};

} // namespace tallowby::platform
