#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "game/boot/App.h"
#include "platform/Engine.h"
#include "platform/async/Clock.h"

namespace tallowby::bench {

/// The real application with its shipped content and no server, in a data folder of its own, on a clock that moves
/// one sixtieth of a second a frame. Without a window it draws nothing; with one, every frame is drawn through the
/// machine's GL.
class GameRun {
public:
    static constexpr glm::ivec2 SCREEN_SIZE{540, 1170};
    static constexpr double FRAME_SECONDS = 1.0 / 60;

    /// Without a folder, a fresh one is made, and goes with the run. Throws when a window is wanted and cannot be had.
    explicit GameRun(bool windowed, std::filesystem::path folder = {});
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Stores a record for the next launch: a player who has come as far as that level and has accepted the terms,
    /// and by default has closed every tutorial step.
    void SavePlayer(int levelOrder, bool closesTutorial = true);
    void Launch();

    void RunFrame();
    void RunSeconds(double seconds);
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, double limitSeconds);
    /// Until that screen is the current one, with no switch under way.
    [[nodiscard]] bool WaitForScreen(std::string_view name, double limitSeconds = 60);
    /// Until the window of that template is the topmost.
    [[nodiscard]] bool WaitForWindow(std::string_view name, double limitSeconds = 60);
    /// Waits until the widget at `path` is shown, at rest and covered by nothing, and taps it with the pointer.
    [[nodiscard]] bool Press(std::string_view path, double limitSeconds = 10);

    Engine& GetEngine() { return _engine; }
    const std::filesystem::path& Folder() const { return _folder; }

    static bool IsAt(std::string_view name);
    /// Points the configuration at a closed port, so that nothing is asked of any server.
    static void GoOffline();
    /// A fresh folder for a data folder.
    static std::filesystem::path MakeFolder();

private:
    bool _ownsFolder;
    std::filesystem::path _folder;
    ManualClock _clock;
    Engine _engine;
    std::optional<game::App> _app;
};

} // namespace tallowby::bench
