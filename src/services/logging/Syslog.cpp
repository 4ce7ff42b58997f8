/*
 * Keeps two separate in-memory logs, one for the application and one for requests, each emptied
 * when its line count reaches its limit. Application messages get a type letter and times before
 * they are appended. Emptying a log can call back into `LogInfo`, so `Append` has to cope with
 * being entered again.
 */
#include "services/logging/Syslog.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/core/ScopeGuard.h"
#include "platform/files/Dates.h"
#include "services/logging/Debug.h"
#include "services/utils/TimeUtil.h"

namespace tallowby {
namespace {

void OnTruncated() {
    // Both providers use this callback, and the notice goes to the application log whichever of
    // them was emptied.
    Syslog::LogInfo("log has been truncated");
}

const char* GetMessageTypeString(Syslog::MessageType type) {
    switch (type) {
    case Syslog::MessageType::Information: return "i";
    case Syslog::MessageType::Warning: return "w";
    case Syslog::MessageType::Error: return "e";
    }
    throw std::out_of_range("msgType");
}

} // namespace

void SyslogMessageProvider::Append(std::string_view line, bool logTruncatedInfo) {
    // The notice of a truncation arrives here too, and must not cause another.
    if (++_count >= limit && !_isTruncating) {
        _count = 0;
        _text.clear();
        if (logTruncatedInfo) {
            _isTruncating = true;
            // Lowers the flag when the block ends, even if the callback throws.
            const ScopeGuard done([this] { _isTruncating = false; });
            _onTruncated();
        }
    }
    _text.append(line).push_back('\n');
}

SyslogMessageProvider& Syslog::AppProvider() {
    static SyslogMessageProvider provider(OnTruncated);
    return provider;
}

SyslogMessageProvider& Syslog::RequestProvider() {
    static SyslogMessageProvider provider(OnTruncated);
    return provider;
}

void Syslog::LogAppMessage(std::string_view message, MessageType type) {
    const std::string timeOfDay = FormatLocalTimeOfDay(utils::TimeUtil::UtcNow());
    // An error reads "[e]", the local time of day, then "[12.30s] message".
    AppProvider().Append(fmt::format("[{}] {} {}", GetMessageTypeString(type), timeOfDay, Debug::FormatDate(message)),
                         true);
}

void Syslog::UpdateLogsLimit(int appLogsLimit, int requestsLogsLimit) {
    // A lowered limit removes nothing here; it takes effect at the next `Append`.
    if (appLogsLimit > 0)
        AppProvider().limit = appLogsLimit;
    if (requestsLogsLimit > 0)
        RequestProvider().limit = requestsLogsLimit;
}

} // namespace tallowby
