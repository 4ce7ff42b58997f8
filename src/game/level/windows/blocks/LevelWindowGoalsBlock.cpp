/*
 * Shows goals either as counts before a round or as marks after it, both through ShowItems, which
 * reuses the goal items already placed under the container instead of creating new ones. Load is
 * asynchronous and can be cancelled while it waits for the level; LoadResults fills the row at
 * once from goals the round already holds.
 */
#include "game/level/windows/blocks/LevelWindowGoalsBlock.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/LevelLibItems.h"
#include "game/level/provider/LevelProvider.h"
#include "match3/rules/Level.h"
#include "match3/rules/goal/Goal.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"

namespace tallowby::game {
namespace {

// Three goals get 90, four or more get the tighter 80.
float GetGoalsSpacing(size_t goalCount) {
    return goalCount < 4 ? 90 : 80;
}

} // namespace

REGISTER_COMPONENT(LevelWindowGoalItem);
REGISTER_COMPONENT(LevelWindowGoalsBlock);

void LevelWindowGoalItem::LoadCount(int mechId, int subId, int count) {
    Load(mechId, subId, false);
    _count->SetText(std::to_string(count));
}

void LevelWindowGoalItem::LoadMark(int mechId, int subId, bool isComplete) {
    Load(mechId, subId, true);
    _markIcon->sprite = isComplete ? _completeMarkSprite : _failedMarkSprite;
}

void LevelWindowGoalItem::Bind(Fields& fields) {
    fields("icon", _icon)("count", _count)("markIcon", _markIcon);
    fields.Required("completeMarkSprite", _completeMarkSprite).Required("failedMarkSprite", _failedMarkSprite);
}

// Exactly one of count and mark is switched on, so an item can change from one use to the other.
void LevelWindowGoalItem::Load(int mechId, int subId, bool hasMark) {
    _icon->sprite = GameAssetsController::Instance().GetM3GoalSprite110X110(mechId, subId);
    _count->GetNode().SetActive(!hasMark);
    _markIcon->GetNode().SetActive(hasMark);
}

Task<> LevelWindowGoalsBlock::Load(LibPtr<LevelLibItem> levelLibItem, CancellationToken token) {
    // Hides the items before the wait, so that no template content or earlier goals show while the
    // level is read.
    ShowItems(0);
    const auto level = co_await LevelProvider::Instance().GetLevel(levelLibItem, token);
    // The owner may have ended its work during the wait, so stop here before touching the items.
    token.ThrowIfCancelled();

    const std::vector<match3::LevelGoalData> goals = level->Goals();
    const auto items = ShowItems(goals.size());
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->LoadCount(goals[i].mechId, goals[i].subId, goals[i].count);
}

void LevelWindowGoalsBlock::LoadResults(std::span<const match3::Goal> goals) {
    const auto items = ShowItems(goals.size());
    // ShowItems returns no more items than goals, so the index fits both.
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->LoadMark(goals[i].providerMechId, goals[i].subId, goals[i].IsComplete());
}

void LevelWindowGoalsBlock::Bind(Fields& fields) {
    fields("goalItemsContainer", _goalItemsContainer);
}

std::vector<Ref<LevelWindowGoalItem>> LevelWindowGoalsBlock::ShowItems(size_t goalCount) {
    _goalItemsContainer->spacing = GetGoalsSpacing(goalCount);
    // Must find inactive items too, because an earlier ShowItems(0) may have hidden the whole row.
    auto items = _goalItemsContainer->GetNode().GetAllInChildren<LevelWindowGoalItem>();
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->GetNode().SetActive(i < goalCount);
    // With four items, two goals return two; six goals return four, and the last two goals are not
    // shown.
    items.resize(std::min(items.size(), goalCount));
    return items;
}

} // namespace tallowby::game
