/*
 * Keeps the closed steps as ids in the player's record, which Init must attach first, and reports
 * just the first closing.
 */
#include "game/data/player/TutorialController.h"

#include <algorithm>

namespace tallowby::game::controllers {

bool TutorialController::IsStepClosed(int stepId) const {
    return std::ranges::count(_data->closedStepIds, stepId) > 0;
}

void TutorialController::CloseStep(int stepId) {
    if (IsStepClosed(stepId))
        return;
    _data->closedStepIds.push_back(stepId);
    DispatchInternalDataChanged();
}

} // namespace tallowby::game::controllers
