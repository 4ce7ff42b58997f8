/*
 * Fades in a layer, pops up an icon and then a label, and takes them away again while a lock holds
 * the interface. `Show` makes the parts invisible, builds the timeline with `ShowAnim` and leaves
 * the cleanup and the caller's callback to its completion. `Dispose` kills the timeline and
 * releases the lock itself, as that completion will not run.
 */
#include "game/level/overlays/LevelTimeFailOverlay.h"

#include <fmt/format.h>

#include "game/app/audio/GameAudioController.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "services/logging/DebugTweenShortcutExtensions.h"

namespace tallowby::game {

REGISTER_COMPONENT(LevelTimeFailOverlay);

void LevelTimeFailOverlay::Show(std::function<void()> onDone) {
    // A show that is still running is dropped together with its `onDone`, which is then not
    // called.
    _sequence.Kill();
    _lock.emplace();
    GetNode().SetActive(true);
    Prepare();
    _sequence = ShowAnim().SetTarget(this).OnComplete([this, onDone = std::move(onDone)] {
        // The node is off and the lock released first, so `onDone` starts with an interface that
        // this overlay no longer blocks.
        GetNode().SetActive(false);
        _lock.reset();
        if (onDone)
            onDone();
    });
}

void LevelTimeFailOverlay::Dispose() {
    _sequence.Kill();
    _lock.reset();
}

void LevelTimeFailOverlay::Bind(Fields& fields) {
    fields("hider", _hider)("failIcon", _failIcon)("failLabel", _failLabel);
}

void LevelTimeFailOverlay::Prepare() {
    _hider->color.a = 0;
    _failIcon->SetLocalScale(0);
    _failLabel->SetLocalScale(0);
}

Sequence LevelTimeFailOverlay::ShowAnim() {
    const Sequence sequence = tween::NewSequence();
    const auto info = [](int label) { return fmt::format("LevelTimeFailOverlay:ShowAnim{}", label); };
    const auto fade = [&](float time, float alpha, int label) {
        sequence.Insert(time, guarded::Fade(_hider, info(label), alpha, 0.15f).SetEase(Ease::Linear));
    };
    const auto scale = [&](float time, const Ref<Node>& node, float end, float duration, int label) {
        sequence.Insert(time, guarded::Scale(node, info(label), end, duration).SetEase(Ease::Linear));
    };
    // Captures by value, as the callback runs after `ShowAnim` has returned and its locals are
    // gone.
    const auto set = [&](float time, const Ref<Node>& node, float value) {
        sequence.InsertCallback(time, [node, value] { node->SetLocalScale(value); });
    };

    GameAudioController::Instance().PlaySfx(SoundNames::M3TimeFailLogoIn);
    fade(0, 0.91373f, 1);
    set(0.18f, _failIcon, 0.5f);
    // Each step starts where the one before it ends: 0.18 + 0.135 = 0.315, then 0.315 + 0.15 =
    // 0.465. The label repeats the icon's entry 0.18 s later.
    scale(0.18f, _failIcon, 1.2f, 0.135f, 1);
    scale(0.315f, _failIcon, 0.95f, 0.15f, 2);
    set(0.36f, _failLabel, 0.5f);
    scale(0.36f, _failLabel, 1.2f, 0.135f, 3);
    scale(0.465f, _failIcon, 1, 0.09f, 4);
    scale(0.495f, _failLabel, 0.95f, 0.15f, 5);
    scale(0.645f, _failLabel, 1, 0.09f, 6);

    // The exit. Both parts have rested at scale 1 since 0.735, and the show ends with the layer's
    // fade at 1.965 + 0.15 = 2.115 s.
    scale(1.485f, _failIcon, 0.95f, 0.075f, 7);
    scale(1.56f, _failIcon, 1.2f, 0.12f, 8);
    scale(1.635f, _failLabel, 0.95f, 0.075f, 9);
    scale(1.68f, _failIcon, 0.5f, 0.12f, 10);
    scale(1.71f, _failLabel, 1.2f, 0.135f, 11);
    set(1.815f, _failIcon, 0);
    sequence.InsertCallback(1.845f, [] { GameAudioController::Instance().PlaySfx(SoundNames::M3TimeFailLogoOut); });
    scale(1.845f, _failLabel, 0.5f, 0.105f, 12);
    set(1.965f, _failLabel, 0);
    fade(1.965f, 0, 2);
    return sequence;
}

} // namespace tallowby::game
