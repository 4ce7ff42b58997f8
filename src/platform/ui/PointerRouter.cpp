/*
 * Follows one press at a time, from the pointer going down to its release, and tells the
 * components concerned. In each input phase `Update` first ends a press that is over, then begins
 * a new one, continues the current one or, when there is none, routes the wheel. Presses go to the
 * nearest node with a running pointer handler, while drags and wheel turns are offered upwards
 * from the hit node until a drag handler accepts.
 */
#include "platform/ui/PointerRouter.h"

#include "platform/async/FrameLoop.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"

namespace tallowby::platform {
namespace {

constexpr double LONG_PRESS_SECONDS = 1;
/// A press that travels further is a swipe, even when its widget slides along under it.
constexpr float CLICK_TRAVEL = 5 * Input::DRAG_THRESHOLD;

/// A copy, since a handler may add or remove components.
template <class Handler>
std::vector<Ref<Handler>> HandlersOn(const Ref<Node>& node) {
    std::vector<Ref<Handler>> handlers;
    if (node)
        for (const auto& component : node->Components())
            if (auto* handler = dynamic_cast<Handler*>(component.get()); handler && component->IsRunning())
                handlers.emplace_back(handler, component->GetLifetime());
    return handlers;
}

// The search starts with the node itself, and gives null when nothing up to the root handles
// presses.
Ref<Node> NearestPressable(Ref<Node> node) {
    while (node && HandlersOn<PointerHandler>(node).empty())
        node = node->Parent();
    return node;
}

void Send(const Ref<Node>& node, void (PointerHandler::*notice)(const PointerEvent&), const PointerEvent& event) {
    for (const auto& handler : HandlersOn<PointerHandler>(node))
        Guarded([&] { (*handler.*notice)(event); });
}

/// Handlers that were switched off during the press are told too, or they would come back looking pressed.
void SendRelease(const Ref<Node>& node, const PointerEvent& event) {
    if (!node)
        return;
    for (const auto components = node->Components(); const auto& component : components)
        if (auto* handler = dynamic_cast<PointerHandler*>(component.get()))
            Guarded([&] { handler->OnPointerUp(event); });
}

/// Asks the drag handlers from `node` upwards, and returns the first to accept.
template <class Accepts>
Ref<DragHandler> OfferUpwards(Ref<Node> node, Accepts accepts) {
    for (; node; node = node->Parent()) {
        for (const auto& handler : HandlersOn<DragHandler>(node)) {
            bool accepted = false;
            Guarded([&] { accepted = accepts(*handler); });
            if (accepted)
                return handler;
        }
    }
    return nullptr;
}

// The handler may be switched off in the middle of its drag. It is not a component by type, so its
// state is reached through a cast, and null counts as not running.
bool IsRunning(const Ref<DragHandler>& handler) {
    const auto component = handler.As<Component>();
    return component && component->IsRunning();
}

float Travel(const PointerEvent& event) {
    return glm::distance(event.position, event.pressPosition);
}

bool IsTapOn(const Ref<Node>& node, const PointerEvent& release) {
    if (!node || Travel(release) >= CLICK_TRAVEL)
        return false;
    // Compares the pressable nodes and not the hits themselves, so a release over another child of
    // the same button still counts.
    const Ref<Node> under = NearestPressable(HitTest(release.position).node);
    if (under == node)
        return true;
    // A button that shrinks while it is held may have slipped from under a still pointer.
    return Travel(release) < Input::DRAG_THRESHOLD && Canvas::CameraOf(*node) &&
           NearestPressable(HitTest(ScreenCenterOf(*node)).node) == node;
}

} // namespace

// `_update` is declared last, so it is created after the state that `Update` uses and destroyed
// before it.
PointerRouter::PointerRouter(FrameLoop& loop, const Input& input)
    : _input(input), _update(loop.On(Phase::Input).Subscribe([this] { Update(); })) {}

bool PointerRouter::IsPointerOverUi() const {
    return _heldOnUi || HitTest(_input.PointerPosition());
}

void PointerRouter::Update() {
    _heldOnUi = _heldOnUi && _input.IsPointerHeld();
    // The pointer can go up and down again between two frames, so a new press also ends the old
    // one. `_press` is emptied before the handlers run, and the old node hears of its release
    // before the next is pressed.
    if (_press && (!_input.IsPointerHeld() || _input.PointerWentDown()))
        EndPress(*std::exchange(_press, std::nullopt));
    if (_input.PointerWentDown())
        BeginPress();
    else if (_press)
        ContinuePress(*_press);
    else if (_input.Wheel() != 0)
        RouteWheel();
}

void PointerRouter::BeginPress() {
    const Vec2 position = _input.PointerPosition();
    const Hit hit = HitTest(position);
    // Set before the filter is asked, so a press that the filter drops still counts as being on
    // the interface.
    _heldOnUi = static_cast<bool>(hit);
    if (!hit || (pressFilter && !pressFilter(*hit.node)))
        return;
    _press = Press{.hit = hit.node,
                   .pressed = NearestPressable(hit.node),
                   .event = {.position = position, .pressPosition = position, .camera = hit.camera},
                   .startTime = Time::UnscaledNow()};
    // Refusing every time carries the grab to all running drag handlers from the hit node up to
    // the root.
    OfferUpwards(hit.node, [](DragHandler& handler) {
        handler.OnGrab();
        return false;
    });
    Send(_press->pressed, &PointerHandler::OnPointerDown, _press->event);
}

void PointerRouter::ContinuePress(Press& press) {
    PointerEvent& event = press.event;
    // Until a drag is offered, the movement is counted from the press, so the first drag event
    // includes what it took to pass the threshold. Moving 4 pixels and then 8 more before passing
    // it gives a first delta of 12, and later ones cover one frame each.
    event.delta = _input.PointerPosition() - (press.dragOffered ? event.position : event.pressPosition);
    event.position = _input.PointerPosition();
    if (!press.dragOffered && Travel(event) >= Input::DRAG_THRESHOLD)
        OfferDrag(press);

    if (press.dragged) {
        // A frame without movement sends nothing, and a handler that has been switched off is
        // passed over without ending the drag.
        if (event.delta != Vec2(0) && IsRunning(press.dragged))
            Guarded([&] { press.dragged->OnDrag(event); });
    } else if (!press.longPressSent && Time::UnscaledNow() - press.startTime >= LONG_PRESS_SECONDS) {
        press.longPressSent = true;
        Send(press.pressed, &PointerHandler::OnLongPress, event);
    }
}

void PointerRouter::OfferDrag(Press& press) {
    // A press is offered as a drag only once. If all refuse, it can still become a long press or a
    // click.
    press.dragOffered = true;
    press.dragged = OfferUpwards(press.hit, [&](DragHandler& handler) { return handler.OnBeginDrag(press.event); });
    // When another node takes the drag, the pressed one is released now and forgotten, so it gets
    // no click, long press or second release. If the drag stays on the pressed node, its release
    // waits for the end of the press.
    if (press.dragged && Ref<Node>(press.dragged.As<Component>()->GetNode()) != press.pressed)
        SendRelease(std::exchange(press.pressed, nullptr), press.event);
}

void PointerRouter::EndPress(Press press) {
    press.event.position = _input.PointerPosition();
    // Decided before the release is sent, because a handler may move or hide nodes and change what
    // the hit test finds. A press that ends without the pointer going up in this frame is not a
    // click.
    const bool isClick = _input.PointerWentUp() && !press.dragged && IsTapOn(press.pressed, press.event);
    SendRelease(press.pressed, press.event);
    if (isClick)
        Send(press.pressed, &PointerHandler::OnClick, press.event);
    else if (press.dragged)
        Guarded([&] { press.dragged->OnEndDrag(press.event); });
}

void PointerRouter::RouteWheel() {
    if (const Hit hit = HitTest(_input.PointerPosition()); hit && (!pressFilter || pressFilter(*hit.node)))
        OfferUpwards(hit.node, [&](DragHandler& handler) { return handler.OnWheel(_input.Wheel()); });
}

} // namespace tallowby::platform
