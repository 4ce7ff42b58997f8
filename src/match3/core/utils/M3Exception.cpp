/*
 * Builds the engine's error and, for the first one only, sends the level info, the details and the
 * replay to the log while the exception is being made.
 */
#include "match3/core/utils/M3Exception.h"

#include <cstddef>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "match3/core/BaseLevelRound.h"
#include "match3/core/utils/M3Log.h"

namespace tallowby::match3 {

namespace {

/// Device logs cut long lines.
constexpr std::size_t MAX_LOG_LINE_LENGTH = 240;

void LogReplay(const BaseLevelRound& round) {
    std::string replay;
    try {
        replay = round.GetEncodedReplay();
    } catch (const std::exception&) {
        replay = "failed to get replay!";
    }
    const std::string text = "!REPLAY: " + replay;
    // A text of 500 characters goes out as lines of 240, 240 and 20.
    for (std::size_t start = 0; start < text.size(); start += MAX_LOG_LINE_LENGTH)
        M3Log::Info(text.substr(start, MAX_LOG_LINE_LENGTH));
}

} // namespace

M3Exception::M3Exception(std::string_view sender, std::string_view message, std::string_view details, int code)
    : std::runtime_error(fmt::format("M3 Error! [{}] {}", sender, message)), _code(code) {
    // The flag is set before any logging, so an M3Exception made while the replay is encoded turns
    // into a plain runtime_error, which LogReplay catches and replaces with its fallback text.
    if (std::exchange(_firstErrorOccured, true))
        throw std::runtime_error("M3 Subsequent error!");
    if (!currentLevelInfo.empty())
        M3Log::Info("!LEVEL: " + currentLevelInfo);
    if (!details.empty())
        M3Log::Info(fmt::format("!DETAILS: {}", details));
    if (currentLevelRound)
        LogReplay(*currentLevelRound);
}

} // namespace tallowby::match3
