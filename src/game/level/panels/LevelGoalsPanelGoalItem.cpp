/*
 * Shows the count left for a goal and plays the change when it drops. The completion mark is
 * reached by two routes: after a flight the icon pulses first and the end of the pulse brings the
 * mark, otherwise the mark replaces the count at once. Both routes use `_completeSequence`, and
 * the pulse has a sequence of its own, so `Clear` has to stop both before a slot is used again.
 */
#include "game/level/panels/LevelGoalsPanelGoalItem.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/app/audio/GameAudioController.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/gfx/SharedGfx.h"
#include "match3/rules/goal/Goal.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "services/logging/DebugTweenShortcutExtensions.h"

namespace tallowby::game {

REGISTER_COMPONENT(LevelGoalsPanelGoalItem);

namespace {

constexpr float GOAL_DONE_VOLUME = 0.5f;

/// Plays an effect of the board over a piece of the interface.
void ShowShine(M3GfxAnimationPool& pool, const Node& place) {
    // The place lies in the interface's space and the effect in the layer's, so the position is
    // converted before the effect is played.
    const Ref<Node>& layer = Match3ScreenCore::Layers().aboveUi;
    pool.PlayAt(layer, Match3ScreenCore::Scene().UiPointToLayer(place.Position(), *layer));
}

} // namespace

// Resets neither scales nor running animations; `LevelGoalsPanel::LoadGoals` calls `Clear` first
// for that.
void LevelGoalsPanelGoalItem::Load(const match3::Goal& goal) {
    _icon->sprite = GameAssetsController::Instance().GetM3GoalSprite110X110(goal.providerMechId, goal.subId);
    _currentCount = goal.progress.LeftCount();
    _count->GetNode().SetActive(true);
    _count->SetText(std::to_string(_currentCount));
    _completionMark->SetActive(false);
}

void LevelGoalsPanelGoalItem::Clear() {
    // Both sequences are stopped before the values are reset, since a running tween would write
    // over them on its next step.
    _completeSequence.Kill();
    _iconScaleSequence.Kill();
    GetNode().SetLocalScale(1);
    _icon->GetNode().SetLocalScale(1);
    _count->GetNode().SetLocalScale(1);
    _count->GetNode().SetActive(true);
    _completionMark->SetLocalScale(0);
    _completionMark->SetActive(false);
    _completionMarkImage->color.a = 1;
}

void LevelGoalsPanelGoalItem::TryChangeCount(int count, bool fromFlight) {
    // A repeated count has no effect, so a second report of 0 does not play the sound or the
    // completion again.
    if (count == _currentCount)
        return;
    _currentCount = count;
    // When a flight brings the last item, the number goes blank at once, as the mark appears only
    // after the pulse. Without a flight the "0" stays, because `ShowConditionComplete` shrinks it
    // away.
    _count->SetText(fromFlight && count == 0 ? "" : std::to_string(count));
    if (fromFlight) {
        ShowShine(SharedGfx::Instance().goalFlightShine, _icon->GetNode());
        ShowIconScale();
    }
    if (count != 0)
        return;
    GameAudioController::Instance().PlaySfx(SoundNames::M3GoalDone, false, GOAL_DONE_VOLUME);
    // After a flight the completion is left to the callback at the end of `ShowIconScale`.
    if (!fromFlight)
        ShowConditionComplete();
}

Vec3 LevelGoalsPanelGoalItem::GetIconCenterGlobalPoint() const {
    return _icon->GetNode().Position();
}

void LevelGoalsPanelGoalItem::Bind(Fields& fields) {
    fields("icon", _icon)("count", _count);
    fields("completionMark", _completionMark)("completionMarkImage", _completionMarkImage);
}

void LevelGoalsPanelGoalItem::ShowIconScale() {
    // A pulse under way is left to finish, not restarted. If the count goes from 2 to 1 and a
    // tenth of a second later to 0, the one pulse serves both.
    if (_iconScaleSequence.IsActive())
        return;
    Node& icon = _icon->GetNode();
    _iconScaleSequence = tween::NewSequence()
                             .Append(guarded::Scale(icon, "", 0.8409f, 0.08f))
                             .Append(guarded::Scale(icon, "", 1.1f, 0.08f))
                             .Append(guarded::Scale(icon, "", 1, 0.08f))
                             .SetTarget(this)
                             .OnComplete([this] {
                                 // Reads the count as it is when the pulse ends, 0.24 seconds
                                 // after its start, so a last item that landed during the pulse
                                 // still brings the mark.
                                 if (_currentCount <= 0)
                                     ShowFlightConditionComplete();
                             });
}

// The mark starts large and transparent, shrinks slightly below its size while fading in until
// 0.18 seconds, and settles at 1 by 0.32. The shine starts at 0.12, shortly before the mark is at
// its smallest.
void LevelGoalsPanelGoalItem::ShowFlightConditionComplete() {
    _completeSequence.Kill();
    _completionMark->SetActive(true);
    _completionMark->SetLocalScale(2.1402f);
    _completionMarkImage->color.a = 0;
    _completeSequence =
        tween::NewSequence()
            .Insert(0, guarded::Scale(_completionMark, "", 0.84974f, 0.18f))
            .Insert(0, guarded::Fade(_completionMarkImage, "", 1, 0.18f))
            .InsertCallback(0.12f, [this] { ShowShine(SharedGfx::Instance().GoalCompleteFx(true), *_completionMark); })
            .Insert(0.18f, guarded::Scale(_completionMark, "", 1, 0.14f))
            .SetTarget(this);
}

void LevelGoalsPanelGoalItem::ShowConditionComplete() {
    _completeSequence.Kill();
    // Times count from the start of the sequence. The number dips until 0.08 and is gone by 0.1,
    // while the mark shoots up to 2.9 in the same 0.02 seconds. The mark then falls to 0.9 by 0.3,
    // where the shine starts, swells to 1.15 by 0.38 and rests at 1 by 0.46. The number stays at
    // scale 0 until `Clear`.
    _completeSequence =
        tween::NewSequence()
            .Insert(0, guarded::Scale(_count->GetNode(), "", 0.726f, 0.08f))
            .InsertCallback(0.08f, [this] { _completionMark->SetActive(true); })
            .Insert(0.08f, guarded::Scale(_count->GetNode(), "", 0, 0.02f))
            .Insert(0.08f, guarded::Scale(_completionMark, "", 2.9f, 0.02f))
            .Insert(0.1f, guarded::Scale(_completionMark, "", 0.9f, 0.2f))
            .InsertCallback(0.3f, [this] { ShowShine(SharedGfx::Instance().GoalCompleteFx(false), *_completionMark); })
            .Insert(0.3f, guarded::Scale(_completionMark, "", 1.15f, 0.08f))
            .Insert(0.38f, guarded::Scale(_completionMark, "", 1, 0.08f))
            .SetTarget(this);
}

} // namespace tallowby::game
