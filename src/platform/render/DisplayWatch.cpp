#include "platform/render/DisplayWatch.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace tallowby::platform {
namespace {

enum class Kind { ConnectionBroken, Error, WindowDestroyed };

/// The first sign of a lost display, as it was found. The handlers run inside an Xlib call, which SDL or the GL driver
/// may have made, so they only note what they were given; the text is made later, from the frame loop.
struct Sign {
    Kind kind = Kind::ConnectionBroken;
    Display* display = nullptr;
    XErrorEvent error{};
};

Sign sign;
std::atomic<bool> signNoted = false;
Display* watchedDisplay = nullptr;
/// The connection of the window's, which stays after the watch has stopped. Any other of the game's connections to the
/// server looks after its own errors and its own loss.
Display* windowDisplay = nullptr;
Window watchedWindow = 0;
std::atomic<bool> outlivingLoss = false;

/// An error about a resource of another client, such as the window of a program that a drag came from and that has
/// since closed: the display and our window are still there. The last one waits here to be logged.
std::atomic<bool> foreignErrorNoted = false;
XErrorEvent foreignError{};
/// Beyond these, a client that makes us send to its windows as they go cannot fill the log.
int foreignErrorsLeftToLog = 20;

void Note(const Sign& found) {
    if (signNoted.load(std::memory_order_acquire))
        return;
    sign = found;
    signNoted.store(true, std::memory_order_release);
}

/// Such as "X_ShmPutImage (130.3)", or "XInputExtension request 55 (131.55)" where Xlib has no name for it. Naming an
/// extension takes a question to the server, which an error handler may not ask: without it, "request 130.3".
std::string RequestName(Display* display, const XErrorEvent& error, bool mayAsk) {
    const int major = error.request_code;
    std::string number = fmt::to_string(major);
    std::string key = number;
    std::string extension;
    // Extensions' requests come after the core's, and are named after their extension and minor code.
    constexpr int FIRST_EXTENSION_REQUEST = 128;
    if (major >= FIRST_EXTENSION_REQUEST && mayAsk) {
        number = fmt::format("{}.{}", major, error.minor_code);
        int count = 0;
        char** names = XListExtensions(display, &count);
        for (int i = 0; i < count && extension.empty(); ++i) {
            int opcode = 0;
            int firstEvent = 0;
            int firstError = 0;
            if (XQueryExtension(display, names[i], &opcode, &firstEvent, &firstError) && opcode == major)
                extension = names[i];
        }
        if (names)
            XFreeExtensionList(names);
        key = extension.empty() ? "" : fmt::format("{}.{}", extension, error.minor_code);
    }
    std::array<char, 256> name{};
    if (!key.empty())
        XGetErrorDatabaseText(display, "XRequest", key.c_str(), "", name.data(), name.size());
    if (name[0])
        return fmt::format("{} ({})", name.data(), number);
    if (!extension.empty())
        return fmt::format("{} request {} ({})", extension, error.minor_code, number);
    return fmt::format("request {}", number);
}

std::string ErrorText(Display* display, const XErrorEvent& error, bool mayAsk) {
    std::array<char, 256> text{};
    XGetErrorText(display, error.error_code, text.data(), text.size());
    return fmt::format("X error {} on {} for resource {:#x}", text.data(), RequestName(display, error, mayAsk),
                       error.resourceid);
}

/// Ends the process on the spot with a line on standard error, as Xlib's own handlers do. So ends a loss where nothing
/// is left to save, or nothing yet (SDL waits without end for answers from a display that has gone, as it closes the
/// window, say), and an error that the caller would go on from with an answer it never got.
[[noreturn]] void EndAtOnce(const std::string& what) {
    std::fprintf(stderr, "warning: %s. The game quits\n", what.c_str());
    std::fflush(nullptr);
    _exit(EXIT_FAILURE);
}

[[noreturn]] void EndAtOnceForLoss(const std::string& why) {
    EndAtOnce("The display went away: " + why);
}

std::string BrokenConnectionText(Display* display) {
    return fmt::format("the connection to the X server {} was closed", DisplayString(display));
}

/// Xlib's own handler prints a line and ends the process.
int NoteBrokenConnection(Display* display) {
    if (display != windowDisplay)
        return 0;
    if (!outlivingLoss.load())
        EndAtOnceForLoss(BrokenConnectionText(display));
    Note({.kind = Kind::ConnectionBroken, .display = display});
    return 0;
}

/// Returning here has Xlib mark the display dead: calls on it return at once from then on.
void OutliveBrokenConnection(Display* display, void* /*data*/) {
    if (!outlivingLoss.load())
        EndAtOnceForLoss(BrokenConnectionText(display));
}

/// Whether the resource was made by this client, as every window, drawable and context of the game's is.
bool IsOurs(Display* display, XID resource) {
    return (resource & ~display->resource_mask) == display->resource_base;
}

/// Whether the error names a resource that another client made. Other errors carry a value where they name none.
bool IsAboutAnotherClient(Display* display, const XErrorEvent& error) {
    switch (error.error_code) {
    case BadWindow:
    case BadPixmap:
    case BadCursor:
    case BadFont:
    case BadDrawable:
    case BadColor:
    case BadGC: return !IsOurs(display, error.resourceid);
    default: return false;
    }
}

/// Xlib's own handler prints the error and ends the process. One about the game's own resources, which another client
/// has destroyed, still does so, after the save where there is one to make; one about another client's is only logged.
/// Any other, such as a bad atom in a message that another client sent, still ends the process at once: SDL goes on
/// from such a call with an answer it never got, and would crash.
int NoteError(Display* display, XErrorEvent* error) {
    if (display != windowDisplay)
        return 0;
    if (IsAboutAnotherClient(display, *error)) {
        if (!foreignErrorNoted.load()) {
            foreignError = *error;
            foreignErrorNoted.store(true);
        }
        return 0;
    }
    if (!IsOurs(display, error->resourceid))
        EndAtOnce(ErrorText(display, *error, false));
    if (!outlivingLoss.load())
        EndAtOnceForLoss(ErrorText(display, *error, false));
    Note({.kind = Kind::Error, .display = display, .error = *error});
    return 0;
}

} // namespace

