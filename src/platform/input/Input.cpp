#include "platform/input/Input.h"

#include "platform/async/FrameLoop.h"

namespace tallowby::platform {

Input::Input(FrameLoop& loop) : _poll(loop.On(Phase::Poll).Subscribe([this] { BeginFrame(); })) {}

bool Input::KeyWentDown(Key key) const {
    return std::ranges::any_of(_frame.keyboard, [key](const InputEvent& event) {
        return event.type == InputEvent::Type::KeyDown && event.key == key && !event.isRepeat;
    });
}

bool Input::AnyWentDown() const {
    return _frame.pressed || std::ranges::any_of(_frame.keyboard, [](const InputEvent& event) {
               return event.type == InputEvent::Type::KeyDown && !event.isRepeat;
           });
}

void Input::BeginFrame() {
    _frame = {};
    while (!_queue.empty() && !_frame.pressed && !_frame.released) {
        const bool hasMoved = _frame.delta != Vec2(0);
        if (_queue.front().type == InputEvent::Type::PointerUp && hasMoved)
            return;
        Apply(std::move(_queue.front()));
        _queue.pop_front();
    }
}

void Input::Apply(InputEvent event) {
    bool& held = _held[static_cast<size_t>(event.button)];
    switch (event.type) {
    case InputEvent::Type::PointerDown:
        held = true;
        _frame.pressed = event.button;
        break;
    case InputEvent::Type::PointerUp:
        // The press may have gone to another window.
        if (std::exchange(held, false))
            _frame.released = event.button;
        break;
    case InputEvent::Type::PointerMove: break;
    case InputEvent::Type::Wheel: _frame.wheel += event.wheel; return;
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::Text: _frame.keyboard.push_back(std::move(event)); return;
    }
    _frame.delta += event.position - _position;
    _position = event.position;
}

} // namespace tallowby::platform
