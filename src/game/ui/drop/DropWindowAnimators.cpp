/*
 * Runs the tweens that bring the drop window in. DropWindowAnimator builds one sequence in which
 * the title and the tap line start together and the rows follow; as a row is shown, its item
 * animators start tweens of their own. When the sequence completes, the tap line begins an endless
 * pulse. Stop ends the sequence and the pulse through their handles, but not what the items have
 * started.
 */
#include "game/ui/drop/DropWindowAnimators.h"

#include "platform/render/Screen.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"

namespace tallowby::game {
namespace {

constexpr float OPENING_DELAY = 0.25f;
constexpr float ROW_INTERVAL = 0.1f;
constexpr float OVERSHOOT_SCALE = 1.14f;
constexpr float BOB_SHARE_OF_SCREEN = 0.005f;

void ShowRow(CanvasGroup& row) {
    row.alpha = 1;
    for (const auto& item : row.GetNode().GetAllInChildren<DropWindowItemAnimator>())
        item->Play();
}

} // namespace

REGISTER_COMPONENT(DropWindowAnimator);
REGISTER_COMPONENT(DropWindowItemAnimator);

void DropWindowAnimator::Play(const std::vector<Ref<CanvasGroup>>& rows) {
    // Ends an earlier run, so that two sequences never drive the same nodes.
    Stop();
    const Sequence sequence = tween::NewSequence().SetTarget(this).OnComplete([this] { StartPulse(); });
    sequence.Insert(OPENING_DELAY, AnimateTitle()).Insert(OPENING_DELAY, AnimateTapLine());
    // The rows appear at 0.35, 0.45 and 0.55 seconds. The tap line takes 0.3 + 0.45 seconds from
    // 0.25, so it ends last and the pulse starts at 1 second.
    float time = OPENING_DELAY;
    for (const Ref<CanvasGroup>& row : rows) {
        // Set now and not by the sequence, or the row would be visible until its turn comes.
        row->alpha = 0;
        time += ROW_INTERVAL;
        // Captures a copy of the Ref, because the callback runs after the loop and the caller's
        // vector may be gone by then.
        sequence.InsertCallback(time, [row] { ShowRow(*row); });
    }
    _sequence = sequence;
}

void DropWindowAnimator::PlayOut(float seconds) {
    tween::Fade(_content, 0, seconds).SetEase(Ease::InOutSine);
}

void DropWindowAnimator::Stop() {
    _sequence.Kill();
    _tapToContinuePulseTween.Kill();
}

void DropWindowAnimator::Bind(Fields& fields) {
    fields("content", _content)("rewardTitleBlock", _rewardTitleBlock)("tapToContinueText", _tapToContinueText);
}

Sequence DropWindowAnimator::AnimateTitle() const {
    // Only the width is set to zero, so the title unfolds sideways from its middle height.
    _rewardTitleBlock->SetLocalScale(_rewardTitleBlock->LocalScale() * Vec3(0, 1, 1));
    return tween::NewSequence()
        .Append(tween::Scale(_rewardTitleBlock, {1.12f, 1.06f, 1.06f}, 0.25f))
        .Append(tween::Scale(_rewardTitleBlock, 1, 0.22f));
}

Sequence DropWindowAnimator::AnimateTapLine() const {
    Node& line = _tapToContinueText->GetNode();
    _tapToContinueText->color.a = 0;
    line.SetLocalScale(0.57f);
    return tween::NewSequence()
        .Append(tween::Fade(_tapToContinueText, 1, 0.3f))
        .Join(tween::Scale(line, OVERSHOOT_SCALE, 0.3f))
        .Append(tween::Scale(line, 1, 0.45f));
}

void DropWindowAnimator::StartPulse() {
    // Grows from the scale of 1 that AnimateTapLine ends on. Yoyo plays every other loop
    // backwards, so one full pulse takes 3.5 seconds.
    _tapToContinuePulseTween = tween::Scale(_tapToContinueText->GetNode(), OVERSHOOT_SCALE, 1.75f)
                                   .SetEase(Ease::InOutQuad)
                                   .SetLoops(ENDLESS, LoopType::Yoyo);
}

void DropWindowItemAnimator::Play() {
    _image->SetLocalScale(0);
    _glow->SetLocalScale(0);
    _count->SetLocalScale({0.5f, 0, 0});
    _sparkles->SetActive(true);

    // The steps overlap on purpose of their times: the icon peaks at 0.12 seconds and settles at
    // 0.2, the glow is full at 0.12, and the count peaks at 0.16 and settles at 0.28. The bob
    // starts while the icon is still shrinking, which works because one moves it and the other
    // scales it.
    tween::NewSequence()
        .SetTarget(this)
        .Insert(0, tween::Scale(_image, OVERSHOOT_SCALE, 0.12f))
        .InsertCallback(0.12f, [this] { StartBob(); })
        .Insert(0.12f, tween::Scale(_image, 1, 0.08f))
        .InsertCallback(0.02f, [this] { StartSpin(); })
        .Insert(0.02f, tween::Scale(_glow, 1, 0.1f))
        .Insert(0.08f, tween::Scale(_count, 1.2f, 0.08f))
        .Insert(0.16f, tween::Scale(_count, 1, 0.12f));
}

void DropWindowItemAnimator::Bind(Fields& fields) {
    fields("image", _image)("glow", _glow)("count", _count)("sparkles", _sparkles);
}

void DropWindowItemAnimator::StartBob() const {
    // A share of the screen's height keeps the bob in proportion: a height of 2000 gives a
    // distance of 10.
    const float distance = Screen::Size().y * BOB_SHARE_OF_SCREEN;
    tween::AnchoredY(_image, _image->AnchoredPosition().y - distance, 1.25f)
        .SetEase(Ease::InOutQuad)
        .SetLoops(ENDLESS, LoopType::Yoyo);
}

void DropWindowItemAnimator::StartSpin() const {
    // A full turn ends at the angle where it began, so the mode has to count past 360 for the glow
    // to move at all. The linear ease keeps the speed even from one loop to the next.
    tween::LocalRotate(_glow, {0, 0, -360}, 15, RotateMode::Beyond360).SetEase(Ease::Linear).SetLoops(ENDLESS);
}

} // namespace tallowby::game
