#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Singleton.h"

namespace tallowby::platform {

/// Where the application's files live.
class Folders : public Singleton<Folders> {
public:
    /// Creates the persistent folder if it can.
    Folders(std::filesystem::path persistentFolder, std::filesystem::path shippedFolder);

    /// `$XDG_DATA_HOME/<applicationName>`, by default below ~/.local/share.
    static std::filesystem::path DefaultPersistent(std::string_view applicationName);
    /// "shipped", beside the folder of the running program.
    static std::filesystem::path DefaultShipped();

    /// The text of the shipped file "resources/<name>.json" or "resources/<name>.txt".
    std::optional<std::string> ReadResource(const std::string& name) const;

    /// The player's own data; survives updates.
    const std::filesystem::path persistent;
    /// The read-only content that comes with the programs.
    const std::filesystem::path shipped;
};

} // namespace tallowby::platform
