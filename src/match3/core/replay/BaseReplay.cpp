/*
 * Copies the engine version and the level's seed into a replay, and gives only the seed back to a
 * level.
 */
#include "match3/core/replay/BaseReplay.h"

#include <fmt/format.h>

#include "match3/core/BaseM3.h"
#include "match3/core/level/BaseLevel.h"

namespace tallowby::match3 {

void BaseReplay::ImportDataFromLevel(const BaseLevel& level) {
    version = BaseM3::Instance()->Version();
    minorVersion = BaseM3::Instance()->MinorVersion();
    randomSeed = level.randomSeed;
}

void BaseReplay::ExportDataToLevel(BaseLevel& level) const {
    level.randomSeed = randomSeed;
}

void BaseReplay::Clear() {
    version = minorVersion = randomSeed = 0;
    inputActionLogItems.clear();
}

void BaseReplay::TruncateTime(int maxTotalTime) {
    // Looking only at the tail is enough while the times ascend. With times 100, 200 and 300 and a
    // limit of 200, the last action goes and the one at exactly 200 stays.
    while (!inputActionLogItems.empty() && inputActionLogItems.back().time > maxTotalTime)
        inputActionLogItems.pop_back();
}

std::string BaseReplay::GetDebugInfo() const {
    // A replay decoded from format 1 has version 0, as that format stores no engine version.
    std::string text = fmt::format("version: {}\nrandom seed: {}\nactions (count = {}):",
                                   version == 0 ? "unknown" : fmt::format("{}.{}", version, minorVersion), randomSeed,
                                   inputActionLogItems.size());
    for (const auto& [time, action] : inputActionLogItems)
        text += fmt::format("\n @{}: {}", time, action->ToString());
    return text;
}

} // namespace tallowby::match3
