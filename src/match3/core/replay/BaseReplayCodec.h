#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tallowby::match3 {

class BaseReplay;
class BaseReplayDataReader;
class BaseReplayDataWriter;

enum class DecodeErrorType { None, NotReplay, ReadError, UnknownVersion, UnknownProject, NotSupportedData };

/// Writes a replay as one line of text (see docs/model.md). It keeps nothing between calls.
class BaseReplayEncoder {
public:
    static constexpr int BASE_FORMAT_VERSION = 2;

    virtual ~BaseReplayEncoder() = default;

    /// Throws for a value that does not fit its field. A log is cut to its first 65535 actions.
    std::string EncodeReplay(const BaseReplay& replay) const;

protected:
    virtual void WriteExtraData(BaseReplayDataWriter& writer, const BaseReplay& replay) const = 0;
};

/// Reads a replay text, however broken: blanks, tabs and anything after the last field are ignored.
class BaseReplayDecoder {
public:
    virtual ~BaseReplayDecoder() = default;

    /// Null when the text cannot be decoded.
    std::unique_ptr<BaseReplay> TryCreateReplayFromString(std::string_view text, DecodeErrorType& errorType) const;
    /// Leaves the record empty when the text cannot be decoded.
    bool TryLoadReplayFromString(std::string_view text, BaseReplay& replay, DecodeErrorType& errorType) const;
    static std::string ErrorToDebugString(DecodeErrorType errorType);

protected:
    virtual DecodeErrorType ReadExtraData(BaseReplayDataReader& reader, BaseReplay& replay) const = 0;

private:
    DecodeErrorType ReadReplay(BaseReplayDataReader& reader, BaseReplay& replay) const;
};

} // namespace tallowby::match3
