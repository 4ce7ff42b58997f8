#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace tallowby::platform {
class CanvasGroup;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

/// Brings in the drop window's title, its rows one after another, and the line that asks for a tap.
class DropWindowAnimator final : public Component {
public:
    /// `rows` are given from the top.
    void Play(const std::vector<Ref<CanvasGroup>>& rows);
    /// Fades the whole window, which uncovers the counters that the reward flies to.
    void PlayOut(float seconds);
    void Stop();

    void Bind(Fields& fields) override;

private:
    Sequence AnimateTitle() const;
    Sequence AnimateTapLine() const;
    void StartPulse();

    Ref<CanvasGroup> _content;
    Ref<Node> _rewardTitleBlock;
    Ref<Text> _tapToContinueText;
    TweenHandle _sequence;
    TweenHandle _tapToContinuePulseTween;
};

/// Pops one item of the drop window in, and keeps it bobbing before its turning glow until it is destroyed.
class DropWindowItemAnimator final : public Component {
public:
    void Play();

    void Bind(Fields& fields) override;

private:
    void StartBob() const;
    void StartSpin() const;

    Ref<Node> _image;
    Ref<Node> _glow;
    Ref<Node> _count;
    /// Switched on as the item appears.
    Ref<Node> _sparkles;
};

} // namespace tallowby::game
