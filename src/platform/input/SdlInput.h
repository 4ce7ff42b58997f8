#pragma once

#include <functional>
#include <optional>

#include "platform/input/InputEvent.h"

union SDL_Event;

namespace tallowby::platform {

/// What a window event means as input, if anything. `toScreen` takes a point of the window to screen pixels.
/// The first finger arrives as the mouse, Escape is the back key, and Ctrl+V types the clipboard's text.
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, const std::function<Vec2(Vec2)>& toScreen);

} // namespace tallowby::platform
