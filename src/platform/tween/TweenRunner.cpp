#include "platform/tween/TweenRunner.h"

#include "platform/async/FrameLoop.h"
#include "platform/tween/TweenState.h"

namespace tallowby::platform {
namespace {

bool RunsByItself(const TweenState& tween) {
    return tween.IsActive() && !tween.IsNested();
}

} // namespace

TweenRunner::TweenRunner(FrameLoop& loop) : _phase(loop.On(Phase::Tweens).Subscribe([this] { Update(); })) {}

TweenRunner::~TweenRunner() {
    for (const auto& tween : std::exchange(_tweens, {}))
        tween->Release();
}

// Both loops go by index and leave out the tweens that callbacks and resumed tasks add meanwhile.

void TweenRunner::KillAll(const Object* target) {
    for (size_t i = 0, count = _tweens.size(); i < count; ++i)
        if (TweenState& tween = *_tweens[i]; RunsByItself(tween))
            if (tween.settings.target && tween.settings.target->Get() == target)
                tween.Kill();
}

void TweenRunner::Update() {
    const float scaled = Time::Delta();
    const float real = Time::UnscaledDelta();
    for (size_t i = 0, count = _tweens.size(); i < count; ++i)
        if (TweenState& tween = *_tweens[i]; RunsByItself(tween))
            tween.Advance(tween.settings.realTime ? real : scaled);
    DropEnded();
}

void TweenRunner::DropEnded() {
    // Released only once the list is whole again, since freeing a callback's captures may start or kill tweens.
    std::vector<std::shared_ptr<TweenState>> dropped;
    for (auto& tween : _tweens)
        if (!RunsByItself(*tween))
            dropped.push_back(std::move(tween));
    std::erase(_tweens, nullptr);
    for (const auto& tween : dropped)
        if (!tween->IsNested())
            tween->Release();
}

} // namespace tallowby::platform
