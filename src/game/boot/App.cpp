/*
 * Builds the running game and takes it down again. The constructor loads the start scene from the
 * built-in bundle, makes the services and starts the screens. Pausing saves the player and the
 * pending analytics events. Quitting settles the screen at work, saves the player, disposes of
 * services and saves the events last; the destructor takes the same path if no quit signal came
 * before it.
 */
#include "game/boot/App.h"

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/AppEvents.h"
#include "game/app/AppContent.h"
#include "game/app/AppOnlineStatusHelper.h"
#include "game/app/AppPrimaryInitializer.h"
#include "game/app/input/CustomInputModule.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowHost.h"
#include "game/boot/ScreenFactory.h"
#include "game/data/player/Player.h"
#include "game/level/provider/LevelProvider.h"
#include "platform/Engine.h"
#include "platform/files/Folders.h"
#include "platform/render/Bitmap.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/text/Text.h"
#include "services/server/ServerAccess.h"

namespace tallowby::game {
namespace {

template <class Service>
void DisposeIfMade() {
    // A service that was never made is skipped, not created just to be disposed of.
    if (Service* service = Service::TryInstance())
        Guarded([service] { service->Dispose(); });
}

void SavePlayer() {
    if (const Player* player = Player::TryInstance())
        Guarded([player] { player->SaveNow(); });
}

void SaveAnalytics() {
    if (const AnalyticsService* analytics = AnalyticsService::TryInstance())
        Guarded([analytics] { analytics->SavePendingEvents(); });
}

} // namespace

App::App(Engine& engine) : App(engine, ScreenFactory::CreateScreen) {}

App::App(Engine& engine, ScreenManager::Factory createScreen)
    : _builtin(Folders::Instance().shipped / "bundles_builtin") {
    engine.SetWindowIcon(Bitmap::Decode(_builtin.ReadBlob("pages/app-icon.png"), "app-icon"));
    server::OpenServerAccess();
    World::Instance().LoadScene(*_builtin.Load<Template>("Start"));
    AppContent::Instance().tempStorage->SetActive(false);

    AppPrimaryInitializer::Init();
    Services::Make<AppOnlineStatusHelper>();
    Services::Make<CustomInputModule>().alwaysAllowedRoot = AppContent::Instance().developerHud;
    Services::Make<WindowHost>();
    Services::Make<CurtainsManager>();
    auto& screens = Services::Make<ScreenManager>(std::move(createScreen));
    screens.Init();
    screens.Start();

    // Subscribed last, so neither handler can run before the services and screens are in place.
    engine.pauseChanged.Subscribe(this, &App::OnPauseChanged);
    engine.quitting.Subscribe(this, &App::OnQuit);
}

App::~App() {
    OnQuit();
    // Components may still call on the services as they go.
    World::Instance().Clear();
    Text::SetLocalizer(nullptr);
}

void App::OnPauseChanged(bool paused) {
    if (paused) {
        // A mobile system may end a paused app with no quit signal, so this can be the last chance
        // to save.
        SavePlayer();
        SaveAnalytics();
    } else {
        AnalyticsService::LogEvent(SessionEvent(SessionEvent::SessionType::Return));
    }
}

void App::OnQuit() {
    // The quit signal and the destructor both lead here; the flag makes the second call do
    // nothing.
    if (std::exchange(_isQuited, true))
        return;
    // What the screen at work has decided, such as a won level whose end is still shown, goes into the save.
    if (const ScreenManager* screens = ScreenManager::TryInstance())
        if (BaseScreen* screen = screens->CurrentScreen(); screen && screen->IsWorking())
            Guarded([screen] { screen->SettleBeforeQuit(); });
    // Has to follow the settling above, and comes before the screens are disposed of.
    SavePlayer();
    DisposeIfMade<ScreenManager>();
    DisposeIfMade<CurtainsManager>();
    DisposeIfMade<LevelProvider>();
    // Last, since closing screens and windows still log events.
    SaveAnalytics();
}

} // namespace tallowby::game
