#pragma once

#include <optional>
#include <string>

namespace tallowby {
class JsonMapper;
}

namespace tallowby::game {

/// A developer's wish to switch libraries, left for the next start.
struct HackLibTask {
    enum class ModeType { SetHack, RemoveHack };

    static constexpr const char* HACK_LIB_TASK_PLAYER_PREFS_KEY = "HACK_LIB_TASK";

    ModeType mode = ModeType::SetHack;
    std::string initLibver; ///< The version that the init request names as its start library.
    std::string hackLibver; ///< The version to switch to.

    /// Removes the stored task and answers it; none when there was none, or it was unreadable.
    static std::optional<HackLibTask> Take();
    void Store() const;

    void Map(JsonMapper& json);
};

} // namespace tallowby::game
