#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tallowby::match3 {

class BaseLevelRound;

/// The engine error: a programming mistake or broken level data.
///
/// The first one of the process logs the level and its replay. Making any later one throws a plain "M3 Subsequent
/// error!" instead, so that the follow-up errors of a broken round do not bury that dump.
class M3Exception : public std::runtime_error {
public:
    M3Exception(std::string_view sender, std::string_view message, std::string_view details = {}, int code = 0);

    /// 0, or what was wrong with a level file (see `LevelImportErrorCode`).
    int Code() const { return _code; }

    /// For tools that play many unrelated rounds in one process.
    static void ForgetFirstError() { _firstErrorOccured = false; }

    /// What the dump describes; the host keeps these two up to date.
    static inline std::string currentLevelInfo;
    static inline const BaseLevelRound* currentLevelRound = nullptr;

private:
    static inline bool _firstErrorOccured = false;
    int _code;
};

} // namespace tallowby::match3
