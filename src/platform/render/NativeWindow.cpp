/*
 * Opens an SDL window with an OpenGL ES 3.0 context and converts between its coordinates and those
 * of the game's screen. The video system, the window and the context are members in that order, so
 * each is made after what it depends on and destroyed before it. A failure on the way throws with
 * SDL's own message, and what was already made is closed again. Once the display is lost, all
 * three are left alone.
 */
#include "platform/render/NativeWindow.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include "platform/render/Bitmap.h"
#include "platform/render/DisplayWatch.h"
#include "platform/render/Screen.h"

namespace tallowby::platform {
namespace {

constexpr float PORTRAIT_ASPECT = 9 / 19.5f;
/// Leaves room for the title bar.
constexpr float SHARE_OF_DISPLAY_HEIGHT = 0.92f;
constexpr int FALLBACK_DISPLAY_HEIGHT = 1080;
constexpr int SMALLEST_SIDE = 160;

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

glm::ivec2 SizeForDisplay() {
    // The fallback height stays in place if SDL cannot tell the bounds. It gives 1080 * 0.92 =
    // 993.6 and a width of 458.6, cut to 458 by 993.
    SDL_Rect display{.h = FALLBACK_DISPLAY_HEIGHT};
    SDL_GetDisplayUsableBounds(0, &display);
    const float height = static_cast<float>(display.h) * SHARE_OF_DISPLAY_HEIGHT;
    return {height * PORTRAIT_ASPECT, height};
}

SDL_Window* OpenWindow(const std::string& title, glm::ivec2 size, bool visible) {
    // SDL picks the pixel format while it creates the window, so the attributes have to be set
    // before that, and after the video system has started.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
        SDL_GL_SetAttribute(bits, 8);

    const Uint32 flags = visible ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          SDL_WINDOW_OPENGL | flags);
    if (!window)
        Fail("Cannot open a window");
    return window;
}

/// Unloading Mesa's driver orphans what its globals hold, which leak checkers then blame on the game.
void KeepDriverLoaded() {
    std::vector<std::string> drivers;
    // The names are only gathered here and the libraries opened afterwards, so that the list of
    // loaded libraries is not touched while it is being walked. Returning 0 continues the walk.
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* found) {
            const std::string_view file = library->dlpi_name;
            if (file.ends_with("_dri.so") || file.find("_mesa.so") != std::string_view::npos)
                static_cast<std::vector<std::string>*>(found)->emplace_back(file);
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD finds a library only if it is already in memory, and RTLD_NODELETE then pins it.
    // This is why the call has to follow the creation of the context.
    for (const std::string& driver : drivers)
        dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace

Rect Letterbox(Vec2 screen, Vec2 window) {
    // The smaller ratio makes both sides fit. A screen of 1000 by 2000 in a window of 801 by 1000
    // shrinks to 500 by 1000, with its corner at (150, 0).
    const Vec2 size = glm::round(screen * std::min(window.x / screen.x, window.y / screen.y));
    const Vec2 corner = glm::floor((window - size) * 0.5f);
    return {corner, corner + size};
}

NativeWindow::Video::Video(bool visible) {
    // The hints come before the start of the video system, which reads the choice of driver.
    // Without this one, SDL would catch SIGINT and SIGTERM and turn them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The click that brings the window to the front also reaches the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Left to itself, SDL would let a game without a display run unseen. The environment's SDL_VIDEODRIVER still wins.
    const char* displays = SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11,kmsdrm";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, visible ? displays : "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("There is no display to draw on");
}

NativeWindow::Video::~Video() {
    if (!DisplayLoss())
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

NativeWindow::NativeWindow(const std::string& title, std::optional<glm::ivec2> size, bool visible)
    : _video(visible), _window(OpenWindow(title, size ? *size : SizeForDisplay(), visible), SDL_DestroyWindow),
      _context(SDL_GL_CreateContext(_window.get()), SDL_GL_DeleteContext) {
    if (!_context)
        Fail("OpenGL ES 3.0 is not available");
    KeepDriverLoaded();
    if (visible)
        SDL_SetWindowMinimumSize(_window.get(), SMALLEST_SIDE, SMALLEST_SIDE);
    // Comes after the last check that can fail, since the destructor, which ends the watch, does
    // not run when the constructor throws.
    WatchDisplay(_window.get());
}

NativeWindow::~NativeWindow() {
    if (!DisplayLoss()) {
        UnwatchDisplay();
        return;
    }
    // The process ends soon after, and takes them with it.
    static_cast<void>(_context.release());
    static_cast<void>(_window.release());
}

glm::ivec2 NativeWindow::PixelSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_window.get(), &size.x, &size.y);
    // At least 1 each way, so that a window without area causes no division by zero.
    return glm::max(size, 1);
}

Rect NativeWindow::ScreenArea() const {
    return Letterbox(Screen::Size(), PixelSize());
}

Vec2 NativeWindow::ToScreen(Vec2 point) const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(_window.get(), &size.x, &size.y);
    // Mouse events count in window units from the top left, the screen in pixels from the bottom
    // left. In a window of 400 by 800 units and 800 by 1600 pixels, filled by a screen of 1000 by
    // 2000, (100, 200) becomes pixel (200, 1200) and then (250, 1500). Points on the bars beside
    // the screen land outside its range.
    const Vec2 fraction = point / Vec2(glm::max(size, 1));
    const Vec2 pixel = Vec2(fraction.x, 1 - fraction.y) * Vec2(PixelSize());
    const Rect area = ScreenArea();
    return (pixel - area.min) / glm::max(area.Size(), 1.0f) * Screen::Size();
}

void NativeWindow::SetIcon(const Bitmap& icon) {
    std::vector<Pixel> pixels = icon.pixels;
    // The surface borrows `pixels` instead of copying them, so the vector must outlive it. The
    // window keeps its own converted copy of the icon, which is why the surface can be freed at
    // once.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * sizeof(Pixel), SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(_window.get(), surface);
    SDL_FreeSurface(surface);
}

void NativeWindow::SetVerticalSync(bool enabled) {
    SDL_GL_SetSwapInterval(enabled);
}

void NativeWindow::SetScreenSleepAllowed(bool allowed) {
    if (allowed)
        SDL_EnableScreenSaver();
    else
        SDL_DisableScreenSaver();
}

void NativeWindow::Present() {
    SDL_GL_SwapWindow(_window.get());
}

} // namespace tallowby::platform
