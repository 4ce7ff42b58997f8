/*
 * Turns a library switch request into JSON text under one preferences key and back into a task.
 * `Map` names the fields for both directions, so `Store` and `Take` agree on the format.
 */
#include "game/data/server/HackLibTask.h"

#include "game/data/common/GameStorageController.h"
#include "platform/files/Preferences.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {

std::optional<HackLibTask> HackLibTask::Take() {
    Preferences& preferences = Preferences::Instance();
    if (!preferences.HasKey(HACK_LIB_TASK_PLAYER_PREFS_KEY))
        return std::nullopt;
    const std::string text = preferences.GetString(HACK_LIB_TASK_PLAYER_PREFS_KEY);
    // Deleted before parsing, so a text that cannot be parsed is not met again at the next start.
    preferences.DeleteKey(HACK_LIB_TASK_PLAYER_PREFS_KEY);
    try {
        return JsonMapper::Parse<HackLibTask>(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void HackLibTask::Store() const {
    GameStorageController::LocalStorage().Save(HACK_LIB_TASK_PLAYER_PREFS_KEY, JsonMapper::ToText(*this));
}

void HackLibTask::Map(JsonMapper& json) {
    json("mode", mode)("initLibver", initLibver)("hackLibver", hackLibver);
}

} // namespace tallowby::game
