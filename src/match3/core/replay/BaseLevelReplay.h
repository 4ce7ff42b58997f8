#pragma once

#include <memory>
#include <string_view>

#include "match3/core/replay/BaseReplayCodec.h"

namespace tallowby::match3 {

class BaseReplay;

enum class ReplayMode { Record, Playback };

/// Whether the rounds of a level are played by the player or start by playing a replay back.
class BaseLevelReplay {
public:
    void LoadForRecord() { _mode = ReplayMode::Record; }
    void LoadForPlayback(std::shared_ptr<const BaseReplay> replay);
    /// Changes nothing when the text cannot be decoded.
    bool TryLoadForPlayback(std::string_view text, DecodeErrorType& errorType);
    void Clear() { *this = {}; }

    ReplayMode Mode() const { return _mode; }
    const std::shared_ptr<const BaseReplay>& ReplayForPlayback() const { return _replayForPlayback; }

private:
    ReplayMode _mode = ReplayMode::Record;
    std::shared_ptr<const BaseReplay> _replayForPlayback;
};

} // namespace tallowby::match3
