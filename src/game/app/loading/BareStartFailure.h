#pragma once

#include <string>

namespace tallowby::game {

/// When the start fails before the loading screen is up, the shipped pictures and texts that the failure window is
/// made of may be what is broken. This says the same on a plain screen drawn from a font alone: that the game cannot
/// start, the `reason`, and a Quit button. It runs the engine's frames until the player quits or closes the window.
/// False, at once, when there is no window or no font to draw with.
bool RunBareStartFailure(const std::string& reason);

} // namespace tallowby::game
