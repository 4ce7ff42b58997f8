#include "platform/files/Folders.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

#include "platform/files/Files.h"

namespace tallowby::platform {
namespace {

namespace fs = std::filesystem;

fs::path DataHome() {
    // The XDG rules say to ignore a relative path.
    if (const char* configured = std::getenv("XDG_DATA_HOME"); configured && *configured == '/') {
        return configured;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local/share";
    }
    const passwd* user = getpwuid(getuid());
    return user ? fs::path(user->pw_dir) / ".local/share" : fs::current_path();
}

} // namespace

Folders::Folders(fs::path persistentFolder, fs::path shippedFolder)
    : persistent(std::move(persistentFolder)), shipped(std::move(shippedFolder)) {
    CreateFolder(persistent);
}

fs::path Folders::DefaultPersistent(std::string_view applicationName) {
    return DataHome() / applicationName;
}

fs::path Folders::DefaultShipped() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "shipped";
}

std::optional<std::string> Folders::ReadResource(const std::string& name) const {
    const auto json = ReadFile(shipped / "resources" / (name + ".json"));
    return json ? json : ReadFile(shipped / "resources" / (name + ".txt"));
}

} // namespace tallowby::platform
