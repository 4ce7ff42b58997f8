#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/library/ResponseTargeting.h"
#include "game/data/player/PlayerData.h"
#include "game/data/server/InitControlData.h"

// The server's answers. Members that the game has no use for are not read.

namespace tallowby::game {

/// A library on the static content host.
struct ResponseLibrary {
    std::string version;
    std::string url;
    std::string name; ///< Names a variant within an A/B test.

    void Map(JsonMapper& json);
};

struct InitResponse {
    struct Game {
        std::string apiUrl;
        std::string staticUrl;
        std::string pid; ///< A path segment of later requests, not the player's id.
        std::uint32_t userId = 0;
        struct Authvars {
            std::string platformId;
            std::string locale;
        } authvars;

        void Map(JsonMapper& json);
    };

    struct AbTestingItemData {
        int id = 0;
        std::vector<ResponseLibrary> library;         ///< The variants.
        std::vector<ResponseTargeting> targeting;     ///< Who may enter.
        std::vector<ResponseTargeting> exitTargeting; ///< Who must leave. An empty list means everyone.
        bool available = false;                       ///< Whether the test takes new players.

        void Map(JsonMapper& json);
    };

    std::optional<Game> game;
    std::vector<AbTestingItemData> abTesting;
    InitControlData initControl;
    /// In the order of asking: the main library, the player's current one, the developer's.
    std::vector<ResponseLibrary> libraryList;

    void Map(JsonMapper& json);
};

/// The server's copy of the player's game.
struct ResponseGame {
    std::string lastSyncDevice;
    std::int64_t lastSyncStamp = 0;
    std::optional<PlayerData> syncData; ///< Absent until a record has been uploaded.
    std::uint32_t id = 0;

    void Map(JsonMapper& json);
};

struct AuthorizeResponse {
    struct User {
        ResponseGame game;
        std::int64_t creation = 0; ///< When the account was registered.
        std::string type;
        std::string country;
    } user;

    void Map(JsonMapper& json);
};

struct AbStartResponse {
    int abId = 0; ///< Zero when no test was assigned.
    std::string abTrack;
    ResponseLibrary library;

    void Map(JsonMapper& json);
};

struct SyncGetDataResponse {
    ResponseGame game;
    std::uint32_t sessionId = 0;

    void Map(JsonMapper& json);
};

struct SyncSetDataResponse {};

} // namespace tallowby::game
