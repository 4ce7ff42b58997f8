#pragma once

#include <array>

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::platform {
class CanvasGroup;
class VerticalLayout;
} // namespace tallowby::platform

namespace tallowby::game {

class DropWindowAnimator;
class DropWindowItem;

/// Presents the boosters and currencies of a reward, and on a tap flies them to their counters. Granting the reward
/// is the opener's business.
class DropWindow final : public WindowWith<DropParams> {
public:
    static constexpr int MAX_ROWS = 3;

    /// Throws for a reward of more than nine items.
    void Load(DropParams params) override;
    void Bind(Fields& fields) override;

private:
    bool StandardOpenAnimationEnabled() const override { return false; }
    bool CloseByHiderClickEnabled() const override { return false; }
    bool HasOwnVisualHider() const override { return true; }

    void PerformBeginWork() override;
    void PerformEndWork() override;
    void PerformOnClosed() override { InvokeOnce(_params.onDone); }

    Ref<DropWindowItem> AddItem(const std::string& templateName, int row);
    Task<> OnGetDropClick();

    Ref<VerticalLayout> _verticalLayoutGroup;
    std::array<Ref<CanvasGroup>, MAX_ROWS> _rows;
    Ref<GameButton> _getButton;
    Ref<DropWindowAnimator> _animator;
    DropParams _params;
};

} // namespace tallowby::game
