#include "platform/input/X11Keys.h"

#include <array>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace tallowby::platform {
namespace {

/// The modifier bits that the keys of Alt and Super set in this keyboard map; a map may put them anywhere from Mod1
/// to Mod5, and AltGr on one of them too.
unsigned ShortcutModifiers(Display* display) {
    constexpr std::array KEYS{XK_Alt_L, XK_Alt_R, XK_Meta_L, XK_Meta_R, XK_Super_L, XK_Super_R, XK_Hyper_L, XK_Hyper_R};
    unsigned modifiers = ControlMask;
    for (const KeySym key : KEYS)
        modifiers |= XkbKeysymToModifiers(display, key);
    return modifiers;
}

} // namespace

std::optional<bool> X11KeyPressIsShortcut(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& happened = event.syswm.msg->msg.x11.event;
    if (happened.type != KeyPress)
        return std::nullopt;
    const XKeyEvent& press = happened.xkey;
    // The input method gives what it composed, after a dead key or a compose key, as a press with no key of its own,
    // which carries the modifiers held as the last key of the sequence went down.
    constexpr unsigned COMPOSED = 0;
    if (press.keycode == COMPOSED)
        return (press.state & ShortcutModifiers(press.display)) != 0;
    // A modifier that chose the character (Shift, or the level or group that AltGr picks) is consumed by the lookup.
    unsigned consumed = 0;
    KeySym typed = NoSymbol;
    if (!XkbLookupKeySym(press.display, press.keycode, press.state, &consumed, &typed))
        return std::nullopt;
    return (press.state & ~consumed & ShortcutModifiers(press.display)) != 0;
}

} // namespace tallowby::platform