void WatchDisplay(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    watchedDisplay = info.info.x11.display;
    windowDisplay = watchedDisplay;
    watchedWindow = info.info.x11.window;
    XSetIOErrorHandler(NoteBrokenConnection);
    XSetIOErrorExitHandler(watchedDisplay, OutliveBrokenConnection, nullptr);
    XSetErrorHandler(NoteError);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void UnwatchDisplay() {
    watchedDisplay = nullptr;
    watchedWindow = 0;
}

void OutliveDisplayLoss(bool outlive) {
    outlivingLoss.store(outlive);
}

void WatchWindowEvent(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& happened = event.syswm.msg->msg.x11.event;
    if (happened.type == DestroyNotify && happened.xdestroywindow.window == watchedWindow)
        Note({.kind = Kind::WindowDestroyed, .display = watchedDisplay});
}

bool DisplayStillThere() {
    if (!watchedDisplay || signNoted.load(std::memory_order_acquire))
        return !signNoted.load(std::memory_order_acquire);
    // A broken connection or an error shows as it is read.
    XEventsQueued(watchedDisplay, QueuedAfterReading);
    XEvent destroyed;
    if (XCheckTypedWindowEvent(watchedDisplay, watchedWindow, DestroyNotify, &destroyed) &&
        destroyed.xdestroywindow.window == watchedWindow)
        Note({.kind = Kind::WindowDestroyed, .display = watchedDisplay});
    return !signNoted.load(std::memory_order_acquire);
}

void LogForeignErrors() {
    if (!foreignErrorNoted.load())
        return;
    const XErrorEvent error = foreignError;
    foreignErrorNoted.store(false);
    if (foreignErrorsLeftToLog <= 0 || !watchedDisplay)
        return;
    Log::Warning("{}, which is another program's; the game goes on{}", ErrorText(error.display, error, true),
                 --foreignErrorsLeftToLog == 0 ? " (no more such errors are logged)" : "");
}

std::optional<std::string> DisplayLoss() {
    static std::optional<std::string> text;
    if (text || !signNoted.load(std::memory_order_acquire))
        return text;
    switch (sign.kind) {
    case Kind::ConnectionBroken: text = BrokenConnectionText(sign.display); break;
    case Kind::WindowDestroyed: text = "another client destroyed the window"; break;
    case Kind::Error: text = ErrorText(sign.display, sign.error, true); break;
    }
    return text;
}

} // namespace tallowby::platform

/// Stands before Xlib's own for the whole process, which exports it for the GL driver that it loads later. Xlib fills
/// in the answer only when the server gives one, and Mesa's software GL through GLX asks for the window's size as each
/// frame's drawing begins without looking whether it came: with the window destroyed or the connection gone, it would
/// draw at a size made of whatever its stack held, and crash in its drawing threads. Given an empty size, it draws
/// nothing.
extern "C" Status XGetGeometry(Display* display, Drawable drawable, Window* root, int* x, int* y, unsigned int* width,
                               unsigned int* height, unsigned int* border, unsigned int* depth) {
    using Query = decltype(&XGetGeometry);
    static const auto xlibs = reinterpret_cast<Query>(dlsym(RTLD_NEXT, "XGetGeometry"));
    *root = 0;
    *x = *y = 0;
    *width = *height = *border = *depth = 0;
    return xlibs ? xlibs(display, drawable, root, x, y, width, height, border, depth) : 0;
}
