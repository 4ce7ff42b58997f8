/*
 * Prints each entry to standard error and then hands it, with a stack trace where enabled, to the
 * listeners of Written. Exceptions are first rethrown to learn their type, turned into text and
 * sent down the same path. ReportUnhandled sits in front of that path and drops cancellations.
 */
#include "platform/core/Log.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include <cxxabi.h>
#include <execinfo.h>

#include "platform/core/ScopeGuard.h"

namespace tallowby::platform {
namespace {

// Both arrays are indexed by the numeric value of LogLevel, so their order and length must follow
// that enum.
constexpr std::array LEVEL_NAMES{"info", "warning", "error", "exception"};
std::array<bool, LEVEL_NAMES.size()> withStackTrace{true, true, true, true};

/// Frames as "program(+offset)", which addr2line resolves and which stay the same from run to run.
std::string StackTrace() {
    std::array<void*, 16> frames{};
    const int count = backtrace(frames.data(), frames.size());
    char** symbols = backtrace_symbols(frames.data(), count);
    const ScopeGuard release([symbols] { std::free(symbols); });

    std::string trace;
    // Skips the frames of StackTrace and of Write, which calls it, so a trace begins at whoever
    // logged.
    constexpr int OWN_FRAMES = 2;
    for (int i = OWN_FRAMES; symbols && i < count; ++i) {
        std::string_view frame = symbols[i];
        // Cuts the absolute address and the directory: "/opt/game(+0x1a2b) [0x55d01a2b]" becomes
        // "game(+0x1a2b)".
        frame = frame.substr(0, frame.rfind(" ["));
        trace.append(frame.substr(frame.rfind('/') + 1)).push_back('\n');
    }
    return trace;
}

} // namespace

Event<const LogEntry&>& Log::Written() {
    static Event<const LogEntry&> written;
    return written;
}

void Log::Write(LogLevel level, std::string message) {
    static const bool verbose = std::getenv("CORVETTA_VERBOSE") != nullptr;
    const auto index = static_cast<size_t>(level);
    if (verbose || level != LogLevel::Info)
        std::fprintf(stderr, "%s: %s\n", LEVEL_NAMES[index], message.c_str());

    // A listener that logs re-enters Write, which would recurse without end if that entry were
    // dispatched too. Leaving early without handlers also saves the cost of a trace.
    static bool dispatching = false;
    if (dispatching || !Written().HasHandlers())
        return;
    dispatching = true;
    Written().Invoke({level, std::move(message), withStackTrace[index] ? StackTrace() : ""});
    dispatching = false;
}

void Log::Exception(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        Write(LogLevel::Exception, fmt::format("{}: {}", TypeName(typeid(known)), known.what()));
    } catch (...) {
        Write(LogLevel::Exception, "unknown exception");
    }
}

void Log::SetStackTraces(LogLevel level, bool enabled) {
    withStackTrace[static_cast<size_t>(level)] = enabled;
}

void ReportUnhandled(const std::exception_ptr& error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const CancelledError&) {
    } catch (...) {
        Log::Exception(error);
    }
}

std::string TypeName(const std::type_info& type) {
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr);
    std::string name = demangled ? demangled : type.name();
    std::free(demangled);

    for (size_t end; (end = name.find("::")) != std::string::npos;) {
        // Removes one qualifier per pass, back to the nearest "<" or ",": "a::Ref<b::Node>"
        // becomes "Ref<b::Node>", then "Ref<Node>". Without such a character, npos + 1 wraps to 0,
        // the start of the name.
        const size_t start = name.find_last_of("<,", end) + 1;
        name.erase(start, end + 2 - start);
    }
    return name;
}

} // namespace tallowby::platform
