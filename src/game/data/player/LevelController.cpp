/*
 * Moves the player through the levels and counts the rounds played on the current one. The
 * position is a level order with a sub-order: 0 is the main level, and 1 and up are the bonus
 * levels linked to that order, which come before it. StartCurrentLevelRound and FinishRound must
 * alternate, or they throw.
 */
#include "game/data/player/LevelController.h"

#include <stdexcept>

#include "game/data/common/Saturating.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/library/LevelLibraries.h"

namespace tallowby::game {

void LevelController::Init(PlayerData& record) {
    _data = &record.level;
    // A stored sub-order may exceed the bonus levels the library now has. The player then gets the
    // main level of that order, with its rounds counted afresh.
    if (_data->currentBonusLevelSubOrder < 0 || _data->currentBonusLevelSubOrder > BonusLevelCount()) {
        _data->currentBonusLevelSubOrder = 0;
        _data->currentPlayedRoundCount = 0;
    }
    _currentLevel = FindCurrentLevel();
    DispatchInternalDataChanged();
}

bool LevelController::IsOnCap() const {
    // Bonus levels linked to the order after the last level can still be played, so the cap is
    // reached only after them.
    return _data->currentLevelOrder > ControlLibrary::Client().lastLevel && _data->currentBonusLevelSubOrder == 0;
}

int LevelController::CurrentAttemptNum() const {
    // A running round is already in the count. After two rounds this gives 3, and still 3 once the
    // third has started.
    return SaturatingAdd(_data->currentPlayedRoundCount, _isRoundInProgress ? 0 : 1);
}

void LevelController::StartCurrentLevelRound() {
    if (std::exchange(_isRoundInProgress, true))
        throw std::logic_error("invalid state!");
    Increment(_data->currentPlayedRoundCount);
    DispatchInternalDataChanged();
}

void LevelController::FinishRound(bool advance) {
    if (!std::exchange(_isRoundInProgress, false))
        throw std::logic_error("invalid state!");
    // Without advancing, the round count stays, so the next try gets a higher attempt number.
    if (advance)
        GoToNextLevel();
}

void LevelController::GoToNextLevel(bool suppressDispatch) {
    int& subOrder = _data->currentBonusLevelSubOrder;
    // The order must rise first, because the bonus count below is that of the new order. From
    // level 5, with two bonus levels linked to 6, the steps are 6 with sub-order 1, then 2, then
    // 0.
    if (subOrder == 0)
        _data->currentLevelOrder = SaturatingAdd(_data->currentLevelOrder, 1);
    subOrder = subOrder < BonusLevelCount() ? subOrder + 1 : 0;
    _data->currentPlayedRoundCount = 0;

    const auto previous = std::exchange(_currentLevel, FindCurrentLevel());
    // Moving on while at the cap goes from null to null and raises no event. suppressDispatch does
    // not hold this event back.
    if (previous != _currentLevel)
        currentLevelChangedEvent.Invoke();
    if (!suppressDispatch)
        DispatchInternalDataChanged();
}

void LevelController::SetCurrentLevelOrderForDebug(int order) {
    *_data = {.currentLevelOrder = order, .currentBonusLevelSubOrder = 0, .currentPlayedRoundCount = 0};
    DispatchInternalDataChanged();
}

int LevelController::BonusLevelCount() const {
    return AllLevelLibrary::GetPreLinkedBonusLevelCount(_data->currentLevelOrder);
}

LibPtr<BaseLevelLibItem> LevelController::FindCurrentLevel() const {
    if (_data->currentBonusLevelSubOrder > 0)
        return AllLevelLibrary::GetPreLinkedBonusLevel(_data->currentLevelOrder, _data->currentBonusLevelSubOrder);
    // Null at the cap, where no main level is left.
    return IsOnCap() ? nullptr : LevelLibrary::Instance().GetItemByOrder(_data->currentLevelOrder);
}

} // namespace tallowby::game
