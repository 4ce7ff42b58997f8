#pragma once

#include <string>
#include <vector>

#include "match3/core/replay/BaseInputAction.h"

namespace tallowby::match3 {

class BaseLevel;

/// All that is needed to play a round again on its level: the seed and the stamped actions.
class BaseReplay {
public:
    virtual ~BaseReplay() = default;

    /// Takes everything but the actions.
    virtual void ImportDataFromLevel(const BaseLevel& level);
    virtual void ExportDataToLevel(BaseLevel& level) const;
    virtual void Clear();

    /// Drops the actions at the end that come after `maxTotalTime`.
    void TruncateTime(int maxTotalTime);
    virtual std::string GetDebugInfo() const;

    /// Of the engine that recorded it; 0 when unknown.
    int version = 0;
    int minorVersion = 0;
    int randomSeed = 0;
    std::vector<BaseInputActionLogItem> inputActionLogItems;
};

} // namespace tallowby::match3
