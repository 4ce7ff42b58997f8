/*
 * Plays a level's replay into a round and gathers the round's own replay from its input mech. Load
 * supplies the replay and Start the mech; a stamp is available once both are there. The replay
 * pointer also serves as the mode flag and is dropped when its actions run out.
 */
#include "match3/core/replay/BaseReplayController.h"

#include "match3/core/BaseLevelRound.h"
#include "match3/core/LevelRoundTimeLine.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/replay/BaseInputAction.h"
#include "match3/core/replay/BaseLevelReplay.h"
#include "match3/core/replay/BaseReplay.h"

namespace tallowby::match3 {

void BaseReplayController::Load(BaseLevel& level) {
    _loadedLevel = &level;
    if (level.replay.Mode() != ReplayMode::Playback)
        return;
    _playback = level.replay.ReplayForPlayback();
    _playback->ExportDataToLevel(level);
    if (_levelRound.baseListener)
        _levelRound.baseListener->OnLevelRoundReplayPlaybackStarted();
    // A replay without actions finishes at once, which also keeps the refresh below from indexing
    // an empty list.
    FinishPlaybackIfExhausted();
    RefreshNearestStamp();
}

void BaseReplayController::Clear() {
    _inputMech = nullptr;
    _loadedLevel = nullptr;
    _playback = nullptr;
    _nextPlaybackActionIndex = 0;
    _nearestStamp = NO_TIME_STAMP;
}

void BaseReplayController::RefreshNearestStamp() {
    _nearestStamp =
        _playback && _inputMech ? _playback->inputActionLogItems[_nextPlaybackActionIndex].time : NO_TIME_STAMP;
}

void BaseReplayController::TriggerNearestPlaybackActions() {
    // The stamp is copied because the loop moves it on. With times 50, 50 and 80, both actions at
    // 50 are triggered and 80 becomes the nearest stamp.
    const int time = GetNearestPlaybackActionTimeStamp();
    while (_playback && GetNearestPlaybackActionTimeStamp() == time) {
        _inputMech->TryTriggerAction(_playback->inputActionLogItems[_nextPlaybackActionIndex].action);
        ++_nextPlaybackActionIndex;
        FinishPlaybackIfExhausted();
        RefreshNearestStamp();
    }
}

void BaseReplayController::FinishPlaybackIfExhausted() {
    if (_nextPlaybackActionIndex < _playback->inputActionLogItems.size())
        return;
    // Dropped before the listener is told, so IsPlaybackMode is already false inside its handler.
    _playback = nullptr;
    if (_levelRound.baseListener)
        _levelRound.baseListener->OnLevelRoundReplayPlaybackFinished();
}

void BaseReplayController::GetReplay(BaseReplay& outputReplay) const {
    outputReplay.Clear();
    if (!_inputMech)
        return;
    outputReplay.ImportDataFromLevel(*_loadedLevel);
    // Taken from the mech and not from the playback, so refused actions are missing and those made
    // after the playback are included.
    outputReplay.inputActionLogItems = _inputMech->GetActionLogItems();
}

} // namespace tallowby::match3
