#include "game/analytics/PendingLogFile.h"

#include <algorithm>

#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "game/data/common/Text.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "services/logging/Debug.h"

namespace tallowby::game {
namespace {

constexpr std::string_view SEPARATOR = "{,}";
/// In a record the separator can only occur inside a string, where JSON has another spelling for it.
constexpr std::string_view ESCAPED_SEPARATOR = "{\\u002c}";

/// Keeps empty pieces.
std::vector<std::string> SplitAtSeparators(std::string_view text) {
    std::vector<std::string> pieces;
    for (size_t end; (end = text.find(SEPARATOR)) != std::string_view::npos; text.remove_prefix(end + SEPARATOR.size()))
        pieces.emplace_back(text.substr(0, end));
    pieces.emplace_back(text);
    return pieces;
}

bool IsJsonObject(const std::string& text) {
    // The parser stops at a zero byte, and would not see what follows it.
    return Trim(text).starts_with('{') && text.find('\0') == std::string::npos && Json::accept(text);
}

} // namespace

PendingLogFile::PendingLogFile() : _filePath(Folders::Instance().persistent / FILE_NAME) {}

std::vector<std::string> PendingLogFile::Read() const {
    const std::optional<std::string> text = ReadFile(_filePath);
    if (std::error_code ignored; !text && std::filesystem::exists(_filePath, ignored))
        Log::Error("TallowbyAnalytics: loading data exception: can't read {}", _filePath.string());
    if (!text || text->empty())
        return {};

    std::vector<std::string> records = SplitAtSeparators(*text);
    if (const size_t dropped = std::erase_if(records, std::not_fn(IsJsonObject)))
        Debug::LogError("SendPreviousPendingLogs empty logs exist. Count: {}", dropped);
    return records;
}

void PendingLogFile::Save(const std::vector<std::string>& records) const {
    Log::Info("Save PendingLogs by path:{}", _filePath.string());
    std::vector<std::string> escaped;
    for (const std::string& record : records)
        escaped.push_back(fmt::to_string(fmt::join(SplitAtSeparators(record), ESCAPED_SEPARATOR)));
    Write(fmt::to_string(fmt::join(escaped, SEPARATOR)));
}

void PendingLogFile::Write(const std::string& text) const {
    if (const std::error_code error = WriteFile(_filePath, text))
        Log::Error("TallowbyAnalytics: saving data exception: {}", error.message());
}

} // namespace tallowby::game
