/*
 * Listens to the log, keeps the recent plain lines and turns each error into a form that carries
 * them. The queues are bounded, so a flood of errors pushes out the oldest forms instead of using
 * ever more memory. Activate starts a loop that, while online, picks the oldest form whose message
 * is not among those lately sent. A message joins that list only after the server has accepted it.
 * Collecting does not depend on the loop, so errors from before activation can still be sent.
 */
#include "game/analytics/errors/GameDebugLogger.h"

#include <algorithm>

#include "game/data/common/InternetChecker.h"
#include "game/data/common/Saturating.h"
#include "platform/async/Wait.h"
#include "platform/core/Log.h"
#include "platform/text/Utf8.h"
#include "services/server/RequestController.h"

namespace tallowby::game {
namespace {

/// The server files the documents under this name.
constexpr const char* REPORT_INDEX = "corvetta";

// A UTF-8 character takes at least one byte, so a text of at most maxCharacters bytes needs no
// decoding. Longer ones are cut by character, which cannot split a multi-byte sequence.
std::string Cut(const std::string& text, std::size_t maxCharacters) {
    return text.size() <= maxCharacters ? text : EncodeUtf8(DecodeUtf8(text).substr(0, maxCharacters));
}

/// Removes a prefix such as "[12.30s] ", so that one error logged at different times has one message.
std::string_view StripTag(std::string_view text) {
    // "[12.30s] Lost" becomes "Lost". A text with no closing bracket, or with nothing after the
    // tag, comes back whole, so a message that is not empty never turns into an empty one.
    const std::size_t tagEnd = text.find(']');
    if (!text.starts_with('[') || tagEnd == std::string_view::npos)
        return text;
    std::string_view rest = text.substr(tagEnd + 1);
    if (rest.starts_with(' '))
        rest.remove_prefix(1);
    return rest.empty() ? text : rest;
}

template <class T>
void PushBounded(std::deque<T>& queue, T item, std::size_t maxCount) {
    queue.push_back(std::move(item));
    if (queue.size() > maxCount)
        queue.pop_front();
}

} // namespace

GameDebugLogger::GameDebugLogger(server::RequestController& requestController,
                                 std::function<std::string()> currentScreenName)
    : _requestController(requestController), _currentScreenName(std::move(currentScreenName)) {
    // Only the first reporter subscribes, or each error would be collected twice. One made while
    // it lives does not take over when it goes.
    if (_instance)
        return;
    _instance = this;
    _onLogWritten = Log::Written().Subscribe([this](const LogEntry& entry) { HandleLog(entry); });
}

GameDebugLogger::~GameDebugLogger() {
    // The handler captures this, so it has to be detached before the members are destroyed.
    _onLogWritten.Reset();
    if (_instance == this)
        _instance = nullptr;
}

// std::exchange lets only the first call start a loop; later calls are ignored, their period
// included. A debug build leaves the flag unset.
void GameDebugLogger::Activate(int timeInSeconds, bool isDebugBuild) {
    if (isDebugBuild) {
        Log::Info("GameDebugLogger: autosync is disabled in debug build");
    } else if (!std::exchange(_isActive, true)) {
        ProcessAsync(timeInSeconds, _tasks.Token()).Forget();
        Log::Info("GameDebugLogger: autosync is activated");
    }
}

void GameDebugLogger::HandleLog(const LogEntry& entry) {
    if (entry.message.empty())
        return;
    if (entry.level == LogLevel::Error || entry.level == LogLevel::Exception)
        AddErrorMessage(entry);
    else
        PushBounded(_debugMessages, Cut(entry.message, MAX_MESSAGE_LENGTH), MAX_DEBUG_LOG_COUNT);
}

void GameDebugLogger::AddErrorMessage(const LogEntry& entry) {
    GameLogForm form = GameLogForm::Capture();
    form.type = entry.level == LogLevel::Error ? "Error" : "Exception";
    form.message = StripTag(entry.message);
    form.stackTrace = Cut(entry.stackTrace, MAX_TRACE_LENGTH);
    // The lines are copied, not used up, so errors in quick succession carry the same context.
    for (const std::string& line : _debugMessages)
        form.debugLog.append(line).push_back('\n');
    const std::string screen = _currentScreenName();
    form.currentScene = screen.empty() ? "unknown" : screen;
    if (_requestController)
        form.lastRequest = _requestController->LastSentRequestInfo();
    PushBounded(_errors, std::move(form), MAX_ERROR_LOG_COUNT);
}

bool GameDebugLogger::IsErrorMessageUnique(const GameLogForm& form) const {
    return std::ranges::find(_sentMessages, form.message) == _sentMessages.end();
}

Task<> GameDebugLogger::ProcessAsync(int timeInSeconds, CancellationToken token) {
    while (!token.IsCancelled()) {
        if (InternetChecker::IsConnectionAvailable())
            co_await SendErrorMessagesAsync(token);
        // In a 32-bit int the product would overflow from 2147484 seconds on, hence the saturating
        // multiplication.
        co_await RealDelay(SaturatingMultiply(timeInSeconds, 1000), token);
    }
}

Task<> GameDebugLogger::SendErrorMessagesAsync(CancellationToken token) {
    // Sending does not remove a form; the check on its message is what skips it next time. A
    // refused form is found again in the next period if it is still queued.
    const auto form = std::ranges::find_if(_errors, [this](const auto& error) { return IsErrorMessageUnique(error); });
    if (form == _errors.end())
        co_return;
    // The form may leave the queue while its request is under way.
    std::string message = form->message;
    try {
        const server::LogRequest request(REPORT_INDEX, form->type, form->ToString());
        const auto result = co_await _requestController->SendAsync(request, false, token);
        // An answer that had already arrived is delivered even though the reporter is gone.
        token.ThrowIfCancelled();
        if (result.IsSuccess())
            PushBounded(_sentMessages, std::move(message), MAX_ERROR_LOG_COUNT);
    } catch (const CancelledError&) {
        Log::Info("SendErrorMessagesAsync has been canceled. Probably the logger has been disposed or deactivated.");
    } catch (const std::exception& error) {
        Log::Error("GameDebugLogger: something went wrong on log sending: {}", error.what());
    }
}

} // namespace tallowby::game
