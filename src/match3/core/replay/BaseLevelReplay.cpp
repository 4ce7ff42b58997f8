/*
 * Selects playback from a ready replay or from its text, which is decoded in full before the
 * current mode and replay are touched.
 */
#include "match3/core/replay/BaseLevelReplay.h"

#include <utility>

#include "match3/core/BaseM3.h"
#include "match3/core/replay/BaseReplay.h"
#include "match3/core/replay/BaseReplayCodec.h"

namespace tallowby::match3 {

void BaseLevelReplay::LoadForPlayback(std::shared_ptr<const BaseReplay> replay) {
    _replayForPlayback = std::move(replay);
    // A null replay falls back to recording, so playback mode never starts here without a replay.
    _mode = _replayForPlayback ? ReplayMode::Playback : ReplayMode::Record;
}

bool BaseLevelReplay::TryLoadForPlayback(std::string_view text, DecodeErrorType& errorType) {
    std::unique_ptr<BaseReplay> replay =
        BaseM3::Instance()->GetReplayDecoder().TryCreateReplayFromString(text, errorType);
    if (!replay)
        return false;
    LoadForPlayback(std::move(replay));
    return true;
}

} // namespace tallowby::match3
