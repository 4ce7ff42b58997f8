/*
 * Prepares a saved player and a device for the real application, starts and quits it, and looks at
 * its screens, windows and texts from outside. The constructors settle the screen size, language
 * and server hosts before any launch. Saving a record quits the running application, and the next
 * launch reads that record from the same data folder. The waits run the engine until a condition
 * holds or the limit passes, and report where things stood if it did not.
 */
#include "journeys/Journey.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/analytics/PendingLogFile.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowManager.h"
#include "game/boot/ScreenFactory.h"
#include "game/data/common/GameStorageController.h"
#include "game/data/player/Player.h"
#include "platform/text/Text.h"
#include "services/configuration/ConfigurationData.h"

namespace tallowby::test {
namespace {

using namespace game;

// SavePlayer closes the ids from 1 up to and including this one. A step with a higher id would
// still open in a journey.
constexpr int MAX_TUTORIAL_STEP_ID = 199;

// Bears the main screen's name, so WaitForScreen finds it as it would the real one. It loads
// nothing and ignores the escape button.
class EmptyScreen final : public BaseScreen {
public:
    EmptyScreen() : BaseScreen(ScreenNames::MAIN) {}
    void OnEscapeButtonClick() override {}

private:
    Task<> PerformLoadAsync(ScreenParams, CancellationToken) override { return {}; }
    void PerformUnload() override {}
};

EngineOptions OptionsFromEnvironment() {
    EngineOptions options;
    glm::ivec2 size;
    // Both numbers must be read: "1170x540" sets the size, while "1170" alone yields one number
    // and leaves the default.
    if (const char* text = std::getenv("CORVETTA_SCREEN"); text && std::sscanf(text, "%dx%d", &size.x, &size.y) == 2)
        options.screenSize = size;
    return options;
}

std::string CurrentScreenName() {
    const BaseScreen* screen = ScreenManager::Instance().CurrentScreen();
    return screen ? screen->Name() : "";
}

} // namespace

Journey::Journey() : Journey(OptionsFromEnvironment()) {}

// Skips CORVETTA_SCREEN, but CORVETTA_LANGUAGE still applies, since the constructor it delegates
// to reads that.
Journey::Journey(glm::ivec2 screenSize)
    : Journey([&] {
          EngineOptions options;
          options.screenSize = screenSize;
          return options;
      }()) {}

Journey::Journey(EngineOptions options) : EngineTest(std::move(options)) {
    if (const char* language = std::getenv("CORVETTA_LANGUAGE"))
        fakeDevice->facts.language = language;

    // Keeps clear of a server that a developer has running on this machine.
    auto offline = configuration::ConfigurationData::Instance();
    // `offline` is a copy, so the change takes effect with the Replace below.
    offline.server.currentHostUrl = offline.server.productionHostUrl = offline.server.staticHost = "127.0.0.1:1";
    configuration::ConfigurationData::Replace(offline);
}

// The steps are closed before `edit` runs, so a test can open some again by editing the list. The
// storage and nickname objects are declared before the player and so outlive it.
void Journey::SavePlayer(const std::function<void(PlayerData&)>& edit) {
    Quit();
    const GameStorageController storage;
    AvatarNicknameManager nicknames;
    nicknames.Load();
    Player player;
    for (int stepId = 1; stepId <= MAX_TUTORIAL_STEP_ID; ++stepId)
        player.GetData().tutorial.closedStepIds.push_back(stepId);
    edit(player.GetData());
    player.SaveNow();
}

void Journey::Launch() {
    // The data folder is left as it is, so a second launch finds what the first one stored.
    Quit();
    app.emplace(engine);
}

testing::AssertionResult Journey::LaunchAtMainScreen(int levelOrder) {
    SavePlayer([&](PlayerData& record) {
        record.level.currentLevelOrder = levelOrder;
        // Without this the terms window comes up and holds the loading until the player agrees.
        record.privacyAccept = true;
    });
    Launch();
    return WaitForScreen(ScreenNames::MAIN);
}

testing::AssertionResult Journey::LaunchAtEmptyMainScreen() {
    SavePlayer([](PlayerData& record) {
        record.level.currentLevelOrder = 2;
        record.privacyAccept = true;
    });
    app.emplace(engine, [](std::string_view name) -> std::shared_ptr<BaseScreen> {
        return name == ScreenNames::MAIN ? std::make_shared<EmptyScreen>() : ScreenFactory::CreateScreen(name);
    });
    return WaitForScreen(ScreenNames::MAIN);
}

testing::AssertionResult Journey::WaitForScreen(std::string_view name, double limitSeconds) {
    // The name alone is not enough, because a screen can be current while the switch to it is
    // still going on.
    const auto isThere = [&] { return CurrentScreenName() == name && !ScreenManager::Instance().SwitchInProgress(); };
    if (RunUntil(isThere, limitSeconds))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waited for the screen " << name << ", but stayed at " << CurrentScreenName();
}

testing::AssertionResult Journey::WaitForWindow(std::string_view name, double limitSeconds) {
    if (RunUntil([&] { return TopWindow() == name; }, limitSeconds))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "waited for the window '" << name << "', but '" << TopWindow()
                                       << "' is on top";
}

// Gives an empty name both when no window is open and when there is no window manager yet. Waiting
// for an empty name therefore succeeds at once before the manager exists.
std::string Journey::TopWindow() {
    const WindowManager* windows = WindowManager::TryInstance();
    return windows && windows->HasOpenedWindows() ? windows->TopWindow()->GetNode().name : "";
}

std::string Journey::TextOf(std::string_view path) {
    // Several nodes can match the path; those without a text in them are passed over.
    for (const Ref<Node>& node : FindOnCanvas(path))
        if (const Ref<Text> text = node->GetInChildren<Text>())
            return text->GetText();
    return {};
}

std::vector<Json> Journey::UnsentEvents() const {
    std::ifstream file(dataFolder.path / PendingLogFile::FILE_NAME);
    const std::string text = (std::ostringstream() << file.rdbuf()).str();
    std::vector<Json> events;
    // Events are separated by "{,}", three characters long. For a text A{,}B the first pass takes
    // A and moves to 4, the second finds no separator and takes B up to the end. A separator at
    // the very end adds no empty event, and a file that is not there gives an empty list.
    for (size_t begin = 0, end = 0; begin < text.size(); begin = end + 3) {
        end = std::min(text.find("{,}", begin), text.size());
        events.push_back(Json::parse(text.substr(begin, end - begin))["data"]);
    }
    return events;
}

void Journey::Screenshot(const std::string& name) {
    // It is enough that the variable is set; its value is not looked at.
    if (std::getenv("CORVETTA_SCREENSHOTS"))
        SaveScreenshot(name);
}

} // namespace tallowby::test
