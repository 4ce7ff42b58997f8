/*
 * Fades the bars out and the hider in, pops the choice panel up, and later plays the reverse.
 * Showing and hiding share one sequence, and each finishes the one before it, so their end states
 * never mix. `OnHidden` is the common end of a normal hiding and of `Reset`. The boosts bar may
 * stay locked beyond it, until `UnlockBoostsBar`.
 */
#include "game/level/views/tools/BoostChoiceView.h"

#include <array>

#include "game/level/Match3ScreenCore.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/panels/ChooseBoostPanel.h"
#include "game/level/panels/LevelBoostsPanel.h"
#include "game/level/panels/LevelSettingsPanel.h"
#include "game/level/panels/StatusPanels.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "services/logging/DebugTweenShortcutExtensions.h"

namespace tallowby::game {
namespace {

constexpr float FADE_TIME = 0.15f;
constexpr float HIDER_ALPHA = 0.6f;
/// How far past its size each part of the panel pops.
constexpr float OVERSHOOT = 0.1f;

std::array<Ref<CanvasGroup>, 3> Bars() {
    return {LevelStatusPanel::CurrentInstance()->FadeGroup(), LevelBoostsPanel::CurrentInstance()->FadeGroup(),
            LevelSettingsPanel::CurrentInstance()->FadeGroup()};
}

} // namespace

void BoostChoiceView::Show(BoostType boostType, Vec3 buttonPos, bool freeMode) {
    // A hiding still under way ends here, and its `OnHidden` clears the panel and unlocks bars.
    // That must happen before the new boost is loaded and the bars are locked again.
    _sequence.Complete();
    const Ref<ChooseBoostPanel> panel = ChooseBoostPanel::CurrentInstance();
    panel->LoadBoost(boostType, buttonPos, freeMode);
    const Ref<ChooseBoostPanelItem> item = panel->BoostItem();
    for (const auto& bar : Bars())
        bar->interactable = false;

    constexpr std::string_view INFO = "BoostChoiceView::Show";
    _sequence = M3TweenManager::GetNewSequence();
    InsertDimming(true);
    _sequence.InsertCallback(FADE_TIME, [panel, item] {
        panel->BoostPanelButtonItem()->ShowChooseState();
        item->GetNode().SetActive(true);
    });
    // Each part grows past its size and settles back, one after another: the tool from 0.15 to
    // 0.525 s, the name from 0.3 to 0.525 s, the description from 0.375 to 0.6 s.
    _sequence.Insert(FADE_TIME, guarded::Scale(item->boost, INFO, item->normalScale + OVERSHOOT, 0.225f))
        .Insert(0.3f, guarded::Fade(item->shadow, INFO, 1, 0.225f))
        .Insert(0.3f, guarded::Scale(panel->BoostName(), INFO, 1 + OVERSHOOT, 0.15f))
        .Insert(0.375f, guarded::Scale(item->boost, INFO, item->normalScale, 0.15f))
        .Insert(0.375f, guarded::Scale(panel->Description(), INFO, 1 + OVERSHOOT, 0.15f))
        .Insert(0.45f, guarded::Scale(panel->BoostName(), INFO, 1, 0.075f))
        .Insert(0.525f, guarded::Scale(panel->Description(), INFO, 1, 0.075f));
}

void BoostChoiceView::Hide(bool keepBoostsBarLocked) {
    _sequence.Complete();
    const Ref<ChooseBoostPanel> panel = ChooseBoostPanel::CurrentInstance();
    panel->BoostItem()->particles->SetActive(false);

    _sequence = M3TweenManager::GetNewSequence();
    InsertDimming(false);
    for (const Ref<Node>& part : {panel->BoostItem()->boost, panel->Description(), panel->BoostName()})
        _sequence.Insert(0, guarded::Scale(part, "BoostChoiceView::Hide", 0, FADE_TIME));
    // Just before the fade of 0.15 s ends.
    _sequence.InsertCallback(0.12f, [panel] { panel->BoostPanelButtonItem()->SetNormalState(); });
    _sequence.OnComplete([this, keepBoostsBarLocked] { OnHidden(keepBoostsBarLocked); });
}

void BoostChoiceView::Reset() {
    // Comes before the early return, since the bar can still be locked after the panel has gone.
    UnlockBoostsBar();
    // The sequence is kept after a showing ends and emptied only by `OnHidden`, so an empty one
    // means that no panel is up.
    if (_sequence == Sequence())
        return;
    _sequence.Kill();
    // A killed sequence does not run its completion, so the end state is set by hand, here and
    // below.
    OnHidden(false);
    for (const auto& bar : Bars())
        bar->alpha = 1;
    Match3ScreenCore::Scene().hider->color.a = 0;
}

void BoostChoiceView::UnlockBoostsBar() {
    if (const auto& bar = LevelBoostsPanel::CurrentInstance())
        bar->FadeGroup()->interactable = true;
}

// Adds to the current `_sequence`, so a new one must be in place before the call.
void BoostChoiceView::InsertDimming(bool isDimmed) const {
    constexpr std::string_view INFO = "BoostChoiceView::InsertDimming";
    for (const auto& bar : Bars())
        _sequence.Insert(0, guarded::Fade(bar, INFO, isDimmed ? 0 : 1, FADE_TIME));
    _sequence.Insert(0, guarded::Fade(Match3ScreenCore::Scene().hider, INFO, isDimmed ? HIDER_ALPHA : 0, FADE_TIME));
}

void BoostChoiceView::OnHidden(bool keepBoostsBarLocked) {
    // Forgets the sequence, which tells `Reset` that nothing is left to undo.
    _sequence = {};
    ChooseBoostPanel::CurrentInstance()->Clear();
    LevelStatusPanel::CurrentInstance()->FadeGroup()->interactable = true;
    LevelSettingsPanel::CurrentInstance()->FadeGroup()->interactable = true;
    if (!keepBoostsBarLocked)
        UnlockBoostsBar();
}

} // namespace tallowby::game
