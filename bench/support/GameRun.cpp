/*
 * Plays the real game from code, frame by frame, on a clock that only RunFrame moves. A player's
 * record is saved first, Launch then builds the application on the engine, and the waiting methods
 * step frames until something holds. Their limits are therefore in game time, not in real time.
 * The application can be replaced within a run, while the engine, the clock and the data folder
 * stay.
 */
#include "bench/support/GameRun.h"

#include <cstdlib>
#include <stdexcept>

#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/common/GameStorageController.h"
#include "game/data/player/AvatarNicknameManager.h"
#include "game/data/player/Player.h"
#include "platform/input/Input.h"
#include "services/configuration/ConfigurationData.h"
#include "support/CanvasSearch.h"

namespace tallowby::bench {
namespace {

constexpr int MAX_TUTORIAL_STEP_ID = 199;

} // namespace

// _ownsFolder has to be set before _folder, which may move the argument away. The engine is given
// the member for the same reason.
GameRun::GameRun(bool windowed, std::filesystem::path folder)
    : _ownsFolder(folder.empty()), _folder(_ownsFolder ? MakeFolder() : std::move(folder)),
      _engine(
          _clock,
          {.title = "Corvetta bench", .headless = !windowed, .screenSize = SCREEN_SIZE, .persistentFolder = _folder}) {
    if (windowed)
        _engine.SetVerticalSync(false);
    GoOffline();
}

GameRun::~GameRun() {
    // The application goes before its files do. The engine outlives this body, so it is still
    // there while the application is taken down.
    _app.reset();
    if (!_ownsFolder)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

void GameRun::SavePlayer(int levelOrder, bool closesTutorial) {
    // Ends a running application before its record is written anew; Launch is needed again
    // afterwards.
    _app.reset();
    const game::GameStorageController storage;
    game::AvatarNicknameManager nicknames;
    nicknames.Load();
    game::Player player;
    game::PlayerData& record = player.GetData();
    // Without closesTutorial the loop does not run at all; with it, steps 1 to 199 are added.
    for (int stepId = 1; closesTutorial && stepId <= MAX_TUTORIAL_STEP_ID; ++stepId)
        record.tutorial.closedStepIds.push_back(stepId);
    record.level.currentLevelOrder = levelOrder;
    record.privacyAccept = true;
    player.SaveNow();
}

void GameRun::Launch() {
    _app.reset();
    _app.emplace(_engine);
}

void GameRun::RunFrame() {
    _clock.Advance(FRAME_SECONDS);
    _engine.RunFrame();
}

void GameRun::RunSeconds(double seconds) {
    for (const double end = _clock.Seconds() + seconds; _clock.Seconds() < end;)
        RunFrame();
}

// The condition is tested before the limit, so one that already holds costs no frame, and even a
// limit of 0 tests it once. A limit of 60 s comes to about 3600 frames.
bool GameRun::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
    for (const double end = _clock.Seconds() + limitSeconds; !condition(); RunFrame())
        if (_clock.Seconds() >= end)
            return false;
    return true;
}

bool GameRun::WaitForScreen(std::string_view name, double limitSeconds) {
    return RunUntil([&] { return IsAt(name); }, limitSeconds);
}

bool GameRun::WaitForWindow(std::string_view name, double limitSeconds) {
    return RunUntil(
        [&] {
            // There may be no manager yet, or no window open; both just mean another frame.
            const game::WindowManager* windows = game::WindowManager::TryInstance();
            return windows && windows->HasOpenedWindows() && windows->TopWindow()->GetNode().name == name;
        },
        limitSeconds);
}

bool GameRun::Press(std::string_view path, double limitSeconds) {
    std::optional<Vec2> point;
    const auto isAtRest = [&] {
        const Ref<Node> node = test::FindPressable(path);
        // Compares the centre with that of the previous check, one frame earlier. The first
        // sighting never suffices, and a widget that vanishes must be seen twice again.
        const auto before = std::exchange(point, node ? std::optional(ScreenCenterOf(*node)) : std::nullopt);
        return point && before && glm::distance(*point, *before) < 1;
    };
    if (!RunUntil(isAtRest, limitSeconds))
        return false;
    // Down and up each get a frame of their own, so the game handles the press before the release.
    for (const auto type : {InputEvent::Type::PointerDown, InputEvent::Type::PointerUp}) {
        Input::Instance().Push({.type = type, .position = *point});
        RunFrame();
    }
    return true;
}

bool GameRun::IsAt(std::string_view name) {
    const game::ScreenManager* screens = game::ScreenManager::TryInstance();
    const game::BaseScreen* screen = screens ? screens->CurrentScreen() : nullptr;
    return screen && screen->Name() == name && !screens->SwitchInProgress();
}

void GameRun::GoOffline() {
    // A copy, changed and then put in place of the whole configuration.
    auto offline = configuration::ConfigurationData::Instance();
    offline.server.currentHostUrl = offline.server.productionHostUrl = offline.server.staticHost = "127.0.0.1:1";
    configuration::ConfigurationData::Replace(offline);
}

std::filesystem::path GameRun::MakeFolder() {
    // mkdtemp overwrites the six X's in place, so they must come last and the buffer must be
    // writable.
    std::string pattern = (std::filesystem::temp_directory_path() / "corvetta-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a data folder");
    return pattern;
}

} // namespace tallowby::bench
