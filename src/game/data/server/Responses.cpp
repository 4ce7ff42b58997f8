/*
 * Ties the members of the server's answers to their JSON keys. Each Map hands the mapper pairs of
 * key and member; a member that is itself an answer type, such as game or library, is described by
 * its own Map.
 */
#include "game/data/server/Responses.h"

#include "services/utils/JsonMapper.h"

namespace tallowby::game {

void ResponseLibrary::Map(JsonMapper& json) {
    json("version", version)("url", url)("name", name);
}

void InitResponse::Game::Map(JsonMapper& json) {
    json("apiUrl", apiUrl)("staticUrl", staticUrl)("pid", pid)("userId", userId);
    // Authvars has no Map of its own, so its members are bound from here by dotted keys.
    json("authvars.platformId", authvars.platformId)("authvars.locale", authvars.locale);
}

void InitResponse::AbTestingItemData::Map(JsonMapper& json) {
    json("id", id)("library", library)("targeting", targeting)("exitTargeting", exitTargeting)("available", available);
}

void InitResponse::Map(JsonMapper& json) {
    json("game", game)("abTesting", abTesting)("initControl", initControl)("libraryList", libraryList);
}

void ResponseGame::Map(JsonMapper& json) {
    json("lastSyncDevice", lastSyncDevice)("lastSyncStamp", lastSyncStamp)("syncData", syncData)("_id", id);
}

void AuthorizeResponse::Map(JsonMapper& json) {
    json("user.game", user.game)("user.creation", user.creation)("user.type", user.type);
    // The country lies one object deeper in the JSON than in User.
    json("user.geoIp.country", user.country);
}

void AbStartResponse::Map(JsonMapper& json) {
    json("abId", abId)("abTrack", abTrack)("library", library);
}

void SyncGetDataResponse::Map(JsonMapper& json) {
    json("game", game)("sessionId", sessionId);
}

} // namespace tallowby::game
