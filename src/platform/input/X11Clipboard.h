#pragma once

#include <string>

namespace tallowby::platform {

/// The clipboard's text, for a paste; reading it leaves the clipboard as it was. Text longer than a mebibyte, and a
/// clipboard whose owner does not send all of it within a second, paste nothing; such an owner is not waited for again
/// until it has sent something or the clipboard has changed hands, so that pastes in a row do not stop the game a
/// second each.
///
/// On an X display the game asks the owner itself: SDL, given a large text, which comes in pieces, gives up after a
/// second and then empties the clipboard to spare itself the wait next time. Elsewhere SDL reads it.
std::string ClipboardTextToPaste();

} // namespace tallowby::platform
