#pragma once

#include <string>
#include <vector>

#include "match3/boosters/BoostTypes.h"
#include "match3/core/replay/BaseReplay.h"
#include "match3/core/replay/BaseReplayCodec.h"

namespace tallowby::match3 {

class BaseLevel;
class BaseReplayDataReader;
class BaseReplayDataWriter;

/// The game's replay: it also names the level and the start boosters that the player took along.
class Replay : public BaseReplay {
public:
    static constexpr int NORMAL_LEVEL = 0;
    static constexpr int TIME_LEVEL = 1;

    void ImportDataFromLevel(const BaseLevel& level) override;
    void ExportDataToLevel(BaseLevel& level) const override;
    void Clear() override;
    std::string GetDebugInfo() const override;

    int levelId = 0;
    int levelType = NORMAL_LEVEL;
    std::vector<StartBoostType> startBoosts;
};

class ReplayEncoder : public BaseReplayEncoder {
public:
    static constexpr int FORMAT_VERSION = 2;

protected:
    void WriteExtraData(BaseReplayDataWriter& writer, const BaseReplay& replay) const override;
};

class ReplayDecoder : public BaseReplayDecoder {
protected:
    DecodeErrorType ReadExtraData(BaseReplayDataReader& reader, BaseReplay& replay) const override;
};

} // namespace tallowby::match3
