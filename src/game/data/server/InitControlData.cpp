/*
 * Binds the fields of the server's control data to their JSON names. `window` is handed over whole
 * and has its own `Map`, while the smaller nested structs are bound member by member under dotted
 * names.
 */
#include "game/data/server/InitControlData.h"

#include "services/utils/JsonMapper.h"

namespace tallowby::game {

void InitControlData::WindowTexts::Map(JsonMapper& json) {
    json("versionControl.title", versionControl.title)("versionControl.description", versionControl.description);
    json("appVersion.title", appVersion.title)("appVersion.description", appVersion.description);
    json("appVersion.okBtn", appVersion.okBtn);
    json("libraryUpdate.title", libraryUpdate.title)("libraryUpdate.description", libraryUpdate.description);
    json("libraryUpdate.okBtn", libraryUpdate.okBtn)("libraryUpdate.cancelBtn", libraryUpdate.cancelBtn);
    // `LibrarySwitcher` pairs `retry` with `tryLater` when a new library fails, and with `support`
    // when the current one lacks bundles.
    json("libraryError.title", libraryError.title)("libraryError.description", libraryError.description);
    json("libraryError.tryLater", libraryError.tryLater)("libraryError.retry", libraryError.retry);
    json("libraryError.support", libraryError.support);
}

void InitControlData::Map(JsonMapper& json) {
    json("bundleLoaderProcessCount", bundleLoaderProcessCount)("window", window)("appVersionV2", appVersionV2);
    // `LibrarySwitcher::Run` compares the application's version with `libraryUpdateVersionV2`
    // first, and looks at the soft one only if that passes.
    json("libraryUpdateVersionV2", libraryUpdateVersionV2)("softLibraryUpdateVersionV2", softLibraryUpdateVersionV2);
    json("marketUrl", marketUrl)("autoSyncTime", autoSyncTime)("kibanaSyncTime", kibanaSyncTime);
    json("pingSyncTime", pingSyncTime)("maxTimeDelta", maxTimeDelta);
    json("syslog.appLogsLimit", syslog.appLogsLimit)("syslog.requestsLogsLimit", syslog.requestsLogsLimit);
}

} // namespace tallowby::game
