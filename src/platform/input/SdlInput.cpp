#include "platform/input/SdlInput.h"

#include <string>
#include <string_view>
#include <utility>

#include <SDL.h>

#include "platform/input/X11Clipboard.h"
#include "platform/input/X11Keys.h"
#include "platform/text/Utf8.h"

namespace tallowby::platform {
namespace {

using Type = InputEvent::Type;

Key ToKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return Key::Other;
    }
}

std::optional<PointerButton> ToButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return PointerButton::Primary;
    case SDL_BUTTON_RIGHT: return PointerButton::Secondary;
    case SDL_BUTTON_MIDDLE: return PointerButton::Middle;
    default: return std::nullopt;
    }
}

bool IsPaste(const SDL_Keysym& key) {
    // Layouts without Latin letters paste with the key in the place of V.
    const bool isV = key.sym == SDLK_v || (key.sym > SDLK_DELETE && key.scancode == SDL_SCANCODE_V);
    return isV && (key.mod & KMOD_CTRL);
}

/// A Latin or Cyrillic letter as its small letter, which is how SDL names a letter key; any other character as it is.
char32_t SmallLetter(char32_t character) {
    if ((character >= U'A' && character <= U'Z') || (character >= 0x410 && character <= 0x42F))
        return character + 0x20;
    if (character >= 0x400 && character <= 0x40F)
        return character + 0x50;
    return character;
}

/// Whether `text` is the character that the key gives with no level chosen, in either case.
bool IsKeysOwnCharacter(std::string_view text, SDL_Keycode key) {
    const std::u32string typed = DecodeUtf8(text);
    return typed.size() == 1 && (key & SDLK_SCANCODE_MASK) == 0 &&
           SmallLetter(typed.front()) == SmallLetter(static_cast<char32_t>(key));
}

} // namespace

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& event, const std::function<Vec2(Vec2)>& toScreen) {
    // A key's text comes right after its press, and the X server's word on the press right before it.
    const TextOfPress textOfPress = std::exchange(_textOfPress, TextOfPress::Typed);
    if (event.type != SDL_KEYDOWN && event.type != SDL_TEXTINPUT)
        _shortcutPressedInWindowSystem.reset();

    switch (event.type) {
    case SDL_SYSWMEVENT:
        _shortcutPressedInWindowSystem = X11KeyPressIsShortcut(event);
        // Text composed by the input method comes with no key press of SDL's before it.
        if (_shortcutPressedInWindowSystem)
            _textOfPress = *_shortcutPressedInWindowSystem ? TextOfPress::Shortcut : TextOfPress::Typed;
        return std::nullopt;
    case SDL_MOUSEMOTION:
        return InputEvent{.type = Type::PointerMove, .position = toScreen({event.motion.x, event.motion.y})};
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const auto button = ToButton(event.button.button))
            return InputEvent{.type = event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp,
                              .position = toScreen({event.button.x, event.button.y}),
                              .button = *button};
        return std::nullopt;
    case SDL_MOUSEWHEEL: return InputEvent{.type = Type::Wheel, .wheel = event.wheel.preciseY};
    case SDL_KEYDOWN: return TranslateKey(event);
    case SDL_TEXTINPUT:
        if (textOfPress == TextOfPress::Shortcut ||
            (textOfPress == TextOfPress::ShortcutUnlessChosen && IsKeysOwnCharacter(event.text.text, _pressedKey)))
            return std::nullopt;
        return InputEvent{.type = Type::Text, .text = event.text.text};
    default: return std::nullopt;
    }
}

std::optional<InputEvent> SdlInput::TranslateKey(const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    _pressedKey = key.sym;
    if (const auto shortcut = std::exchange(_shortcutPressedInWindowSystem, std::nullopt))
        _textOfPress = *shortcut ? TextOfPress::Shortcut : TextOfPress::Typed;
    else if (key.mod & (KMOD_CTRL | KMOD_LALT | KMOD_GUI))
        _textOfPress = TextOfPress::Shortcut;
    // Elsewhere than on X, SDL reports AltGr as Right Alt, on whichever key the layout puts it. Alt leaves the
    // character as the key's own; AltGr is held to choose another.
    else if (key.mod & KMOD_RALT)
        _textOfPress = TextOfPress::ShortcutUnlessChosen;
    if (IsPaste(key))
        return InputEvent{.type = Type::Text, .text = ClipboardTextToPaste()};
    return InputEvent{.type = Type::KeyDown, .key = ToKey(key.sym), .isRepeat = event.key.repeat != 0};
}

} // namespace tallowby::platform
