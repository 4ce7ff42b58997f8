#pragma once

#include <cstddef>
#include <memory>

#include "match3/core/LevelRoundTimeLine.h"

namespace tallowby::match3 {

class BaseLevel;
class BaseLevelRound;
class BaseReplay;
class IBaseInputMech;

/// Feeds a replay's actions into its round at their recorded times, and gathers the round's own replay.
class BaseReplayController {
public:
    explicit BaseReplayController(BaseLevelRound& levelRound) : _levelRound(levelRound) {}

    /// For playback, the replay's seed and start data replace the level's.
    void Load(BaseLevel& level);
    void Start(IBaseInputMech& inputMech) {
        _inputMech = &inputMech;
        RefreshNearestStamp();
    }
    void Clear();

    /// Until the last recorded action has been triggered.
    bool IsPlaybackMode() const { return _playback != nullptr; }
    /// Asked at every stamp of the round, so kept at hand.
    int GetNearestPlaybackActionTimeStamp() const { return _nearestStamp; }
    /// Triggers all actions of the nearest stamp; one that the round refuses is dropped.
    void TriggerNearestPlaybackActions();
    void GetReplay(BaseReplay& outputReplay) const;

private:
    void FinishPlaybackIfExhausted();
    void RefreshNearestStamp();

    BaseLevelRound& _levelRound;
    IBaseInputMech* _inputMech = nullptr;
    const BaseLevel* _loadedLevel = nullptr;
    std::shared_ptr<const BaseReplay> _playback;
    std::size_t _nextPlaybackActionIndex = 0;
    int _nearestStamp = NO_TIME_STAMP;
};

} // namespace tallowby::match3
