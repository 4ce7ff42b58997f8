#include "platform/Engine.h"

#include <array>
#include <csignal>
#include <thread>

#include <SDL.h>
#include <malloc.h>

#include "platform/SystemServices.h"
#include "platform/audio/AudioDevice.h"
#include "platform/bundles/Bundle.h"
#include "platform/core/Log.h"
#include "platform/core/ScopeGuard.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/render/DisplayWatch.h"
#include "platform/render/NativeWindow.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/scene/World.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/PointerRouter.h"

namespace tallowby::platform {
namespace {

constexpr glm::ivec2 HEADLESS_SCREEN_SIZE{540, 1170};
/// How often a paused engine looks for news.
constexpr int PAUSED_FRAME_RATE = 20;

/// Catches, while it exists, the signals by which a user or the system asks a program to end: an interrupt from the
/// keyboard, a termination, and the hangup of a closed terminal, unless the hangup was ignored when the process
/// started, as `nohup` has it. A second signal of the same kind ends the process at once.
class QuitSignals {
public:
    QuitSignals() {
        _caught = false;
        struct sigaction action{};
        action.sa_handler = [](int) { _caught = true; };
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        for (size_t i = 0; i < SIGNALS.size(); ++i) {
            sigaction(SIGNALS[i], nullptr, &_previous[i]);
            if (SIGNALS[i] != SIGHUP || _previous[i].sa_handler != SIG_IGN)
                sigaction(SIGNALS[i], &action, nullptr);
        }
    }
    QuitSignals(const QuitSignals&) = delete;
    ~QuitSignals() {
        for (size_t i = 0; i < SIGNALS.size(); ++i)
            sigaction(SIGNALS[i], &_previous[i], nullptr);
    }

    bool Caught() const { return _caught; }

private:
    static constexpr std::array SIGNALS{SIGINT, SIGTERM, SIGHUP};
    static inline volatile std::sig_atomic_t _caught = false;
    std::array<struct sigaction, SIGNALS.size()> _previous{};
};

/// Has a write to a pipe whose reader has gone, such as a log viewer that was closed on the game's output, fail instead
/// of ending the process unsaved. Caught rather than ignored, so that the programs that the game starts get the usual
/// behaviour.
void OutliveClosedOutput() {
    struct sigaction action{};
    action.sa_handler = [](int) {};
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

/// Blocks of this size or more, such as the pixels of a picture decoded, uploaded or read back, get mappings of their
/// own, which go back to the system when freed. glibc would otherwise raise its threshold to the size of each large
/// block freed, after which such blocks come from the heap, whose holes stay resident when bundles go; under a
/// software GL, which keeps its textures in the heap too, the resident set then grows level after level.
constexpr int LARGE_BLOCK_BYTES = 1024 * 1024;

/// Spaces frames evenly, without hurrying to make up for a slow one.
class FramePacer {
public:
    void Wait(int frameRate) {
        if (frameRate > 0)
            _due += std::chrono::nanoseconds(std::chrono::seconds(1)) / frameRate;
        _due = std::max(_due, std::chrono::steady_clock::now());
        std::this_thread::sleep_until(_due);
    }

private:
    std::chrono::steady_clock::time_point _due = std::chrono::steady_clock::now();
};

} // namespace

/// Each may use those above it. The world comes last, so that its components find every system until their end.
struct Engine::Systems {
    Systems(const Clock& clock, glm::ivec2 screenSize, const EngineOptions& options)
        : screen(screenSize.x, screenSize.y, options.safeArea.value_or(Rect{Vec2(0), screenSize})),
          loop(clock, options.randomSeed),
          system(loop, options.persistentFolder, options.shippedFolder, options.device) {}

