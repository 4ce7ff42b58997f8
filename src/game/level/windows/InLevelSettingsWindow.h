#pragma once

#include <array>

#include "game/app/windows/Window.h"

namespace tallowby::platform {
class Image;
}

namespace tallowby::game {

class SwitchIconButton;

/// The switches for music and sound and the way out of the level, sliding in from the left over a darkened screen.
class InLevelSettingsWindow final : public Window {
public:
    void Bind(Fields& fields) override;

private:
    /// How the buttons come or go.
    struct Motion {
        Ease ease = DEFAULT_EASE;
        float time = 0;
        float delayBetweenButtons = 0;

        void Bind(Fields& fields);
    };
    struct SlidingButton {
        Ref<Node> node;
        float homeX = 0;
    };

    bool StandardOpenAnimationEnabled() const override { return false; }
    bool CloseByHiderClickEnabled() const override { return false; }
    bool HasOwnVisualHider() const override { return true; }

    void PerformInit() override;
    void PerformBeginWork() override;
    void PerformEndWork() override { _sequence.Kill(); }

    void PlayButtonsBecomeVisibleAnimation();
    void CloseInLevelSettings();

    Ref<GameButton> _hiderButton;
    Ref<Image> _hider;
    Ref<GameButton> _quitLevelButton;
    Ref<SwitchIconButton> _musicSwitch;
    Ref<SwitchIconButton> _soundSwitch;
    Ref<GameButton> _closeSettingsButton;
    float _hiderAlpha = 0;
    Motion _appearing;
    Motion _hiding;

    /// In the order in which they leave.
    std::array<SlidingButton, 3> _buttons;
    TweenHandle _sequence;
};

} // namespace tallowby::game
