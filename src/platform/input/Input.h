#pragma once

#include <array>
#include <deque>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"
#include "platform/input/InputEvent.h"

namespace tallowby::platform {

class FrameLoop;

/// The pointer and the keys as they stand in this frame. The window pushes the events in, or whoever plays in the
/// player's place.
///
/// A press and a release each get a frame of their own, and so does the movement between them. Code that polls
/// therefore sees every tap and every swipe, however quick the hand or slow the frame.
class Input : public Singleton<Input> {
public:
    /// How far a held pointer travels, in screen pixels, before it is dragging.
    static constexpr float DRAG_THRESHOLD = 10;

    explicit Input(FrameLoop& loop);

    /// Takes effect in the next frame, or as soon as the events ahead of it have.
    void Push(InputEvent event) { _queue.push_back(std::move(event)); }
    bool HasPendingEvents() const { return !_queue.empty(); }

    /// Screen pixels from the bottom left corner.
    Vec2 PointerPosition() const { return _position; }
    /// The movement of this frame.
    Vec2 PointerDelta() const { return _frame.delta; }
    float Wheel() const { return _frame.wheel; }

    bool IsPointerHeld(PointerButton button = PointerButton::Primary) const {
        return _held[static_cast<size_t>(button)];
    }
    bool PointerWentDown(PointerButton button = PointerButton::Primary) const { return _frame.pressed == button; }
    bool PointerWentUp(PointerButton button = PointerButton::Primary) const { return _frame.released == button; }

    /// Automatic repeats do not count.
    bool KeyWentDown(Key key) const;
    /// Any key or pointer button.
    bool AnyWentDown() const;

    /// Hands over this frame's keys and typed text, which nobody else then sees.
    std::vector<InputEvent> TakeKeyboardEvents() { return std::exchange(_frame.keyboard, {}); }

private:
    struct Frame {
        Vec2 delta{0};
        float wheel = 0;
        std::optional<PointerButton> pressed;
        std::optional<PointerButton> released;
        std::vector<InputEvent> keyboard;
    };

    void BeginFrame();
    void Apply(InputEvent event);

    std::deque<InputEvent> _queue;
    Vec2 _position{0};
    std::array<bool, 3> _held{};
    Frame _frame;
    Subscription _poll;
};

} // namespace tallowby::platform
