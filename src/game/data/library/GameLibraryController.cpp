/*
 * Puts a library record into use and reports which one it is. Local loading goes through SetData,
 * which fills the libraries and ends in ChangeStatus. That raises the event to which the
 * controller itself listens to refresh the developer console. The version getters are static and
 * also work with no controller.
 */
#include "game/data/library/GameLibraryController.h"

#include <fmt/format.h>

#include "game/data/hosts/Observers.h"
#include "game/data/library/LibrariesData.h"
#include "game/data/library/LibraryList.h"
#include "game/data/player/Player.h"
#include "services/configuration/ConfigurationData.h"

namespace tallowby::game {

GameLibraryController::GameLibraryController() : SoleInstance("singleton error!") {
    // One handler serves both events, since the console line shows the library's source as well as
    // the player's library mode. It captures `this`, so the subscriptions are kept as members.
    const auto refresh = [this] { RefreshLibraryInfoAtConsoleWidget(); };
    _onStatusChanged = statusChangedEvent.Subscribe(refresh);
    _onLibraryModeChanged = Player::libraryModeChangedEvent.Subscribe(refresh);
}

GameLibraryController::~GameLibraryController() {
    LibraryList::Instance().ClearData();
}

Task<> GameLibraryController::LoadDataFromLocalAsync() {
    const auto local = LocalLibraryProvider::TryGetLibrariesData();
    if (!local)
        throw std::runtime_error("local library initialization failed! Please, check libraries in StreamingAssets.");
    // Not backed up, because the data has just come from local storage, and not marked actual,
    // because the server has yet to confirm it.
    SetData(local->data, false, local->url, local->source, false);
    co_return;
}

// `data` must not be null, as it is dereferenced for loading. The order matters: old items are
// cleared before new ones go in, and the backup follows the load, so a library that throws while
// loading is not cached and the status event is not raised.
void GameLibraryController::SetData(std::shared_ptr<LibrariesData> data, bool withLocalBackup,
                                    const std::string& dataUrl, LibrarySource source, bool isActual) {
    _data = std::move(data);
    _url = dataUrl;
    LibraryList::Instance().ClearData();
    LibraryList::Instance().LoadData(*_data);
    if (withLocalBackup)
        LocalLibraryProvider::SaveLibrariesData(*_data, _url);
    ChangeStatus(source, isActual);
}

// Raises the event even when neither value has changed.
void GameLibraryController::ChangeStatus(LibrarySource source, bool isActual) {
    _source = source;
    _isActual = isActual;
    statusChangedEvent.Invoke();
}

GameLibraryController::VersionInfo GameLibraryController::GetCurrentVersionInfo() {
    const GameLibraryController* controller = TryInstance();
    if (!controller || !controller->_data)
        return {};
    const LibrariesData& data = *controller->_data;
    // The name of an override library takes precedence over the version number.
    if (!data.overrideLibrary.empty())
        return {data.overrideLibrary, true};
    return {configuration::LibraryData::GetLibverForShow(data.version), false};
}

std::string GameLibraryController::GetCurrentVersionForShow() {
    const auto [text, overridden] = GetCurrentVersionInfo();
    // `text` is always set when `overridden` is true, so it can be dereferenced. An override named
    // "test" shows as "prod(test)"; with no library loaded the result is empty.
    return overridden ? fmt::format("prod({})", *text) : text.value_or("");
}

std::string GameLibraryController::GetLibrarySourceLabel(LibrarySource source) {
    switch (source) {
    case LibrarySource::Undefined: return "undef";
    case LibrarySource::Server: return "server";
    case LibrarySource::Cache: return "cache";
    case LibrarySource::Embed: return "embed";
    }
    return "";
}

void GameLibraryController::RefreshLibraryInfoAtConsoleWidget() const {
    auto* console = IDeveloperObserver::TryInstance();
    if (!console)
        return;
    std::string description;
    // The mode label needs a player. Without one, or without data, the console still gets the
    // title, with an empty description.
    if (const Player* player = Player::TryInstance(); player && _data) {
        description = fmt::format("{} | {} {}", Player::GetLibraryModeLabel(player->GetCurrentLibraryMode()),
                                  GetLibrarySourceLabel(_source), _isActual ? "✓" : "?");
    }
    console->OnLibraryInfoChanged(GetCurrentVersionForShow(), description);
}

} // namespace tallowby::game
