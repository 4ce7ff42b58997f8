/*
 * Shows the progress of a time level's goal and loads its icon in the background. `Init` returns
 * before the icon has arrived, and `Dispose` cancels a load still under way through the token that
 * `Init` took from `_iconLoad`.
 */
#include "game/level/panels/LevelTimeGoalsPanel.h"

#include <fmt/format.h>

#include "game/data/library/LevelLibItems.h"
#include "game/level/TimeLevelArt.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace tallowby::game {

REGISTER_COMPONENT(LevelTimeGoalsPanel);

void LevelTimeGoalsPanel::Init(LibPtr<LevelTimeLibItem> level) {
    Publish();
    LoadIcon(std::move(level), _iconLoad.Restart()).Forget();
}

void LevelTimeGoalsPanel::Dispose() {
    _iconLoad.Cancel();
    Withdraw();
}

void LevelTimeGoalsPanel::ChangeGoalProgress(int currentCount, int totalCount) {
    _progressText->SetText(fmt::format("{} / {}", currentCount, totalCount));
    // The share sets the width of the bar, and its height is kept. At 30 of 120 the share is 0.25
    // and the bar 92.25 units wide.
    const float share = InverseLerp(0, static_cast<float>(totalCount), static_cast<float>(currentCount));
    _progressFiller->SetSizeDelta({share * PROGRESS_FILLER_MAX_WIDTH, _progressFiller->SizeDelta().y});
}

Node& LevelTimeGoalsPanel::GoalIcon() const {
    return _goalIcon->GetNode();
}

void LevelTimeGoalsPanel::Bind(Fields& fields) {
    fields("progressFiller", _progressFiller)("progressFillerRightEdge", _progressFillerRightEdge);
    fields("progressText", _progressText)("goalIcon", _goalIcon);
}

// A coroutine that outlives the call in `Init`, so it takes the level and the token by value.
Task<> LevelTimeGoalsPanel::LoadIcon(LibPtr<LevelTimeLibItem> level, CancellationToken token) {
    GoalIcon().SetActive(true);
    _goalIcon->sprite = co_await LoadTimeLevelSprite(std::move(level), "goal_icon", true, std::move(token));
}

} // namespace tallowby::game
