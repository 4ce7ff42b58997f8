#pragma once

#include <string_view>

namespace tallowby::localserver {

/// Written into a new data folder. It also supplies whatever an edited file leaves out; docs/server.md explains it.
constexpr std::string_view DEFAULT_INIT_FILE = R"({
  "user": {"type": "user", "geoIp": {"country": ""}},
  "libraries": {},
  "abTesting": [],
  "initControl": {
    "appVersionV2": "",
    "libraryUpdateVersionV2": "",
    "softLibraryUpdateVersionV2": "",
    "marketUrl": "https://corvetta.example/download",
    "autoSyncTime": 5,
    "kibanaSyncTime": 40,
    "pingSyncTime": 30,
    "maxTimeDelta": 1,
    "syslog": {"appLogsLimit": 1000, "requestsLogsLimit": 1000},
    "window": {
      "versionControl": {
        "title": "Two logbooks",
        "description": "Your progress here differs from the one saved online. Which do you want to keep?"
      },
      "appVersion": {
        "title": "Time to refit",
        "description": "A new version of Corvetta is out. Update the game to sail on.",
        "okBtn": "Update"
      },
      "libraryUpdate": {
        "title": "New waters",
        "description": "Update the game to get the newest levels and islands.",
        "okBtn": "Update",
        "cancelBtn": "Later"
      },
      "libraryError": {
        "title": "Cargo delayed",
        "description": "Some game data could not be downloaded. Check your connection and try again.",
        "tryLater": "Later",
        "retry": "Retry",
        "support": "Support"
      }
    }
  }
}
)";

} // namespace tallowby::localserver
