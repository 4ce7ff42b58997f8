/*
 * Writes a prepared text when a fatal signal arrives, then lets the signal take its earlier
 * course. The text is rebuilt whenever a fact changes, which leaves the handler only to write it,
 * put back the saved handlers and raise the signal again.
 */
#include "platform/device/CrashReport.h"

#include <array>
#include <csignal>

#include <fmt/format.h>
#include <unistd.h>

namespace tallowby::platform {
namespace {

constexpr std::array FATAL_SIGNALS{SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSEGV};

std::array<struct sigaction, FATAL_SIGNALS.size()> previousHandlers;

} // namespace

CrashReport::CrashReport() {
    struct sigaction handler{};
    handler.sa_handler = OnFatalSignal;
    handler.sa_flags = SA_ONSTACK;
    for (size_t i = 0; i < FATAL_SIGNALS.size(); ++i) {
        struct sigaction previous{};
        sigaction(FATAL_SIGNALS[i], &handler, &previous);
        // When OnFatalSignal is already installed, saving it as the previous handler would make
        // restoring lead straight back to it.
        if (previous.sa_handler != OnFatalSignal)
            previousHandlers[i] = previous;
    }
}

CrashReport::~CrashReport() {
    RestoreHandlers();
}

void CrashReport::SetUserMetadata(const std::string& key, const std::string& value) {
    _metadata[key] = value;
    std::string text = "Crash report:\n";
    for (const auto& [name, fact] : _metadata)
        text += fmt::format("  {} = {}\n", name, fact);
    _text = std::move(text);
}

void CrashReport::OnFatalSignal(int signal) {
    if (const CrashReport* report = TryInstance()) [[maybe_unused]]
        const ssize_t written = write(STDERR_FILENO, report->_text.data(), report->_text.size());
    RestoreHandlers();
    // The signal is blocked while its handler runs, so this one is delivered on return, to the
    // restored handler.
    raise(signal);
}

void CrashReport::RestoreHandlers() {
    for (size_t i = 0; i < FATAL_SIGNALS.size(); ++i)
        sigaction(FATAL_SIGNALS[i], &previousHandlers[i], nullptr);
}

} // namespace tallowby::platform
