/*
 * Performs the start-up exchange with the server: the init request supplies addresses and
 * identity, the authorize request supplies the player's server record, and TryCheckAbTest passes
 * the init answer to the library switcher. Without a connection, or after a failed request, the
 * first two return and leave the player as it was. The hack task taken during init is kept for the
 * switcher, so init has to come before it.
 */
#include "game/data/server/GameRequestController.h"

#include "game/data/common/InternetChecker.h"
#include "game/data/hosts/Observers.h"
#include "game/data/player/Player.h"
#include "game/data/server/LibrarySwitcher.h"
#include "game/data/server/Requests.h"
#include "game/data/server/SyncManager.h"
#include "services/configuration/ConfigurationData.h"
#include "services/device/OperatingSystem.h"
#include "services/logging/Debug.h"
#include "services/utils/TimeUtil.h"

namespace tallowby::game {

using configuration::ConfigurationData;

GameRequestController::GameRequestController(std::string playerId, std::string preferredLocale,
                                             std::string initialServerUrl)
    : RequestController(ConfigurationData::Instance().projectName, ConfigurationData::Instance().server.key,
                        std::move(playerId), device::OperatingSystem::ExternalPlatformName(),
                        std::move(initialServerUrl), std::move(preferredLocale)) {}

GameRequestController::~GameRequestController() = default;

const InitControlData* GameRequestController::InitResponseControl() const {
    // Null until an init answer with a game has been applied.
    return _initResponse ? &_initResponse->initControl : nullptr;
}

Task<> GameRequestController::TryPerformInitRequestAsync() {
    // Taken before the connection test, so that TryCheckAbTest has the task even when init is
    // skipped.
    _hackLibTask = HackLibTask::Take();
    if (!InternetChecker::IsConnectionAvailable())
        co_return;

    const std::string mainLibver = ConfigurationData::Instance().library.mainLibver;
    // Just the SetHack mode puts the task's own library versions into the request; otherwise
    // mainLibver fills both places.
    const bool setsHack = _hackLibTask && _hackLibTask->mode == HackLibTask::ModeType::SetHack;
    const InitRequest request(
        authData.platformId, authData.locale, setsHack ? _hackLibTask->initLibver : mainLibver,
        {mainLibver, Player::Instance().GetCurrentLibver(), setsHack ? _hackLibTask->hackLibver : mainLibver});
    auto result = co_await SendAsync(request);
    if (!result.IsSuccess())
        co_return;
    if (result.data.game)
        ApplyInitResponse(std::move(result.data));
    else
        Debug::LogError("the init answer has no \"game\"");
}

void GameRequestController::ApplyInitResponse(InitResponse response) {
    const InitResponse::Game& game = *response.game;
    authData.apiUrl = game.apiUrl;
    authData.staticUrl = game.staticUrl;
    authData.pid = game.pid;
    authData.platformId = game.authvars.platformId;
    authData.locale = game.authvars.locale;

    Player& player = Player::Instance();
    player.Settings().SetId(game.userId);
    // An empty mobile id marks a player not registered before. The stamp is set along with the id,
    // so later starts keep the first one, whose last digits CheckRegisterDateMask compares.
    if (player.Settings().MobileId().empty()) {
        player.Settings().SetMobileId(game.authvars.platformId);
        player.GetData().registerStamp = utils::TimeUtil::GetTimestampInMilliseconds();
    }
    // Moved last, because game refers into the response and is read up to this point.
    _initResponse = std::make_shared<InitResponse>(std::move(response));
}

Task<> GameRequestController::TryPerformAuthorizeRequestAsync() {
    if (!InternetChecker::IsConnectionAvailable())
        co_return;
    const auto result = co_await SendAsync(AuthorizeRequest());
    if (!result.IsSuccess())
        co_return;

    const AuthorizeResponse::User& user = result.data.user;
    Player& player = Player::Instance();
    player.Settings().SetId(user.game.id);
    // Country and creation time feed the targeting checks; they are set before the merge with the
    // server's record begins.
    player.countryForTargeting = user.country;
    player.registerStampForTargeting = user.creation;
    if (auto* hud = IDeveloperObserver::TryInstance(); hud && user.type == PlayerData::TYPE_ADMIN)
        hud->OnAdminAuthorized();

    SyncManager::Instance().MergeWithServer(user.game);
    co_await SyncManager::Instance().CheckMergeConflict();
}

Task<> GameRequestController::TryCheckAbTest() {
    // The exchange hands the task over and leaves none behind, so a second call does not run it
    // again.
    LibrarySwitcher switcher(_initResponse, std::exchange(_hackLibTask, std::nullopt));
    co_await switcher.Run();
}

} // namespace tallowby::game
