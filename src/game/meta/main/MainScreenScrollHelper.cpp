/*
 * Turns the pointer's movement into motion of the page strip, and slides the strip to a page on
 * request. Each frame `ProcessDragUpdate` advances a press from waiting, through the test for a
 * sideways drag, to following the finger. On release the strip goes to a neighbour or back to the
 * current page. The owning screen hears when a drag begins, when the strip moves and when it comes
 * to rest.
 */
#include "game/meta/main/MainScreenScrollHelper.h"

#include <cmath>

#include "game/app/AppContent.h"
#include "game/meta/main/MainScreen.h"
#include "game/meta/main/MainScreenPage.h"
#include "platform/async/FrameLoop.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/HitTest.h"

namespace tallowby::game {
namespace {

constexpr float SCROLL_SECONDS = 0.25f;
/// Divides the finger's travel past either end of the strip.
constexpr float RUBBER_BAND = 3.5f;
/// The share of the way to the finger that the strip covers in one frame.
constexpr float FOLLOW_SHARE = 0.25f;
constexpr float FOLLOW_TOLERANCE = 0.01f;
/// How quickly the measured speed follows the true one, per second.
constexpr float VELOCITY_RESPONSE = 10;

float CanvasX(Vec2 screenPoint) {
    const AppContent& app = AppContent::Instance();
    return ScreenToLocal(*app.cameras.ui, screenPoint, *app.uiMainContent).x;
}

} // namespace

void MainScreenScrollHelper::Load(Ref<Node> pageStrip) {
    _pageStrip = std::move(pageStrip);
    // The helper outlasts a visit, so a lock left over from the last one is cleared.
    isLocked = false;
}

void MainScreenScrollHelper::BeginWork() {
    _dragState = DragStateType::WaitingForPointerDown;
    _everyFrame = FrameLoop::Instance().On(Phase::Tasks).Subscribe([this] { ProcessDragUpdate(); });
}

void MainScreenScrollHelper::ScrollPageStripToPage(const MainScreenPage& targetPage, bool instant) {
    _scrollTween.Kill();
    // Also abandons a drag in progress, which would otherwise pull the strip away from its target.
    _dragState = DragStateType::WaitingForPointerDown;
    if (instant) {
        _pageStrip->SetAnchoredPosition({targetPage.NormalScrollX(), 0});
        _owner.OnPageStripScrollComplete();
        return;
    }
    _scrollTween = tween::AnchoredX(_pageStrip, targetPage.NormalScrollX(), SCROLL_SECONDS)
                       .OnUpdate([this] { _owner.OnPageStripScrollUpdate(); })
                       .OnComplete([this] { _owner.OnPageStripScrollComplete(); });
}

void MainScreenScrollHelper::ProcessDragUpdate() {
    using enum DragStateType;
    const Input& input = Input::Instance();
    // A lock counts as lifting the finger: a drag under way is released and the strip settles on a
    // page.
    const bool isHeld = input.IsPointerHeld() && !isLocked;

    if (_dragState == WaitingForPointerDown && input.PointerWentDown() && !isLocked) {
        _dragState = WaitingForStartDrag;
        _pointerDownPosition = input.PointerPosition();
        _dragVelX = 0;
        _prevFrameScrollX = ScrollX();
    }
    // Separate tests rather than a switch let one frame pass through several states, so the strip
    // follows in the same frame in which the drag is recognised.
    if (_dragState == WaitingForStartDrag) {
        if (isHeld)
            TryStartDrag();
        else
            _dragState = WaitingForPointerDown;
    }
    if (_dragState == Dragging) {
        if (isHeld)
            Follow();
        else
            Release();
    }
}

void MainScreenScrollHelper::TryStartDrag() {
    const Vec2 travel = glm::abs(Input::Instance().PointerPosition() - _pointerDownPosition);
    // Vertical travel is tested first, so a diagonal move past both thresholds is not a drag, and
    // the finger must be pressed anew.
    if (travel.y >= Input::DRAG_THRESHOLD) {
        _dragState = DragStateType::WaitingForPointerDown;
    } else if (travel.x >= Input::DRAG_THRESHOLD) {
        _dragState = DragStateType::Dragging;
        _scrollTween.Kill();
        _owner.OnPageStripDragBegin();
    }
}

void MainScreenScrollHelper::Follow() {
    const MainScreenPage& page = *_owner.CurrentPage();
    float travel = CanvasX(Input::Instance().PointerPosition()) - CanvasX(_pointerDownPosition);
    // Held to one page width either way, so one drag reaches no further than a neighbour.
    travel = std::clamp(travel, -_owner._baseWidth, _owner._baseWidth);
    if (travel > 0 ? page.isFirstPage : page.isLastPage)
        travel /= RUBBER_BAND;

    if (const float target = page.NormalScrollX() + travel; std::abs(ScrollX() - target) > FOLLOW_TOLERANCE) {
        // From 100 units away the strip covers 25, then 18.75, then about 14 in successive frames,
        // easing towards the finger.
        _pageStrip->SetAnchoredPosition({Lerp(ScrollX(), target, FOLLOW_SHARE), 0});
        _owner.OnPageStripScrollUpdate();
    }
    if (const float seconds = Time::UnscaledDelta(); seconds > 0) {
        const float velocity = (ScrollX() - _prevFrameScrollX) / seconds;
        // At 60 frames per second a new reading weighs about a sixth; the cap keeps a frame longer
        // than 0.1 seconds from overshooting it.
        _dragVelX = Lerp(_dragVelX, velocity, std::min(1.0f, VELOCITY_RESPONSE * seconds));
        _prevFrameScrollX = ScrollX();
    }
}

void MainScreenScrollHelper::Release() {
    const MainScreenPage& page = *_owner.CurrentPage();
    const float offset = ScrollX() - page.NormalScrollX();
    const float halfPitch = _owner.Pitch() / 2;

    // A positive offset means the strip moved right, towards the previous page. With a pitch of
    // 1100, 550 units are enough, and a fast flick switches from any offset.
    if ((offset >= halfPitch || _dragVelX > SWIPE_SWITCH_VEL) && !page.isFirstPage)
        _owner.SwitchPage(*_owner._pages.at(page.index - 1));
    else if ((offset <= -halfPitch || _dragVelX < -SWIPE_SWITCH_VEL) && !page.isLastPage)
        _owner.SwitchPage(*_owner._pages.at(page.index + 1));
    else
        ScrollPageStripToPage(page, false);
}

} // namespace tallowby::game
