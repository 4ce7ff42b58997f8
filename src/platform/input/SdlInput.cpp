#include "platform/input/SdlInput.h"

#include <memory>

#include <SDL.h>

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

InputEvent TranslateKey(const SDL_KeyboardEvent& event) {
    // Layouts without Latin letters paste with the key in the place of V.
    const bool isV =
        event.keysym.sym == SDLK_v || (event.keysym.sym > SDLK_DELETE && event.keysym.scancode == SDL_SCANCODE_V);
    if (isV && (event.keysym.mod & KMOD_CTRL)) {
        const std::unique_ptr<char, decltype(&SDL_free)> clipboard(SDL_GetClipboardText(), &SDL_free);
        return {.type = Type::Text, .text = clipboard ? clipboard.get() : ""};
    }
    return {.type = Type::KeyDown, .key = ToKey(event.keysym.sym), .isRepeat = event.repeat != 0};
}

} // namespace

std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, const std::function<Vec2(Vec2)>& toScreen) {
    switch (event.type) {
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
    case SDL_KEYDOWN: return TranslateKey(event.key);
    case SDL_TEXTINPUT: return InputEvent{.type = Type::Text, .text = event.text.text};
    default: return std::nullopt;
    }
}

} // namespace tallowby::platform
