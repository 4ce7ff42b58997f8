/*
 * Records the latest request names and holds requests back as their faults say. One mutex guards
 * all the state, and waiting gives it up, so other threads can still arrive, finish or clear the
 * faults. Each `Begin` is paired with an `End`, which keeps the count of open requests right.
 */
#include "localserver/Traffic.h"

#include <algorithm>

namespace tallowby::localserver {
namespace {

/// Even an empty name takes room.
size_t KeptSize(const std::string& name) {
    return sizeof name + name.size();
}

} // namespace

void Traffic::SetFault(const std::string& name, Fault fault) {
    const std::lock_guard lock(_mutex);
    _faults[name] = std::move(fault);
}

void Traffic::ClearFaults() {
    const std::lock_guard lock(_mutex);
    _faults.clear();
    _cleared.notify_all();
}

std::vector<std::string> Traffic::Requests() const {
    const std::lock_guard lock(_mutex);
    return {_requests.begin(), _requests.end()};
}

int Traffic::Count(const std::string& name) const {
    const std::lock_guard lock(_mutex);
    return static_cast<int>(std::ranges::count(_requests, name));
}

int Traffic::MostAtOnce() const {
    const std::lock_guard lock(_mutex);
    return _mostAtOnce;
}

Fault Traffic::Begin(const std::string& name) {
    std::unique_lock lock(_mutex);
    _requests.push_back(name);
    // Drops the oldest names until the rest fit. A name too large by itself is dropped too, which
    // leaves an empty queue and a size of 0.
    for (_requestsSize += KeptSize(name); _requestsSize > KEPT_NAMES_SIZE; _requests.pop_front())
        _requestsSize -= KeptSize(_requests.front());
    _mostAtOnce = std::max(_mostAtOnce, ++_open);

    const auto found = _faults.find(_faults.contains(name) ? name : ANY);
    // A copy, because `ClearFaults` may erase the entry while this thread waits.
    const Fault fault = found != _faults.end() ? found->second : Fault{};
    const auto isCleared = [this] { return _faults.empty(); };
    if (fault.silent)
        _cleared.wait(lock, isCleared);
    else
        _cleared.wait_for(lock, fault.delay, isCleared);
    return fault;
}

void Traffic::End() {
    const std::lock_guard lock(_mutex);
    --_open;
}

void Traffic::WaitUntilCleared() {
    std::unique_lock lock(_mutex);
    _cleared.wait(lock, [this] { return _faults.empty(); });
}

} // namespace tallowby::localserver
