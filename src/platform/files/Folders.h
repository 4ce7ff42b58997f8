#pragma once

#include <filesystem>

namespace tallowby::platform {

/// Where the application's files live.
struct Folders {
    /// The player's own data; survives updates.
    std::filesystem::path persistent;
    /// The read-only content that comes with the programs.
    std::filesystem::path shipped;

    /// `$XDG_DATA_HOME/<applicationName>` (by default below ~/.local/share), and "shipped" beside the programs' folder.
    static Folders Default(std::string_view applicationName);
};

/// The folder that holds the folder of the running program.
std::filesystem::path InstallFolder();

} // namespace tallowby::platform
