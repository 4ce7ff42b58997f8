#include <csignal>
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <unistd.h>

#include "localserver/Disk.h"
#include "localserver/LocalServer.h"

namespace {

namespace fs = std::filesystem;
using namespace tallowby::localserver;

/// Inside the game's own persistent folder, which is where the game looks for the certificate. The server links none
/// of the game's layers, so this follows the same rule as the game's folders on its own.
fs::path DefaultDataFolder() {
    fs::path dataHome;
    if (const char* configured = std::getenv("XDG_DATA_HOME"); configured && *configured == '/')
        dataHome = configured;
    else if (const char* home = std::getenv("HOME"); home && *home)
        dataHome = fs::path(home) / ".local/share";
    else if (const passwd* user = getpwuid(getuid()))
        dataHome = fs::path(user->pw_dir) / ".local/share";
    else
        dataHome = fs::current_path();
    return dataHome / "corvetta/server";
}

/// Takes the project, the key and, unless one is chosen, the port from the game's own configuration.
void ReadGameConfiguration(const fs::path& shipped, Settings& settings) {
    const fs::path file = shipped / "resources/GameConfiguration.json";
    const auto text = ReadFile(file);
    if (!text)
        throw std::runtime_error("Can't read " + file.string());
    const auto configuration = nlohmann::json::parse(*text);
    settings.project = configuration.at("projectName");
    settings.key = configuration.at("server").at("key");
    settings.libraryIndex = shipped / "LibraryList.txt";
    if (settings.port < 0) {
        const std::string host = configuration.at("server").at("currentHostUrl");
        const size_t colon = host.rfind(':');
        if (colon == std::string::npos)
            throw std::runtime_error("The configured host names no port; choose one with --port");
        settings.port = std::stoi(host.substr(colon + 1));
    }
}

void ServeUntilSignalled(const Settings& settings) {
    // Blocked before the server's threads start, so that they inherit the mask and only this thread gets the signal.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const LocalServer server(settings);
    fmt::print("Serving https://{}, with its data in {}\n", server.Host(), settings.dataFolder.string());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
}

} // namespace

int main(int argc, char** argv) {
    const fs::path install = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    fs::path shipped = install / "shipped";
    Settings settings{.port = -1, .dataFolder = DefaultDataFolder(), .hostedFolder = install / "hosted"};

    CLI::App options("Corvetta's game server and static content host, for this machine only");
    options.add_option("--port", settings.port, "By default the configured host's; 0 takes any free port")
        ->check(CLI::Range(0, 65535));
    options.add_option("--data", settings.dataFolder, "Where the server keeps its files")->capture_default_str();
    options.add_option("--hosted", settings.hostedFolder, "The static content")->capture_default_str();
    options.add_option("--shipped", shipped, "The game's shipped folder")->capture_default_str();
    CLI11_PARSE(options, argc, argv);

    try {
        ReadGameConfiguration(shipped, settings);
        ServeUntilSignalled(settings);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "corvetta-server: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
