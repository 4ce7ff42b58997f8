#pragma once

#include <string>

namespace tallowby {
class JsonMapper;
}

namespace tallowby::game {

/// How the server steers this run. Periods are seconds.
struct InitControlData {
    /// The texts of the windows that may open during start-up.
    struct WindowTexts {
        struct VersionControl {
            std::string title, description;
        } versionControl;
        struct AppVersion {
            std::string title, description, okBtn;
        } appVersion;
        struct LibraryUpdate {
            std::string title, description, okBtn, cancelBtn;
        } libraryUpdate;
        struct LibraryError {
            std::string title, description, tryLater, retry, support;
        } libraryError;

        void Map(JsonMapper& json);
    };

    int bundleLoaderProcessCount = 0;
    WindowTexts window;
    std::string appVersionV2;               ///< An older application must update.
    std::string libraryUpdateVersionV2;     ///< An older application is asked to update, and keeps its library.
    std::string softLibraryUpdateVersionV2; ///< An older application silently keeps its library.
    std::string marketUrl;
    int autoSyncTime = 0;
    int kibanaSyncTime = 0; ///< Between uploads of error reports.
    int pingSyncTime = 0;
    float maxTimeDelta = 0; ///< The largest step of the device's clock that counts as time passed.
    struct Syslog {
        int appLogsLimit = 0;
        int requestsLogsLimit = 0;
    } syslog;

    void Map(JsonMapper& json);
};

} // namespace tallowby::game
