#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tallowby::localserver {

/// A way to answer badly.
struct Fault {
    std::chrono::milliseconds delay{0};
    /// Gives no answer until the faults are cleared.
    bool silent = false;
    /// Sends this many bytes of the body, and the rest once the faults are cleared.
    std::optional<size_t> stallAfter;
    std::optional<int> status;
    /// Sent in place of the real answer; the request then has no effect.
    std::optional<std::string> body;
};

/// What the server has been asked lately, and how it should misbehave. Safe to use from any thread.
/// A request goes by the name of its method ("ping") or of its static file ("bundles/ui.bundle"); the root is "/".
/// The client chooses the names, so only the latest are kept: as many as fit in `KEPT_NAMES_SIZE` bytes.
class Traffic {
public:
    /// Stands for every request that has no fault of its own.
    static constexpr const char* ANY = "*";
    /// Tens of thousands of the game's own requests, and only a hundred or so with names as long as the server takes.
    static constexpr size_t KEPT_NAMES_SIZE = 1 << 20;

    void SetFault(const std::string& name, Fault fault);
    /// Also releases the requests that are being held.
    void ClearFaults();

    /// The names kept, in order of arrival.
    std::vector<std::string> Requests() const;
    /// Among the names kept.
    int Count(const std::string& name) const;
    /// The most requests that have ever been waiting for their answer together.
    int MostAtOnce() const;

    /// Notes a request's arrival, and holds the calling thread for as long as its fault says.
    Fault Begin(const std::string& name);
    void End();
    void WaitUntilCleared();

private:
    mutable std::mutex _mutex;
    std::condition_variable _cleared;
    std::map<std::string, Fault> _faults;
    std::deque<std::string> _requests;
    size_t _requestsSize = 0;
    int _open = 0;
    int _mostAtOnce = 0;
};

} // namespace tallowby::localserver
