#include "platform/files/Folders.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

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

Folders Folders::Default(std::string_view applicationName) {
    return {.persistent = DataHome() / applicationName, .shipped = InstallFolder() / "shipped"};
}

fs::path InstallFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

} // namespace tallowby::platform
