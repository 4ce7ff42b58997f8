#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::platform {
class Image;
class TimelineDirector;
} // namespace tallowby::platform

namespace tallowby::game {

class TextCharAnimator;

/// A short celebration that closes by itself, or at a tap, and then reports back.
template <class Params>
class CelebrationWindow : public WindowWith<Params> {
public:
    void Load(Params params) override { _onAnimationDone = std::move(params.onAnimationDone); }
    void Bind(Fields& fields) override;

protected:
    /// The title stands for `holdMs` before it leaves.
    Task<> PlayAnimation(int holdMs);

private:
    bool StandardOpenAnimationEnabled() const override { return false; }
    bool HasOwnVisualHider() const override { return true; }
    void PerformOnClosed() override { InvokeOnce(_onAnimationDone); }

    Ref<TimelineDirector> _director;
    Ref<TextCharAnimator> _textAnimator;
    Action _onAnimationDone;
};

/// The last quest of a chapter has been built.
class IslandCompleteWindow final : public CelebrationWindow<IslandCompleteParams> {
private:
    void PerformBeginWork() override;
};

/// The last cannon ball has been fired.
class AttackIslandCompleteWindow final : public CelebrationWindow<AttackIslandCompleteParams> {
public:
    void Bind(Fields& fields) override;

private:
    void PerformBeginWork() override;

    Ref<Image> _hider;
};

} // namespace tallowby::game
