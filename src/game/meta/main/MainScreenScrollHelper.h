#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tween.h"

namespace tallowby::game {

class MainScreen;
class MainScreenPage;

/// Moves the main screen's page strip: after the finger, and to a page. It polls the pointer, so a drag may start on
/// any widget; a gesture that first travels vertically is left to the page's own list.
class MainScreenScrollHelper {
public:
    /// Canvas units a second, above which a release switches pages whatever the distance.
    static constexpr float SWIPE_SWITCH_VEL = 750;

    explicit MainScreenScrollHelper(MainScreen& owner) : _owner(owner) {}

    void Load(Ref<Node> pageStrip);
    void BeginWork();
    void EndWork() { _everyFrame.Reset(); }
    void OnEndDisplaying() const { _scrollTween.Kill(); }

    /// Takes the strip out of the player's hand, if it is held.
    void ScrollPageStripToPage(const MainScreenPage& targetPage, bool instant);

    /// While set, no drag starts and a running one is released.
    bool isLocked = false;

private:
    enum class DragStateType { WaitingForPointerDown, WaitingForStartDrag, Dragging };

    void ProcessDragUpdate();
    void TryStartDrag();
    void Follow();
    void Release();
    float ScrollX() const { return _pageStrip->AnchoredPosition().x; }

    MainScreen& _owner;
    Ref<Node> _pageStrip;
    TweenHandle _scrollTween;
    DragStateType _dragState = DragStateType::WaitingForPointerDown;
    /// In screen pixels.
    Vec2 _pointerDownPosition{0};
    /// Smoothed; positive to the right.
    float _dragVelX = 0;
    float _prevFrameScrollX = 0;
    Subscription _everyFrame;
};

} // namespace tallowby::game
