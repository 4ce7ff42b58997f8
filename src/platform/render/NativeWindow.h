#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/Math.h"

struct SDL_Window;

namespace tallowby::platform {

struct Bitmap;

/// The largest rectangle of the screen's shape that fits in the middle of `window`, on whole pixels.
Rect Letterbox(Vec2 screen, Vec2 window);

/// The operating system's window and its GL context, which is current for as long as the window exists.
class NativeWindow {
public:
    /// Without a size, it is a portrait window that fits the display. Throws a one-line reason when there is no
    /// display or no OpenGL ES 3.
    NativeWindow(const std::string& title, std::optional<glm::ivec2> size, bool visible);
    NativeWindow(const NativeWindow&) = delete;
    /// Once the display has gone, leaves the window, its context and the video system as they are, since closing them
    /// would speak to a server that is gone or that refuses the window.
    ~NativeWindow();

    /// On a dense display this is more than the size that the window was asked for.
    glm::ivec2 PixelSize() const;
    /// Where the screen is shown, in pixels from the bottom left.
    Rect ScreenArea() const;
    /// Takes a point of a mouse event to screen pixels.
    Vec2 ToScreen(Vec2 point) const;

    void SetIcon(const Bitmap& icon);
    void SetVerticalSync(bool enabled);
    void SetScreenSleepAllowed(bool allowed);
    void Present();

private:
    struct Video {
        explicit Video(bool visible);
        Video(const Video&) = delete;
        ~Video();
    };

    Video _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
    std::unique_ptr<void, void (*)(void*)> _context;
};

} // namespace tallowby::platform
