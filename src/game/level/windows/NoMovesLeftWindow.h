#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::game {

/// Says that the turns are spent: it drops in from above, stays a moment, falls out below and closes itself.
class NoMovesLeftWindow final : public WindowWith<NoMovesLeftParams> {
public:
    /// Empty unless one is open.
    static Ref<NoMovesLeftWindow> ActiveInstance() { return _activeInstance; }

    void Load(NoMovesLeftParams params) override { _onDone = std::move(params.onDone); }
    void Bind(Fields& fields) override;

private:
    bool StandardOpenAnimationEnabled() const override { return false; }
    bool CloseByHiderClickEnabled() const override { return false; }
    bool HasOwnVisualHider() const override { return true; }

    void PerformBeginWork() override;
    void PerformEndWork() override;
    void PerformOnClosed() override { InvokeOnce(_onDone); }

    static inline Ref<NoMovesLeftWindow> _activeInstance;

    Ref<Node> _banner;
    TweenHandle _sequence;
    Action _onDone;
};

} // namespace tallowby::game
