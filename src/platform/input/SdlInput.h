#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/input/InputEvent.h"

union SDL_Event;

namespace tallowby::platform {

/// What window events mean as input. The first finger arrives as the mouse, Escape is the back key, and Ctrl+V types
/// the clipboard's text.
///
/// A key pressed while Ctrl, Alt or Super is held is a shortcut: the window system may still hand on its letter as
/// text (any letter beside Alt or Super, and a non-Latin one beside Ctrl), and that text is dropped. AltGr and Shift
/// only choose which character a key types, so what they type stays.
class SdlInput {
public:
    /// `toScreen` takes a point of the window to screen pixels.
    std::optional<InputEvent> Translate(const SDL_Event& event, const std::function<Vec2(Vec2)>& toScreen);

private:
    std::optional<InputEvent> TranslateKey(const SDL_Event& event);

    /// What the X server said of the key press that SDL is about to pass on, when it says anything.
    std::optional<bool> _shortcutPressedInWindowSystem;
    enum class TextOfPress { Typed, Shortcut, ShortcutUnlessChosen };
    /// What the text that follows a key press is; it lasts until the next event.
    TextOfPress _textOfPress = TextOfPress::Typed;
    /// The key of the last press, by the character it gives with no level chosen.
    std::int32_t _pressedKey = 0;
};

} // namespace tallowby::platform
