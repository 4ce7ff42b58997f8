#pragma once

#include <optional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace tallowby::platform {

/// Has the loss of the X display that `window` shows on taken note of, where Xlib would end the process on the spot:
/// the server gone, the connection closed by it, an X error on the game's own resources, or the window destroyed by
/// another client. The frame loop then asks `DisplayLoss` and ends the game in good order. Call it once the window and
/// its GL context are made, since SDL puts back the error handler that it found around its own set-up. Does nothing
/// for a window of another video driver.
void WatchDisplay(SDL_Window* window);

/// Stops watching, as the window is closed while the display is still there.
void UnwatchDisplay();

/// While set, as the frame loop runs, a loss is only noted, so that the game can save before it quits. Otherwise, as
/// the window is made or closed, it ends the process at once with a line that says so, since SDL would then wait for
/// ever for answers from the display.
void OutliveDisplayLoss(bool outlive);

/// Logs what errors about other programs' resources have come since the last call, which change nothing for the game.
void LogForeignErrors();

/// Takes note of the window's destruction, which SDL passes on as a system event and otherwise lets by.
void WatchWindowEvent(const SDL_Event& event);

/// Reads what the X server has sent since the events were last taken, without waiting for it, and answers whether the
/// display is still there. Asked just before the window is drawn on, so that a frame is not drawn for a display that
/// is gone: Mesa's software GL asks the server for the size of the window as the drawing begins, and would draw at
/// whatever size it was left with when the answer is an error. A loss in the moment between the two leaves it the
/// empty size that this file's `XGetGeometry` gives on failure.
bool DisplayStillThere();

/// Why the display can no longer be used, once that has happened; it stays so for the rest of the process. Calls on
/// the display after that return at once, or fail with errors that are only noted.
std::optional<std::string> DisplayLoss();

} // namespace tallowby::platform
