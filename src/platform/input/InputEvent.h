#pragma once

#include <string>

#include "platform/core/Math.h"

namespace tallowby::platform {

/// The keys that mean something to the game or to a text field. Every other key is `Other`.
enum class Key { Other, Back, Enter, Backspace, Delete, Left, Right, Home, End };

/// A finger counts as the primary button.
enum class PointerButton { Primary, Secondary, Middle };

/// One thing that the player did.
struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, Wheel, KeyDown, Text };

    Type type = Type::PointerMove;
    /// Of the three pointer events: screen pixels from the bottom left corner.
    Vec2 position{0};
    PointerButton button = PointerButton::Primary;
    /// Notches that the wheel turned, positive away from the player.
    float wheel = 0;
    Key key = Key::Other;
    /// The key is being held and this is one of its automatic repeats.
    bool isRepeat = false;
    /// Typed or pasted characters, in UTF-8.
    std::string text;
};

} // namespace tallowby::platform
