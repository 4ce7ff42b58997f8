/*
 * Turns a replay into text and back, with both directions following one field order: marker,
 * project code, format version, engine version, seed, actions, then a subclass's extra data. The
 * project code, the action factory and new replays come from the BaseM3 instance. The encoder
 * reports bad values by throwing, while the decoder turns the reader's exceptions into an error
 * type. A field added on one side must be added at the same place on the other.
 */
#include "match3/core/replay/BaseReplayCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <utility>

#include "match3/core/BaseM3.h"
#include "match3/core/replay/BaseReplay.h"
#include "match3/core/replay/BaseReplayDataReader.h"
#include "match3/core/replay/BaseReplayDataWriter.h"
#include "match3/core/utils/M3Math.h"

namespace tallowby::match3 {

namespace {

constexpr char REPLAY_MARKER = 'R';
constexpr std::size_t PROJECT_CODE_LENGTH = 3;
// The action count is written in four hexadecimal digits, and this is the largest number they
// hold.
constexpr std::size_t MAX_ACTION_COUNT = 0xFFFF;

DecodeErrorType ReadActions(BaseReplayDataReader& reader, BaseReplay& replay) {
    std::int64_t time = 0;
    for (int left = reader.ReadWord(); left > 0; --left) {
        // Times are stored as differences, so 100, 50 and 0 are read as 100, 150 and 150. The sum
        // is 64 bits wide so that it can pass the int range and be caught below instead of
        // overflowing.
        time += reader.ReadSmartLongInt();
        if (!std::in_range<int>(time))
            return DecodeErrorType::ReadError;
        auto action = BaseM3::Instance()->GetInputActionFactory().CreateInputAction(reader.ReadSmartByte());
        // Only the action itself knows how long its parameters are, so after an unknown id the
        // start of the next action cannot be found.
        if (!action)
            return DecodeErrorType::NotSupportedData;
        action->ReadParamsWithReader(reader);
        replay.inputActionLogItems.push_back({static_cast<int>(time), std::move(action)});
    }
    return DecodeErrorType::None;
}

} // namespace

std::string BaseReplayEncoder::EncodeReplay(const BaseReplay& replay) const {
    const std::string projectCode = BaseM3::Instance()->ProjectNameCode();
    if (projectCode.size() != PROJECT_CODE_LENGTH)
        throw std::logic_error("project code length must be equal to 3");

    BaseReplayDataWriter writer;
    writer.WriteChar(REPLAY_MARKER);
    writer.WriteString(projectCode);
    writer.WriteByte(BASE_FORMAT_VERSION);
    writer.WriteWord(replay.version);
    writer.WriteWord(replay.minorVersion);
    writer.WriteLongInt(replay.randomSeed);

    const auto items =
        std::span(replay.inputActionLogItems).first(std::min(replay.inputActionLogItems.size(), MAX_ACTION_COUNT));
    writer.WriteWord(static_cast<int>(items.size()));
    std::int64_t previousTime = 0;
    for (const auto& [time, action] : items) {
        // The exchange stores this time as the next base and returns the old one: times 100, 150
        // and 150 are written as 100, 50 and 0.
        writer.WriteSmartLongInt(static_cast<int>(time - std::exchange(previousTime, time)));
        writer.WriteSmartByte(action->id);
        action->WriteParamsWithWriter(writer);
    }
    WriteExtraData(writer, replay);
    return writer.GetResult();
}

std::unique_ptr<BaseReplay> BaseReplayDecoder::TryCreateReplayFromString(std::string_view text,
                                                                         DecodeErrorType& errorType) const {
    std::unique_ptr<BaseReplay> replay = BaseM3::Instance()->CreateReplay();
    return TryLoadReplayFromString(text, *replay, errorType) ? std::move(replay) : nullptr;
}

bool BaseReplayDecoder::TryLoadReplayFromString(std::string_view text, BaseReplay& replay,
                                                DecodeErrorType& errorType) const {
    std::string packed(text);
    std::erase_if(packed, [](char c) { return c == ' ' || c == '\t'; });
    // The reader keeps a view of this local string, which must therefore outlive it and stay
    // unchanged.
    BaseReplayDataReader reader(packed);
    // Reading appends actions and may skip the version fields, so leftovers of an earlier replay
    // would otherwise remain.
    replay.Clear();
    try {
        // The reader throws at the end of the text, so an empty text is caught here to be reported
        // as no replay and not as a read error.
        errorType = packed.empty() ? DecodeErrorType::NotReplay : ReadReplay(reader, replay);
    } catch (const BaseReplayDataReader::ReadException&) {
        errorType = DecodeErrorType::ReadError;
    }
    // An error can come in the middle of the log, after some fields and actions have already been
    // stored.
    if (errorType != DecodeErrorType::None)
        replay.Clear();
    return errorType == DecodeErrorType::None;
}

DecodeErrorType BaseReplayDecoder::ReadReplay(BaseReplayDataReader& reader, BaseReplay& replay) const {
    if (!reader.TryReadChar(REPLAY_MARKER))
        return DecodeErrorType::NotReplay;
    if (reader.ReadString(PROJECT_CODE_LENGTH) != BaseM3::Instance()->ProjectNameCode())
        return DecodeErrorType::UnknownProject;
    const int formatVersion = reader.ReadByte();
    if (!M3Math::IsInRange(formatVersion, 1, BaseReplayEncoder::BASE_FORMAT_VERSION))
        return DecodeErrorType::UnknownVersion;
    // Format 1 goes straight from the format version to the seed, and both version numbers then
    // keep the 0 set by the clearing.
    if (formatVersion >= 2) {
        replay.version = reader.ReadWord();
        replay.minorVersion = reader.ReadWord();
    }
    replay.randomSeed = reader.ReadLongInt();
    const DecodeErrorType error = ReadActions(reader, replay);
    // Extra data starts where the last action ends, so it can be read only after the whole log
    // was.
    return error == DecodeErrorType::None ? ReadExtraData(reader, replay) : error;
}

std::string BaseReplayDecoder::ErrorToDebugString(DecodeErrorType errorType) {
    switch (errorType) {
    case DecodeErrorType::None: return "";
    case DecodeErrorType::NotReplay: return "Реплей не обнаружен";
    case DecodeErrorType::ReadError: return "Ошибка чтения данных";
    case DecodeErrorType::UnknownVersion: return "Неизвестная версия данных";
    case DecodeErrorType::UnknownProject: return "Данные из другого проекта";
    case DecodeErrorType::NotSupportedData: return "Обнаружены неподдерживаемые данные";
    }
    // Reached only by a value outside the enum, as each named one returns above.
    throw std::out_of_range("errorType");
}

} // namespace tallowby::match3
