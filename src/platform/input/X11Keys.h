#pragma once

#include <optional>

union SDL_Event;

namespace tallowby::platform {

/// For a window-system event that carries an X key press: whether Ctrl, Alt or Super was held and took no part in
/// choosing the key's character, as the X server's keyboard map has it. AltGr is no Alt there, whichever key holds
/// it. Nothing for any other event.
std::optional<bool> X11KeyPressIsShortcut(const SDL_Event& event);

} // namespace tallowby::platform
