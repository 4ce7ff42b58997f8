#pragma once

#include <functional>
#include <optional>

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/PointerHandler.h"

namespace tallowby::platform {

class FrameLoop;
class Input;

/// Turns the primary pointer into presses, clicks and drags on the interface, once a frame.
class PointerRouter : public Singleton<PointerRouter> {
public:
    PointerRouter(FrameLoop& loop, const Input& input);

    /// Whether the pointer is on any piece of interface, or was when the press that it holds began.
    bool IsPointerOverUi() const;

    /// When set, a press is dropped unless this returns true for the node that it hits.
    std::function<bool(const Node& hit)> pressFilter;

private:
    struct Press {
        Ref<Node> hit;
        /// The node whose pointer handlers have been told of the press and not yet of its end.
        Ref<Node> pressed;
        Ref<DragHandler> dragged;
        PointerEvent event;
        double startTime = 0;
        bool dragOffered = false;
        bool longPressSent = false;
    };

    void Update();
    void BeginPress();
    void ContinuePress(Press& press);
    void OfferDrag(Press& press);
    void EndPress(Press press);
    void RouteWheel();

    const Input& _input;
    std::optional<Press> _press;
    bool _heldOnUi = false;
    Subscription _update;
};

} // namespace tallowby::platform
