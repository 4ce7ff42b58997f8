/*
 * Builds the error document in two stages. Capture runs when the error is logged and stores what
 * may change before sending: connection, memory, clocks, player, level and chapter. The logger
 * then adds the message, trace, recent lines, screen and last request. ToString nests these values
 * among facts read at the time of sending, and it also works without a player or a library
 * version, writing null for them.
 */
#include "game/analytics/errors/GameLogForm.h"

#include <nlohmann/json.hpp>

#include "game/analytics/Readings.h"
#include "game/data/common/InternetChecker.h"
#include "game/data/library/GameLibraryController.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "platform/async/FrameLoop.h"
#include "platform/core/Json.h"
#include "platform/device/Device.h"
#include "services/assets/BundleLibrary.h"
#include "services/device/OperatingSystem.h"
#include "services/logging/Debug.h"
#include "services/logging/Syslog.h"
#include "services/utils/JsonMapper.h"
#include "services/utils/PreProcessData.h"
#include "services/utils/TimeUtil.h"

namespace tallowby::game {
namespace {

// A braced list whose entries are all pairs starting with a string becomes a JSON object. One
// entry of another shape would turn the whole list into an array, here and in the functions below.
Json SystemData() {
    const DeviceFacts& facts = Device::Instance().Facts();
    const GraphicsFacts graphics = readings::Graphics();
    return {
        {"model", facts.model},
        {"os", facts.operatingSystem},
        {"memory", facts.memoryMb},
        {"lang", facts.language},
        {"gpu_name", graphics.deviceName},
        {"gpu_api", graphics.apiName},
        {"cpu_type", facts.processorType},
        {"cpu_count", facts.processorCount},
        {"max_texture_size", graphics.maxTextureSize},
        {"shader_level", graphics.shaderLevel},
    };
}

Json ErrorData(const GameLogForm& form) {
    return {
        {"build_version", Device::Instance().Facts().versionName},
        {"session_id", form.sessionId},
        {"register", form.registerStamp},
        {"isOnline", form.isOnline},
        {"message", form.message},
        {"elapsed_time", form.elapsedTime},
        {"log", form.debugLog},
        {"stack_trace", form.stackTrace},
        {"capabilities", SystemData()},
        {"current_scene", form.currentScene},
        {"used_memory", form.usedMemory},
        {"clientStamp", form.clientStamp},
        {"level", form.level},
        {"chapter", form.chapter},
    };
}

Json ServerData(const server::SentRequestInfo& request) {
    return {
        {"web", request.systemData.host},
        {"pid", request.systemData.pid},
        {"method", request.method},
        {"duration", ShortestDouble(request.duration)},
        {"generation", ShortestDouble(request.systemData.generation)},
    };
}

Json TypeData(const GameLogForm& form) {
    Player* player = Player::TryInstance();
    const std::optional<std::string> library = GameLibraryController::GetCurrentVersionForLog();
    // Both branches of a conditional need a common type, so an absent value is written as Json(),
    // which is null, and a present one is wrapped in Json.
    return {
        {"iid", player ? Json(player->Settings().InternalId()) : Json()},
        {"build_type", Debug::IsDebugBuild() ? "debug" : "release"},
        {"build_lib", library ? Json(*library) : Json()},
        {"buildStamp", utils::PreProcessData::BuildStamp()},
        {"build_asset_variant", assets::BundleLibItem::PREFERRED_ASSET_VARIANT},
        {"error", ErrorData(form)},
        {"syslog", Syslog::AppProvider().Log()},
        {"requestLog", Syslog::RequestProvider().Log()},
        {"server", ServerData(form.lastRequest)},
    };
}

Json UserData(const GameLogForm& form) {
    return {{"platform", device::OperatingSystem::ExternalPlatformName()}, {"social_id", "none"}, {"uid", form.uid}};
}

} // namespace

GameLogForm GameLogForm::Capture() {
    GameLogForm form;
    form.isOnline = InternetChecker::IsConnectionAvailable();
    form.usedMemory = readings::UsedMemory();
    form.clientStamp = utils::TimeUtil::GetTimestamp();
    // The cast drops the fraction before the multiplication: 12.9 seconds give 12000, not 12900.
    form.elapsedTime = static_cast<std::int64_t>(Time::Real()) * 1000;

    // The identity is read from a player that may still be loading, so early errors can be traced
    // to someone. Level and chapter go through the readings instead, which answer null until the
    // load is done.
    if (Player* player = Player::TryInstance()) {
        // The internal id stands in while the player's own id is empty. With no player at all, uid
        // stays "none".
        form.uid = player->PlayerId().empty() ? player->Settings().InternalId() : player->PlayerId();
        form.sessionId = player->GetData().sessionId;
        form.registerStamp = player->GetData().registerStamp;
    }
    // With no current level the form keeps its default of 0, and the same goes for the chapter
    // below.
    if (const BaseLevelLibItem* level = readings::CurrentLevel())
        form.level = level->id;
    if (const Player* player = readings::LoadedPlayer(); player && player->Quest().CurrentChapter())
        form.chapter = player->Quest().CurrentChapter()->id;
    return form;
}

// The indent of -1 puts the document on one line, with line breaks inside the logs escaped. The
// replace handler writes U+FFFD for bad bytes, where the default one would throw and the report
// could not be built.
std::string GameLogForm::ToString() const {
    const Json document{{"mobile", TypeData(*this)}, {"user", UserData(*this)}};
    // An error may well quote bytes that are not UTF-8.
    return document.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace tallowby::game
