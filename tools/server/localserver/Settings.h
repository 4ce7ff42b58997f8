#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tallowby::localserver {

struct Settings {
    std::string project;
    /// The secret that the game signs its requests with.
    std::string key;
    /// On the loopback interface; 0 takes any free port.
    int port = 0;
    /// Receives the certificate, the editable init file and everything that the game reports.
    std::filesystem::path dataFolder;
    /// Served as static content.
    std::filesystem::path hostedFolder;
    /// The game's "LibraryList.txt", which names the production library of each locale.
    std::filesystem::path libraryIndex;
    /// How large each report file ("statistics.jsonl" and the others) may grow before it is set aside.
    uintmax_t reportFileLimit = 64 << 20;
};

} // namespace tallowby::localserver
