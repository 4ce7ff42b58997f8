#pragma once

#include <exception>
#include <string>
#include <typeinfo>

#include <fmt/format.h>

#include "platform/core/Event.h"

namespace tallowby::platform {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level;
    std::string message;
    /// The calls that led to the log call, one to a line; empty where switched off.
    std::string stackTrace;
};

/// The process-wide log. Errors and warnings go to standard error, and so do plain messages when the environment
/// variable CORVETTA_VERBOSE is set.
class Log {
public:
    /// Told of every entry. What a listener logs itself is printed, but not passed round again.
    static Event<const LogEntry&>& Written();

    static void Write(LogLevel level, std::string message);
    /// Logs "Type: message".
    static void Exception(const std::exception_ptr& error);
    static void SetStackTraces(LogLevel level, bool enabled);

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
};

/// A type's name without namespaces, such as "Ref<Node>".
std::string TypeName(const std::type_info& type);

} // namespace tallowby::platform
