/*
 * Runs the whole start of the game as one coroutine, with small helpers that each bring up one
 * service or ask the player one question. The steps share no arguments beyond the new-user flag: a
 * helper makes a service through `Services::Make`, and later ones reach it through its
 * `Instance()`, so the order of the calls is the order of their dependencies. Without a
 * connection, the init, authorize and purchase steps are skipped and the start goes on. A standard
 * exception from an awaited step leaves with the current stage in front of its text.
 */
#include "game/boot/LoadingProcessor.h"

#include <fmt/format.h>

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/errors/GameDebugLogger.h"
#include "game/analytics/events/AppEvents.h"
#include "game/app/AppContent.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/assets/LocalBundlesHelper.h"
#include "game/app/assets/PreloadingBundlesHelper.h"
#include "game/app/audio/GameAudioController.h"
#include "game/app/input/GlobalHiderController.h"
#include "game/app/loading/AppVersionChecker.h"
#include "game/app/loading/LoadingScreen.h"
#include "game/app/pirate/PirateAvatarController.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowManager.h"
#include "game/boot/Services.h"
#include "game/data/common/GameStorageController.h"
#include "game/data/common/InternetChecker.h"
#include "game/data/library/BankLibrary.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/library/GameLibraryController.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/player/AvatarNicknameManager.h"
#include "game/data/player/Player.h"
#include "game/data/purchasing/PurchasesService.h"
#include "game/data/server/GameRequestController.h"
#include "game/data/server/InitControlData.h"
#include "game/data/server/PingController.h"
#include "game/data/server/SyncManager.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/provider/LevelProvider.h"
#include "game/meta/island/CameraController.h"
#include "game/meta/island/ClickableObjectInputHandler.h"
#include "game/meta/island/LocationArtSceneStorage.h"
#include "game/meta/island/SceneDecorAnimationController.h"
#include "game/meta/island/SceneDecorController.h"
#include "game/tutorial/TutorialController.h"
#include "game/ui/bank/BankContentController.h"
#include "game/ui/flights/HudExchangeControllers.h"
#include "match3/M3.h"
#include "platform/Engine.h"
#include "platform/async/Wait.h"
#include "platform/files/Preferences.h"
#include "platform/net/OnlineWatcher.h"
#include "platform/render/Camera.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "services/configuration/ConfigurationData.h"
#include "services/logging/Syslog.h"

