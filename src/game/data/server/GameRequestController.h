#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/data/server/HackLibTask.h"
#include "game/data/server/InitControlData.h"
#include "platform/core/Singleton.h"
#include "services/server/RequestController.h"

namespace tallowby::game {

struct InitResponse;

/// The game's client of its server, with the three steps of start-up. Being offline, or a failed request, is no error
/// in any of them: the game goes on with what it has.
class GameRequestController final : public server::RequestController, public Singleton<GameRequestController> {
public:
    GameRequestController(std::string playerId, std::string preferredLocale, std::string initialServerUrl);
    ~GameRequestController() override;

    /// Learns the hosts to use, and registers a new player.
    Task<> TryPerformInitRequestAsync();
    /// Fetches the server's copy of the record and merges it, which may ask the player. Needs the `SyncManager`.
    Task<> TryPerformAuthorizeRequestAsync();
    /// Installs the library that the player should use, and ends once its start bundles are present.
    Task<> TryCheckAbTest();

    /// Null until an init request has succeeded.
    const InitControlData* InitResponseControl() const;

private:
    void ApplyInitResponse(InitResponse response);

    std::shared_ptr<const InitResponse> _initResponse;
    std::optional<HackLibTask> _hackLibTask;
};

} // namespace tallowby::game
