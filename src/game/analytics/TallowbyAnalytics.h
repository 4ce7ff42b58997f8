#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game/analytics/PendingLogFile.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "services/device/AnalyticsComposite.h"

namespace tallowby::game {

/// The statistics sink: queues each event as a JSON record and, while online, sends the queue to the game's server in
/// small batches. A refused batch goes to the back.
class TallowbyAnalytics final : public Object, public device::IAnalytics {
public:
    /// Records in a batch.
    static constexpr std::size_t MAX_LOG_SIZE = 5;
    /// Real seconds between batches.
    static constexpr int SEND_DELAY = 2;

    /// Queues what the last run left, and starts sending.
    void Configure() override;
    void LogEvent(const std::string& name, const Json& context, const Json& payload) override;
    void Dispose() override;

    /// Writes all that the server has not confirmed to the file for the next run. The queue is left as it is.
    void Save() const;

private:
    Task<> ProcessAsync(CancellationToken token);
    Task<> SendLogsAsync(CancellationToken token);

    /// Oldest first.
    std::deque<std::string> _pendingLogs;
    /// The batch in flight.
    std::vector<std::string> _inProcessLogs;
    PendingLogFile _file;
    CancellationSource _sending;
};

} // namespace tallowby::game
