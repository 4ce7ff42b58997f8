#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/async/FrameLoop.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Singleton.h"
#include "platform/render/Bitmap.h"
#include "platform/render/GraphicsFacts.h"

union SDL_Event;

namespace tallowby::platform {

class Device;
class NativeWindow;
class Renderer;
class Texture;

struct EngineOptions {
    std::string title;
    /// Opens no window and reads no real input. GL is then set up only for the first screenshot.
    bool headless = false;
    /// Without one, a window is portrait and fits the display, and a headless screen is 540 by 1170.
    std::optional<glm::ivec2> screenSize;
    /// In screen pixels. Without one, the whole screen.
    std::optional<Rect> safeArea;
    std::uint64_t randomSeed = 1;
    /// Without these: a folder named after the program in the user's data home, and "shipped" beside the programs.
    std::filesystem::path persistentFolder;
    std::filesystem::path shippedFolder;
    /// Without one, this desktop.
    std::shared_ptr<Device> device;
};

/// The platform put together: the window, the frame loop, the world and every system that works on them.
/// Each system is reached through its own `Instance()` for as long as the engine exists.
class Engine : public Singleton<Engine> {
public:
    /// The clock must outlive the engine. Throws a one-line reason when a window is wanted and cannot be had.
    Engine(const Clock& clock, EngineOptions options);
    /// Gives the quit notice, if `Run` has not, and destroys the world.
    ~Engine();

    /// Runs frames at the target rate until `Quit`, the window's closing, the loss of its display, SIGINT, SIGTERM or
    /// SIGHUP; then gives the quit notice.
    void Run();
    /// Runs one frame, drawn only if there is a window. Does nothing while paused but listen to the window, nor once
    /// its display has gone, which it logs, asking to quit with a failure.
    void RunFrame();

    /// Ends `Run` after this frame.
    void Quit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    /// Happens by itself when the window is minimised and restored.
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    /// The screen as it stands, at `scale` times its size.
    Bitmap Screenshot(float scale = 1);
    GraphicsFacts Graphics() const;
    /// Of the latest frame or screenshot.
    DrawStatistics LastDrawing() const;
    /// Waits until the graphics driver has put every frame handed to it so far on screen. A window's swap usually waits
    /// for this by itself, but one without a display may not, and a software driver then draws many frames at once.
    void FinishDrawing();

    /// Lets go of the assets that nothing holds once this frame's doomed nodes are gone, and of the graphics copies of
    /// the pictures that the next drawing does not show; those are made again when they are next drawn. Also without an
    /// engine, where it releases the assets at once.
    static void UnloadUnusedAssets();

    /// Starts decoding, on another thread, a picture that is to be drawn soon for the first time, and has it uploaded
    /// in a frame after the decoding is over, so that the frame that shows it neither waits for it nor uploads it. It
    /// is kept until then, or until the texture goes. Nothing without a window.
    void DecodeAhead(const Texture& texture);

    void SetWindowIcon(const Bitmap& icon);
    void SetVerticalSync(bool enabled);
    void SetScreenSleepAllowed(bool allowed);

    /// Frames a second that `Run` does not exceed; 0 or less for no limit.
    int targetFrameRate = 60;
    /// What the process is to end with once `Run` is over: not 0 after a failure that the user has been told of, or
    /// once the display has gone.
    int exitCode = 0;
    /// With true for a pause and false for a resume.
    Event<bool> pauseChanged;
    /// Given once, while the world is still whole.
    Event<> quitting;

private:
    struct Systems;

    void OpenWindow();
    void PollWindow();
    void Handle(const SDL_Event& event);
    void Draw();
    bool NoticeLostDisplay();
    void GiveQuitNotice();

    EngineOptions _options;
    std::unique_ptr<NativeWindow> _window;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<Systems> _systems;
    Subscription _drawing;
    Subscription _unloadAfterFrame;
    bool _paused = false;
    bool _quitRequested = false;
    bool _quitNoticeGiven = false;
    bool _displayLost = false;
};

} // namespace tallowby::platform