namespace tallowby::game {
namespace {

void InitPlayer() {
    // The player is made inside this condition, so `Make` has to stay on the left of `&&`. With
    // `hud` first, a run without a developer observer would never make the player, which the next
    // steps need.
    if (IDeveloperObserver* hud = IDeveloperObserver::TryInstance(); Services::Make<Player>().IsAdmin() && hud)
        hud->OnAdminAuthorized();
}

/// A red strip along the bottom edge.
void ShowDevServerMark() {
    const Ref<Node> mark = AppContent::Instance().uiCanvas->GetNode().CreateChild("DevServerMark");
    mark->SetAnchors({0, 0}, {1, 0});
    mark->SetSizeDelta({8, 8});
    const Ref<Image> image = mark->Add<Image>();
    image->color = {1, 0, 0, 1};
    // The mark is only for looking at, so it must not take touches meant for what lies under it.
    image->raycastTarget = false;
}

// Needs the player first, since the controller is built with the player's id and locale. The host
// is worked out once, so the mark and the controller go by the same address.
void InitRequestController() {
    const auto& server = configuration::ConfigurationData::Instance().server;
    const std::string host = server.GetHostUrl();
    if (server.IsDevServer(host))
        ShowDevServerMark();
    Player& player = Player::Instance();
    Services::Make<GameRequestController>(player.PlayerId(), player.Settings().Locale(), host);
}

// The localizer is put in after the local data has been read, and the loading screen is told last,
// when both are in place.
Task<> InitLocalLibrary() {
    co_await Services::Make<GameLibraryController>().LoadDataFromLocalAsync();
    Text::SetLocalizer(Localize);
    LoadingScreen::OnLocalLibraryLoaded();
}

Task<> InitAssetsController() {
    // The static address comes from the request controller, which must exist by now. The reference
    // stays good across the waits and the later `Make` calls, because `Services` keeps a pointer
    // to each service and its growing list moves only those pointers.
    auto& assets = Services::Make<GameAssetsController>(GameRequestController::Instance().GetFullStaticUrl(""));
    Services::Make<PreloadingBundlesHelper>();
    Services::Make<LocalBundlesHelper>();
    co_await assets.InitializeAsync();
    co_await assets.PreloadStartFactoriesAsync();
}

// Offline this finishes without sending anything, so the code that reads the response afterwards
// has to cope with there being none.
Task<> TryPerformInitRequest() {
    if (InternetChecker::IsConnectionAvailable())
        co_await GameRequestController::Instance().TryPerformInitRequestAsync();
}

// Handed to the debug logger as a function, so the name can be asked for again as screens change.
// It is empty while there is no screen manager or no current screen.
std::string CurrentScreenName() {
    const ScreenManager* screens = ScreenManager::TryInstance();
    return screens && screens->CurrentScreen() ? screens->CurrentScreen()->Name() : "";
}

void InitDebugLogger() {
    GameRequestController& requests = GameRequestController::Instance();
    // Null when there is no control data; the logger is then still activated, with its default
    // sync time.
    const InitControlData* control = requests.InitResponseControl();
    Services::Make<GameDebugLogger>(requests, CurrentScreenName)
        .Activate(control ? control->kibanaSyncTime : GameDebugLogger::DEFAULT_SYNC_TIME);
}

void InitSysLog() {
    if (const InitControlData* control = GameRequestController::Instance().InitResponseControl())
        Syslog::UpdateLogsLimit(control->syslog.appLogsLimit, control->syslog.requestsLogsLimit);
}

// A new player's first upload is started and not waited for, so it neither delays the start nor
// reports its outcome here. A known player is authorized before the start goes on, but only with a
// connection.
Task<> SynchronisePlayer(bool isNewUser) {
    if (isNewUser)
        SyncManager::SyncToServerAsync().Forget();
    else if (InternetChecker::IsConnectionAvailable())
        co_await GameRequestController::Instance().TryPerformAuthorizeRequestAsync();
}

void InitAudioController() {
    const SettingsController& settings = Player::Instance().Settings();
    Services::Make<GameAudioController>().SetSoundState(settings.IsSoundsEnabled(), settings.IsMusicEnabled());
}

// The service is made even when offline, so that `Instance()` works for everyone else; only its
// initialization needs the network. The items come from the bank library, so the game library must
// be loaded before this.
Task<> InitPurchasesService() {
    auto& purchases = Services::Make<PurchasesService>();
    if (InternetChecker::IsConnectionAvailable())
        co_await purchases.Initialize(BankLibrary::Instance().EnumerateItems());
}

Task<> ShowTermsAgreementWindow() {
    if (Player::Instance().GetData().privacyAccept || !ControlLibrary::Client().privacyPolicyEnabled)
        co_return;
    // The loading screen would cover the window, so it goes behind the windows for the question
    // and back on top afterwards.
    LoadingScreen::SetOrder(false);
    // The callback holds a copy of the source, and completing that copy ends the wait on this one.
    // There is no time limit: the start stands still until the player agrees.
    const CompletionSource<> agreed;
    WindowManager::Instance().OpenTermsAgreementWindow([agreed] { agreed.SetResult(); });
    co_await agreed.GetTask();
    LoadingScreen::SetOrder(true);
    co_await NextFrame();
}

/// Before a new game begins over a saved one that could not be read: that one stays on disk, and this one is not saved.
Task<> ShowUnreadableSaveWindow() {
    if (!Preferences::Instance().IsUnreadable())
        co_return;
    LoadingScreen::SetOrder(false);
    const CompletionSource<> closed;
    // Both the button and closing the window complete the wait, so neither way out leaves the
    // start hanging.
    WindowManager::Instance().OpenInitControlWindow({.title = Localize("windows.saveUnreadable.title"),
                                                     .message = Localize("windows.saveUnreadable.message"),
                                                     .okButton = Localize("windows.saveUnreadable.okButton"),
                                                     .onOkButtonClick = [closed] { closed.SetResult(); },
                                                     .onClose = [closed] { closed.SetResult(); }});
    co_await closed.GetTask();
    LoadingScreen::SetOrder(true);
    co_await NextFrame();
}

void InitLocationControllers() {
    Services::Make<LocationArtSceneStorage>();
    Services::Make<SceneDecorController>();
    Services::Make<SceneDecorAnimationController>();
    Services::Make<ClickableObjectInputHandler>();
}

void InitCameraController() {
    const Ref<Camera>& camera = AppContent::Instance().cameras.game;
    // The game camera is switched off before it is handed to its controller, and nothing in this
    // start switches it on again.
    camera->GetNode().SetActive(false);
    Services::Make<CameraController>().Add(CameraController::CameraType::Main, camera, true);
}

void InitHudExchangeControllers() {
    Services::Make<HudDropController>(AppContent::Instance().uiExchangeContent);
    Services::Make<HudPriceController>(AppContent::Instance().uiExchangeContent);
}

/// One eighth more on the bar, drawn before the next step begins, so that a player sees every eighth go by.
Task<> AddProgress() {
    LoadingScreen::AddProgress(1);
    co_await NextFrame();
}

// Not a coroutine itself: it picks the screen at once and returns that screen's task. With
// `currentLevelOrder` 2 the main screen is prepared; with 1 or less it is the match-3 screen with
// the level of order 1.
Task<> PreloadFirstScreen() {
    if (Player::Instance().GetData().level.currentLevelOrder > 1)
        return ScreenManager::Instance().PreSwitchToMainScreen();
    const auto firstLevel = LevelLibrary::Instance().GetItemByOrder(1);
    if (!firstLevel)
        throw std::runtime_error("the game library has no level of order 1");
    return ScreenManager::Instance().PreSwitchToMatch3Screen(firstLevel);
}

} // namespace

Task<> LoadingProcessor::PerformLoadingProcessAsync() {
    // Named in the error of a step that fails, so that a player's report says where the start stopped.
    std::string_view stage = "opening the saved game";
    // `stage` is set before the work it names and holds until the next change, so a step without a
    // name of its own is reported under the one before. It only views string literals, which stay
    // valid across every wait.
    try {
        Services::Make<match3::M3>();
        // Made before the player, whose record it holds. `Services` destroys in reverse order, so
        // this also keeps the storage alive until the player is gone.
        Services::Make<GameStorageController>();
        stage = "reading the shipped names";
        Services::Make<AvatarNicknameManager>().Load();
        stage = "opening the saved game";
        InitPlayer();
        // Taken before any request goes out, so it tells how this start began even if the id is
        // filled in along the way.
        const bool isNewUser = Player::Instance().PlayerId().empty();
        stage = "choosing the server";
        InitRequestController();
        co_await AddProgress();

        stage = "loading the game library";
        // The connection checks further down rely on the watcher, so its first answer is awaited
        // before any of them is made.
        co_await OnlineWatcher::Instance().WaitForAnswer();
        Services::Make<PingController>();
        co_await InitLocalLibrary();
        co_await AddProgress();

        stage = "loading the start bundles";
        co_await InitAssetsController();
        // Has to exist before the two questions to the player below, which open their windows
        // through it.
        Services::Make<WindowManager>();
        stage = "greeting the server";
        // Comes before the two log set-ups, which read their limits and sync time from its
        // response.
        co_await TryPerformInitRequest();
        InitDebugLogger();
        InitSysLog();
        co_await AddProgress();

        co_await AppVersionChecker::CheckAppVersionAsync();
        Services::Make<SyncManager>();
        co_await AddProgress();

        co_await SynchronisePlayer(isNewUser);
        co_await AddProgress();

        stage = "checking the bundles";
        co_await GameRequestController::Instance().TryCheckAbTest();
        stage = "setting up sound and purchases";
        InitAudioController();
        co_await InitPurchasesService();
        co_await AddProgress();

        stage = "loading the base bundles";
        co_await GameAssetsController::Instance().PreloadBaseFactoriesAsync();
        Services::Make<LevelProvider>();
        Services::Make<Match3ScreenCore>();
        // The player hears about the unreadable save first, and only then is asked to agree to the
        // terms.
        co_await ShowUnreadableSaveWindow();
        co_await ShowTermsAgreementWindow();
        stage = "setting up the islands";
        Services::Make<PirateAvatarController>();
        InitLocationControllers();
        InitCameraController();
        Services::Make<TutorialController>();
        Services::Make<BankContentController>();
        InitHudExchangeControllers();
        co_await Player::Instance().FinalizeLoading();
        Services::Make<AnalyticsService>();
        co_await AddProgress();

        stage = "preparing the first screen";
        co_await PreloadFirstScreen();
        // Runs after the first screen has been prepared, so that the assets this screen holds are
        // in use by then.
        Engine::UnloadUnusedAssets();
        Services::Make<GlobalHiderController>();
        // Logged last, so a start that failed at an earlier step records no session start. It
        // needs the analytics service made above.
        AnalyticsService::LogEvent(SessionEvent(SessionEvent::SessionType::Start));
        co_await NextFrame();
    } catch (const std::exception& error) {
        // An error "no such file" while the library loads becomes "loading the game library: no
        // such file". The original exception type is lost here, so a caller can go only by the
        // text.
        throw std::runtime_error(fmt::format("{}: {}", stage, error.what()));
    }
}

} // namespace tallowby::game
