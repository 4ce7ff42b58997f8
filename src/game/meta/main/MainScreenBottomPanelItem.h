#pragma once

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace tallowby::platform {
class CanvasGroup;
class Image;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

class GameButton;

/// One tab of the main screen's bottom panel.
class MainScreenBottomPanelItem : public Component {
public:
    /// `isLeftSide` says that it lies left of the selected tab. A change that is under way goes on from where it is.
    void SwitchState(float posX, float width, bool selected, bool instant, bool isLeftSide);
    /// A tab without a mark ignores it.
    void SetReminderEnabled(bool enabled) const;

    void Bind(Fields& fields) override;

    Ref<GameButton> button;

protected:
    /// Adds what it takes to reach the look of that state. All parts of `change` run side by side.
    virtual void AddLookChange(const Sequence& change, bool selected) const;

private:
    /// The backdrop and the title of the selected tab.
    Ref<CanvasGroup> _highlight;
    Ref<Node> _icon;
    Ref<Node> _leftDivider;
    Ref<Node> _rightDivider;
    Ref<Node> _reminder;
    TweenHandle _switchAnimSequence;
};

/// The island's tab, whose icon gives way to the play button while it is selected.
class MainScreenBottomPanelIslandItem final : public MainScreenBottomPanelItem {
public:
    /// Dresses the play button for the player's current level. Throws for a level of an unknown kind.
    void SetupStyleAndText() const;

    void Bind(Fields& fields) override;

    Ref<GameButton> playButton;

private:
    void AddLookChange(const Sequence& change, bool selected) const override;

    Ref<CanvasGroup> _playButtonArea;
    Ref<Image> _playButtonBg;
    Ref<Image> _playButtonIcon;
    Ref<Node> _playNum;
    Ref<Text> _playNumText;
    Ref<Image> _iconImage;
};

} // namespace tallowby::game
