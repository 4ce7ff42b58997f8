#pragma once

#include <deque>
#include <functional>
#include <string>

#include "game/analytics/errors/GameLogForm.h"
#include "game/data/common/TaskScope.h"
#include "platform/async/Task.h"
#include "services/logging/Debug.h"

namespace tallowby::platform {
struct LogEntry;
}

namespace tallowby::server {
class RequestController;
}

namespace tallowby::game {

/// The error reporter. From its construction it turns every logged error into a form; once activated, it sends the
/// server one form a period, leaving out messages that it has sent lately.
class GameDebugLogger {
public:
    /// Limits of the two texts, in characters.
    static constexpr std::size_t MAX_MESSAGE_LENGTH = 255;
    static constexpr std::size_t MAX_TRACE_LENGTH = 1023;
    /// Plain lines that go with an error.
    static constexpr std::size_t MAX_DEBUG_LOG_COUNT = 20;
    /// Errors kept, and sent messages remembered.
    static constexpr std::size_t MAX_ERROR_LOG_COUNT = 50;
    /// Seconds, for when the server names no period.
    static constexpr int DEFAULT_SYNC_TIME = 40;

    /// `currentScreenName` answers an empty text when there is no screen. A reporter made while another exists
    /// collects nothing.
    GameDebugLogger(server::RequestController& requestController, std::function<std::string()> currentScreenName);
    ~GameDebugLogger();

    /// Starts sending, unless it has started already. A developer's errors stay on the developer's machine.
    void Activate(int timeInSeconds, bool isDebugBuild = Debug::IsDebugBuild());

private:
    void HandleLog(const LogEntry& entry);
    void AddErrorMessage(const LogEntry& entry);
    bool IsErrorMessageUnique(const GameLogForm& form) const;

    Task<> ProcessAsync(int timeInSeconds, CancellationToken token);
    Task<> SendErrorMessagesAsync(CancellationToken token);

    static inline const GameDebugLogger* _instance = nullptr;

    Ref<server::RequestController> _requestController;
    std::function<std::string()> _currentScreenName;
    // All three are oldest first.
    std::deque<std::string> _debugMessages;
    std::deque<GameLogForm> _errors;
    std::deque<std::string> _sentMessages;
    bool _isActive = false;
    Subscription _onLogWritten;
    TaskScope _tasks;
};

} // namespace tallowby::game
