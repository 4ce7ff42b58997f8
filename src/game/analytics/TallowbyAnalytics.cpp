/*
 * Buffers events as JSON text and drains them to the server from one coroutine loop. LogEvent only
 * appends to the queue; the loop takes a batch off the front, holds it apart while the request
 * runs, and puts it back at the end if it is refused. Nothing is sent until Configure starts the
 * loop, and Dispose cancels it.
 */
#include "game/analytics/TallowbyAnalytics.h"

#include <algorithm>

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "game/data/common/InternetChecker.h"
#include "game/data/server/GameRequestController.h"
#include "game/data/server/Requests.h"
#include "platform/async/Wait.h"
#include "services/logging/Debug.h"

namespace tallowby::game {

void TallowbyAnalytics::Configure() {
    std::ranges::move(_file.Read(), std::back_inserter(_pendingLogs));
    ProcessAsync(_sending.Token()).Forget();
}

void TallowbyAnalytics::LogEvent(const std::string& /*name*/, const Json& context, const Json& /*payload*/) {
    const Json record{{"table", context.at("table")}, {"data", context}};
    // The system's own texts, such as the device's name, need not be valid UTF-8.
    _pendingLogs.push_back(record.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void TallowbyAnalytics::Dispose() {
    _sending.Cancel();
}

Task<> TallowbyAnalytics::ProcessAsync(CancellationToken token) {
    while (!token.IsCancelled()) {
        if (!_pendingLogs.empty() && InternetChecker::IsConnectionAvailable())
            co_await SendLogsAsync(token);
        // The wait begins after the send has finished, so the loop never has two batches under way
        // and one _inProcessLogs is enough.
        co_await RealDelay(SEND_DELAY * 1000, token);
    }
}

Task<> TallowbyAnalytics::SendLogsAsync(CancellationToken token) {
    const auto batchEnd = _pendingLogs.begin() + static_cast<int>(std::min(_pendingLogs.size(), MAX_LOG_SIZE));
    // The batch leaves the queue before the await, since LogEvent may append meanwhile, which
    // invalidates deque iterators. Twelve waiting records go as 5, 5 and 2.
    _inProcessLogs.assign(_pendingLogs.begin(), batchEnd);
    _pendingLogs.erase(_pendingLogs.begin(), batchEnd);
    try {
        // Each record is already JSON text, so commas and brackets alone make an array of them.
        const StatSendRequest request(fmt::format("[{}]", fmt::join(_inProcessLogs, ",")), false);
        const auto result = co_await GameRequestController::Instance().SendAsync(request, false, token);
        if (!result.IsSuccess())
            std::ranges::move(_inProcessLogs, std::back_inserter(_pendingLogs));
        _inProcessLogs.clear();
    } catch (const CancelledError&) {
        // The game is closing; the batch stays where a save finds it.
    } catch (const std::exception& error) {
        Debug::LogError("TallowbyAnalytics: something went wrong on log sending: {}", error.what());
    }
}

// A batch still waiting for its answer is written too, so the server may get those records twice.
void TallowbyAnalytics::Save() const {
    std::vector<std::string> records(_pendingLogs.begin(), _pendingLogs.end());
    records.insert(records.end(), _inProcessLogs.begin(), _inProcessLogs.end());
    _file.Save(records);
}

} // namespace tallowby::game
