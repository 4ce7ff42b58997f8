#pragma once

#include <cstdint>
#include <string>

#include "services/server/RequestResult.h"

namespace tallowby::game {

/// One logged error, with the state of the game at that moment.
struct GameLogForm {
    /// A form with the player's, the device's and the clocks' share filled in.
    static GameLogForm Capture();

    /// The JSON document for the server. The build, the hardware and the system logs are read now, not at the error.
    std::string ToString() const;

    /// "Error" or "Exception".
    std::string type;
    std::string message;
    std::string stackTrace;
    /// The plain log lines that came before.
    std::string debugLog;
    std::string currentScene;
    server::SentRequestInfo lastRequest;

    std::string uid = "none";
    int sessionId = 0;
    std::int64_t registerStamp = 0; ///< UTC milliseconds.
    int level = 0;
    int chapter = 0;

    bool isOnline = false;
    std::uint32_t usedMemory = 0;
    std::int64_t clientStamp = 0; ///< UTC seconds.
    std::int64_t elapsedTime = 0; ///< Milliseconds since start-up, in steps of a second.
};

} // namespace tallowby::game
