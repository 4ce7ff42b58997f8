#include "platform/render/DisplayWatch.h"

#include <array>
#include <atomic>
#include <string>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <fmt/format.h>

namespace tallowby::platform {
namespace {

/// The first sign of a lost display, as the handlers found it. They run inside an Xlib call, which SDL or the GL driver
/// may have made, so they only note what they were given; the text is made later, from the frame loop.
struct Sign {
    Display* display = nullptr;
    /// Else an X error, `error`.
    bool connectionBroken = false;
    XErrorEvent error{};
};

Sign sign;
std::atomic<bool> signNoted = false;

void Note(const Sign& found) {
    if (signNoted.load(std::memory_order_acquire))
        return;
    sign = found;
    signNoted.store(true, std::memory_order_release);
}

/// Xlib's own handler prints a line and ends the process.
int NoteBrokenConnection(Display* display) {
    Note({.display = display, .connectionBroken = true});
    return 0;
}

/// Returning here has Xlib mark the display dead: calls on it return at once from then on.
void OutliveBrokenConnection(Display* /*display*/, void* /*data*/) {}

/// Xlib's own handler prints the error and ends the process.
int NoteError(Display* display, XErrorEvent* error) {
    Note({.display = display, .error = *error});
    return 0;
}

/// Such as "X_ShmPutImage (130.3)", or "request 130.3" where Xlib has no name for it.
std::string RequestName(Display* display, const XErrorEvent& error) {
    const int major = error.request_code;
    std::string number = fmt::to_string(major);
    std::string key = number;
    // Extensions' requests come after the core's, and are named after their extension and minor code.
    constexpr int FIRST_EXTENSION_REQUEST = 128;
    if (major >= FIRST_EXTENSION_REQUEST) {
        number = fmt::format("{}.{}", major, error.minor_code);
        key.clear();
        int count = 0;
        char** names = XListExtensions(display, &count);
        for (int i = 0; i < count && key.empty(); ++i) {
            int opcode = 0;
            int firstEvent = 0;
            int firstError = 0;
            if (XQueryExtension(display, names[i], &opcode, &firstEvent, &firstError) && opcode == major)
                key = fmt::format("{}.{}", names[i], error.minor_code);
        }
        if (names)
            XFreeExtensionList(names);
    }
    std::array<char, 256> name{};
    if (!key.empty())
        XGetErrorDatabaseText(display, "XRequest", key.c_str(), "", name.data(), name.size());
    return name[0] ? fmt::format("{} ({})", name.data(), number) : fmt::format("request {}", number);
}

} // namespace

void WatchDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    XSetIOErrorHandler(NoteBrokenConnection);
    XSetIOErrorExitHandler(info.info.x11.display, OutliveBrokenConnection, nullptr);
    XSetErrorHandler(NoteError);
}

std::optional<std::string> DisplayLoss() {
    static std::optional<std::string> text;
    if (text || !signNoted.load(std::memory_order_acquire))
        return text;
    if (sign.connectionBroken) {
        text = fmt::format("the connection to the X server {} was closed", DisplayString(sign.display));
    } else {
        std::array<char, 256> error{};
        XGetErrorText(sign.display, sign.error.error_code, error.data(), error.size());
        text = fmt::format("X error {} on {} for resource {:#x}", error.data(), RequestName(sign.display, sign.error),
                           sign.error.resourceid);
    }
    return text;
}

} // namespace tallowby::platform
