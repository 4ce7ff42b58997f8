#pragma once

#include "game/data/player/PlayerSubcontroller.h"

namespace tallowby::game {

/// The player's place in the sequence of main and bonus levels.
class LevelController final : public PlayerSubcontroller {
public:
    using PlayerSubcontroller::PlayerSubcontroller;

    void Init(PlayerData& record) override;

    /// The level to play next; null past the last one.
    const LibPtr<BaseLevelLibItem>& CurrentLevelLibItem() const { return _currentLevel; }
    /// Whether every level has been played.
    bool IsOnCap() const;
    /// The number of the round in progress, or else of the next one, counted from 1 for each level.
    int CurrentAttemptNum() const;

    /// Starting a round during another, or finishing none, throws.
    void StartCurrentLevelRound();
    void FinishStandardLevel(bool isWin) { FinishRound(isWin); }
    void FinishTimeLevel(bool isWin, bool isSkip) { FinishRound(isWin || isSkip); }
    void FinishMetaLevel() { FinishRound(true); }

    void GoToNextLevel(bool suppressDispatch = false);
    /// The current item follows only after a restart.
    void SetCurrentLevelOrderForDebug(int order);

    Event<> currentLevelChangedEvent;

private:
    void FinishRound(bool advance);
    int BonusLevelCount() const;
    LibPtr<BaseLevelLibItem> FindCurrentLevel() const;

    LevelData* _data = nullptr;
    LibPtr<BaseLevelLibItem> _currentLevel;
    bool _isRoundInProgress = false;
};

} // namespace tallowby::game