    Screen screen;
    FrameLoop loop;
    SystemServices system;
    Input input{loop};
    SdlInput sdlInput;
    PointerRouter pointerRouter{loop, input};
    TweenRunner tweens{loop};
    /// Null when headless, or when the user names no sound driver that SDL knows.
    std::unique_ptr<AudioDevice> audio;
    World world{loop};
};

Engine::Engine(const Clock& clock, EngineOptions options) : _options(std::move(options)) {
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
    OutliveClosedOutput();
    if (_options.screenSize && (_options.screenSize->x < 1 || _options.screenSize->y < 1))
        throw std::invalid_argument("The screen must be at least 1 by 1 pixels");
    if (!_options.headless)
        OpenWindow();
    _systems = std::make_unique<Systems>(
        clock, _window ? _window->PixelSize() : _options.screenSize.value_or(HEADLESS_SCREEN_SIZE), _options);
    if (_options.headless)
        return;
    _drawing = _systems->loop.On(Phase::Render).Subscribe([this] { Draw(); });
    _systems->audio = AudioDevice::TryOpen();
}

Engine::~Engine() {
    GiveQuitNotice();
}

void Engine::OpenWindow() {
    // A headless engine draws into textures, and needs the window only for its GL context.
    _window = std::make_unique<NativeWindow>(_options.title, _options.headless ? glm::ivec2(1) : _options.screenSize,
                                             !_options.headless);
    _renderer = std::make_unique<Renderer>();
}

void Engine::Run() {
    const QuitSignals signals;
    FramePacer pacer;
    // Until the quit notice has saved, a lost display waits for the frame loop to notice it.
    OutliveDisplayLoss(true);
    const ScopeGuard saved([] { OutliveDisplayLoss(false); });
    while (!_quitRequested && !signals.Caught()) {
        RunFrame();
        pacer.Wait(_paused ? PAUSED_FRAME_RATE : targetFrameRate);
    }
    GiveQuitNotice();
    // A loss in the last frame, or during the save, is said all the same.
    if (!_options.headless)
        NoticeLostDisplay();
}

void Engine::RunFrame() {
    if (!_options.headless) {
        PollWindow();
        if (NoticeLostDisplay())
            return;
    }
    if (_systems->audio)
        _systems->audio->Update();
    if (!_paused)
        _systems->loop.RunFrame();
}

bool Engine::NoticeLostDisplay() {
    if (_displayLost)
        return true;
    LogForeignErrors();
    const std::optional<std::string> loss = DisplayLoss();
    if (!loss)
        return false;
    // As after a signal, the quit notice saves what the game holds; there is nothing left to draw on.
    _displayLost = true;
    Log::Warning("The display went away: {}. The game saves and quits", *loss);
    exitCode = EXIT_FAILURE;
    Quit();
    return true;
}

void Engine::PollWindow() {
    for (SDL_Event event; SDL_PollEvent(&event);)
        Handle(event);
}

void Engine::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        Quit();
    } else if (event.type == SDL_WINDOWEVENT) {
        const Uint8 change = event.window.event;
        if (change == SDL_WINDOWEVENT_MINIMIZED)
            SetPaused(true);
        else if (change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_MAXIMIZED ||
                 change == SDL_WINDOWEVENT_FOCUS_GAINED)
            SetPaused(false);
    } else if (event.type == SDL_AUDIODEVICEREMOVED) {
        if (_systems->audio)
            _systems->audio->NoticeRemoval(event.adevice.which, event.adevice.iscapture != 0);
    } else {
        if (event.type == SDL_SYSWMEVENT)
            WatchWindowEvent(event);
        if (auto input = _systems->sdlInput.Translate(event, [this](Vec2 point) { return _window->ToScreen(point); }))
            _systems->input.Push(std::move(*input));
    }
}

void Engine::Draw() {
    if (NoticeLostDisplay())
        return;
    _renderer->DrawToWindow(_window->ScreenArea());
    if (!NoticeLostDisplay())
        _window->Present();
}

void Engine::SetPaused(bool paused) {
    if (std::exchange(_paused, paused) == paused)
        return;
    if (_systems->audio)
        _systems->audio->SetPaused(paused);
    pauseChanged.Invoke(paused);
}

void Engine::GiveQuitNotice() {
    _quitRequested = true;
    if (!std::exchange(_quitNoticeGiven, true))
        quitting.Invoke();
}

void Engine::UnloadUnusedAssets() {
    Engine* engine = TryInstance();
    if (!engine) {
        Bundle::ReleaseUnusedAssets();
        return;
    }
    if (engine->_unloadAfterFrame)
        return;
    // The world's cleanup subscribed first, so the nodes destroyed this frame have gone by then.
    engine->_unloadAfterFrame = engine->_systems->loop.On(Phase::Cleanup).Subscribe([engine] {
        engine->_unloadAfterFrame.Reset();
        Bundle::ReleaseUnusedAssets();
        if (engine->_renderer)
            engine->_renderer->ReleaseUndrawnTextures();
    });
}

Bitmap Engine::Screenshot(float scale) {
    if (!_renderer)
        OpenWindow();
    const glm::ivec2 size = glm::round(Screen::Size() * scale);
    return _renderer->DrawToBitmap(size.x, size.y);
}

GraphicsFacts Engine::Graphics() const {
    return _renderer ? _renderer->QueryFacts() : GraphicsFacts{};
}

void Engine::FinishDrawing() {
    if (_renderer)
        _renderer->Finish();
}

DrawStatistics Engine::LastDrawing() const {
    return _renderer ? _renderer->LastDrawing() : DrawStatistics{};
}

void Engine::DecodeAhead(const Texture& texture) {
    if (_renderer)
        _renderer->DecodeAhead(texture.Data());
}

void Engine::SetWindowIcon(const Bitmap& icon) {
    if (!_options.headless)
        _window->SetIcon(icon);
}

void Engine::SetVerticalSync(bool enabled) {
    if (!_options.headless)
        _window->SetVerticalSync(enabled);
}

void Engine::SetScreenSleepAllowed(bool allowed) {
    if (!_options.headless)
        _window->SetScreenSleepAllowed(allowed);
}

} // namespace tallowby::platform
