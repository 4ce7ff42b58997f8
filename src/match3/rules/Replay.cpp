#include "match3/rules/Replay.h"

#include <fmt/format.h>

#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/StartBoostLevelMech.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/replay/BaseReplay.h"
#include "match3/core/replay/BaseReplayCodec.h"
#include "match3/core/replay/BaseReplayDataReader.h"
#include "match3/core/replay/BaseReplayDataWriter.h"
#include "match3/core/utils/M3Math.h"
#include "match3/rules/Level.h"
#include "match3/rules/MechId.h"

namespace tallowby::match3 {

void Replay::ImportDataFromLevel(const BaseLevel& level) {
    BaseReplay::ImportDataFromLevel(level);
    levelId = dynamic_cast<const Level&>(level).levelId;
    levelType = level.HasOptionalMech(MechId::TIME) ? TIME_LEVEL : NORMAL_LEVEL;
    startBoosts = level.GetMech<StartBoostLevelMech>().enabledStartBoostTypes;
}

void Replay::ExportDataToLevel(BaseLevel& level) const {
    BaseReplay::ExportDataToLevel(level);
    level.GetMech<StartBoostLevelMech>().enabledStartBoostTypes = startBoosts;
}

void Replay::Clear() {
    levelId = 0;
    levelType = NORMAL_LEVEL;
    startBoosts.clear();
    BaseReplay::Clear();
}

std::string Replay::GetDebugInfo() const {
    std::string text =
        fmt::format("{}\nlevel id: {}\nlevel type: {}\nstart boosts (count = {}):", BaseReplay::GetDebugInfo(), levelId,
                    levelType == TIME_LEVEL ? "time" : "normal", startBoosts.size());
    for (StartBoostType type : startBoosts)
        text += "\n" + NameOf(type);
    return text;
}

void ReplayEncoder::WriteExtraData(BaseReplayDataWriter& writer, const BaseReplay& replay) const {
    const auto& record = dynamic_cast<const Replay&>(replay);
    writer.WriteByte(FORMAT_VERSION);
    writer.WriteSmallCollection(record.startBoosts,
                                [&](StartBoostType type) { writer.WriteHalfByte(static_cast<int>(type)); });
    writer.WriteWord(record.levelId);
    writer.WriteHalfByte(record.levelType);
}

DecodeErrorType ReplayDecoder::ReadExtraData(BaseReplayDataReader& reader, BaseReplay& replay) const {
    auto& record = dynamic_cast<Replay&>(replay);
    const int formatVersion = reader.ReadByte();
    if (!M3Math::IsInRange(formatVersion, 1, ReplayEncoder::FORMAT_VERSION))
        return DecodeErrorType::UnknownVersion;
    record.startBoosts = reader.ReadSmallCollection([&] { return StartBoostType{reader.ReadHalfByte()}; });
    record.levelId = reader.ReadWord();
    if (formatVersion >= 2)
        record.levelType = reader.ReadHalfByte();
    return DecodeErrorType::None;
}

} // namespace tallowby::match3
