#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Namespace.h"

namespace tallowby {

/// A text log that is emptied whole whenever it reaches its limit.
class SyslogMessageProvider {
public:
    explicit SyslogMessageProvider(std::function<void()> onTruncated) : _onTruncated(std::move(onTruncated)) {}

    void Append(std::string_view line, bool logTruncatedInfo);
    const std::string& Log() const { return _text; }

    /// In lines.
    int limit = 1000;

private:
    std::function<void()> _onTruncated;
    std::string _text;
    int _count = 0;
    bool _isTruncating = false;
};

/// The recent history that error reports carry.
struct Syslog {
    enum class MessageType { Information, Warning, Error };

    static SyslogMessageProvider& AppProvider();
    static SyslogMessageProvider& RequestProvider();

    static void LogInfo(std::string_view message) { LogAppMessage(message, MessageType::Information); }
    static void LogAppMessage(std::string_view message, MessageType type);
    /// A limit of 0 or less changes nothing.
    static void UpdateLogsLimit(int appLogsLimit, int requestsLogsLimit);
};

} // namespace tallowby
