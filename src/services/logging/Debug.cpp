#include "services/logging/Debug.h"

#include "platform/async/FrameLoop.h"
#include "platform/core/Log.h"

namespace tallowby {

void Debug::LogError(std::string_view message) {
    Log::Write(LogLevel::Error, FormatDate(message));
}

std::string Debug::FormatDate(std::string_view message) {
    // Tools that only read game data run no frame loop.
    return fmt::format("[{:.2f}s] {}", FrameLoop::TryInstance() ? Time::Real() : 0.0, message);
}

} // namespace tallowby
