#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace tallowby::platform {

/// Has the loss of the X display that `window` shows on taken note of, where Xlib would end the process on the spot:
/// the server gone, the connection closed by it, or an X error, such as a request on a window that another client has
/// destroyed. The frame loop then asks `DisplayLoss` and ends the game in good order. Call it once the window and its
/// GL context are made, since SDL puts back the error handler that it found around its own set-up. Does nothing for a
/// window of another video driver.
void WatchDisplay(SDL_Window* window);

/// Why the display can no longer be used, once that has happened; it stays so for the rest of the process. Calls on
/// the display after that return at once, or fail with errors that are only noted.
std::optional<std::string> DisplayLoss();

} // namespace tallowby::platform
