#pragma once

#include <functional>
#include <optional>

#include "game/app/screens/ScreenNames.h"
#include "game/boot/App.h"
#include "game/data/player/PlayerData.h"
#include "platform/core/Json.h"
#include "support/EngineTest.h"

namespace tallowby::test {

/// Plays the real application, with the real content, in a fresh data folder. It is offline unless the test makes a
/// `TestServer` before `Launch`. A logged error that the test does not take from `errors` fails it.
///
/// scripts/screenshots sets CORVETTA_SCREENSHOTS to have pictures written, and CORVETTA_SCREEN (as in 1170x540) and
/// CORVETTA_LANGUAGE (as in Russian) to vary them.
class Journey : public EngineTest {
protected:
    Journey();
    /// On a screen of that size in pixels, whatever CORVETTA_SCREEN says.
    explicit Journey(glm::ivec2 screenSize);

    /// Stores a record for the next `Launch` to find. Every tutorial step is closed in it, unless `edit` changes that.
    void SavePlayer(const std::function<void(game::PlayerData&)>& edit);

    /// Starts the application; one that is running is quit first.
    void Launch();
    void Quit() { app.reset(); }
    /// Launches as a player who has come as far as that level, and waits for the main screen.
    testing::AssertionResult LaunchAtMainScreen(int levelOrder = 2);
    /// The same, with a main screen that shows nothing, so that the test has the screen to itself.
    testing::AssertionResult LaunchAtEmptyMainScreen();

    /// Until that screen is the current one and working.
    testing::AssertionResult WaitForScreen(std::string_view name, double limitSeconds = 40);
    /// Until the window of that template is the topmost; with an empty name, until none is open.
    testing::AssertionResult WaitForWindow(std::string_view name, double limitSeconds = 20);
    /// The template name of the topmost window; empty when none is open.
    static std::string TopWindow();

    /// What the active text at a path such as "LoadingScreenUi/Percent" says; empty if there is none.
    /// The path may skip generations.
    static std::string TextOf(std::string_view path);

    /// The analytics events that a run which has been quit left unsent, oldest first, each as its map.
    std::vector<Json> UnsentEvents() const;

    /// Draws the screen into build/PRESET/screenshots, when pictures are asked for.
    void Screenshot(const std::string& name);

    std::optional<game::App> app;

private:
    explicit Journey(EngineOptions options);
};

} // namespace tallowby::test
