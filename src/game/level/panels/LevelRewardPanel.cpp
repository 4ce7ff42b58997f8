/*
 * Stays hidden from `Init` until the magic time, when it takes the place of the goals or the
 * opponent. The change is written into a sequence that the caller owns, and a callback in its
 * middle swaps the panels. The pulses for arriving coins run on the panel's own `_sequence`, which
 * is the one that `Dispose` stops.
 */
#include "game/level/panels/LevelRewardPanel.h"

#include <fmt/format.h>

#include "game/level/panels/LevelGoalsPanel.h"
#include "game/level/panels/StatusPanels.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "services/logging/DebugTweenShortcutExtensions.h"

namespace tallowby::game {

REGISTER_COMPONENT(LevelRewardPanel);

void LevelRewardPanel::Init() {
    Publish();
    GetNode().SetActive(false);
}

void LevelRewardPanel::Dispose() {
    Withdraw();
    _sequence.Kill();
}

void LevelRewardPanel::SetCoinsCount(int count) {
    _coinsCount->SetText(std::to_string(count));
}

// With a `startDelay` of 1, the goals swell until 1.2 and shrink back until 1.4. The panels are
// swapped at 1.4, then the coin and the number grow until 1.6 and settle at 1.8.
void LevelRewardPanel::ShowMagicTimeChangePanelStateAnim(const Sequence& sequence, float startDelay) {
    constexpr float STEP = 0.2f;
    const auto scale = [&](float time, const Ref<Node>& node, float end, int label) {
        const std::string info = fmt::format("LevelRewardPanel::ShowMagicTimeChangePanelStateAnim{}", label);
        sequence.Insert(time, guarded::Scale(node, info, end, STEP));
    };

    // Without a goals panel the first two steps stay empty, but the swap still comes at the same
    // time.
    if (const auto& goals = LevelGoalsPanel::CurrentInstance()) {
        for (const auto& item : goals->EnumerateActiveItems()) {
            scale(startDelay, item->GetNode(), 1.1558f, 1);
            scale(startDelay + STEP, item->GetNode(), 1, 1);
        }
    }
    const float change = startDelay + 2 * STEP;
    // This sets the coin and the number to scale 0, from which the tweens of the same moment make
    // them grow.
    sequence.InsertCallback(change, [self = Ref(this)] { self->SetMagicTimeState(); });
    scale(change, _coinImage, 1.3359f, 3);
    scale(change, _coinsCount->GetNode(), 1.6665f, 4);
    scale(change + STEP, _coinImage, 1, 5);
    scale(change + STEP, _coinsCount->GetNode(), 1, 6);
}

void LevelRewardPanel::ShowMagicTimeCoinFlyAnim() {
    // Brings the previous pulse to its end, so the coin is back at scale 1 before the next one
    // starts, even when coins arrive faster than the 0.2 seconds a pulse takes.
    _sequence.Complete();
    _sequence = tween::NewSequence()
                    .Append(guarded::Scale(_coinImage, "LevelRewardPanel::ShowMagicTimeCoinFlyAnim1",
                                           {1.1625f, 0.95f, 1}, 0.1f))
                    .Append(guarded::Scale(_coinImage, "LevelRewardPanel::ShowMagicTimeCoinFlyAnim2", 1, 0.1f));
}

void LevelRewardPanel::HideMagicTimeState() {
    _sequence.Complete();
    GetNode().SetActive(false);
}

void LevelRewardPanel::Bind(Fields& fields) {
    fields("coinsCount", _coinsCount)("coinImage", _coinImage);
}

void LevelRewardPanel::SetMagicTimeState() {
    // Either panel may be absent, depending on the kind of level, so each is checked before it is
    // hidden.
    if (const auto& goals = LevelGoalsPanel::CurrentInstance())
        goals->HideContent();
    if (const auto& opponent = LevelOpponentPanel::CurrentInstance())
        opponent->Hide();
    GetNode().SetActive(true);
    _coinImage->SetLocalScale(0);
    _coinsCount->GetNode().SetLocalScale(0);
}

} // namespace tallowby::game
