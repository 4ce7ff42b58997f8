#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <pwd.h>
#include <sys/file.h>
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

/// In the system's words, why a file that could not be read can't be.
std::string WhyUnreadable(const fs::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return strerror(errno);
    close(descriptor);
    return "it is not a file";
}

/// Takes the project, the key and, unless one is chosen, the port from the game's own configuration.
void ReadGameConfiguration(const fs::path& shipped, Settings& settings) {
    const fs::path file = shipped / "resources/GameConfiguration.json";
    const auto text = ReadFile(file);
    if (!text)
        throw std::runtime_error(fmt::format("Can't read {}: {}", file.string(), WhyUnreadable(file)));
    std::string host;
    try {
        const auto configuration = nlohmann::json::parse(*text);
        settings.project = configuration.at("projectName");
        settings.key = configuration.at("server").at("key");
        if (settings.port < 0)
            host = configuration.at("server").at("currentHostUrl");
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(fmt::format("Can't use {}: {}", file.string(), error.what()));
    }
    settings.libraryIndex = shipped / "LibraryList.txt";
    if (settings.port < 0) {
        const size_t colon = host.rfind(':');
        if (colon == std::string::npos)
            throw std::runtime_error("The configured host names no port; choose one with --port");
        settings.port = std::stoi(host.substr(colon + 1));
    }
}

/// Keeps the data folder to this server until the process ends, however it ends: a second server there would number
/// new players alike and replace the certificate that the first one's players trust. The folder is made if need be.
void LockDataFolder(const fs::path& folder) {
    std::error_code made;
    fs::create_directories(folder, made);
    if (made)
        throw std::runtime_error(
            fmt::format("cannot write to the data folder {}: {}", folder.string(), made.message()));
    const int file = open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (file >= 0 && flock(file, LOCK_EX | LOCK_NB) == 0)
        return; // The descriptor stays open, and the lock held, for the rest of the process.
    const int error = errno;
    throw std::runtime_error(error == EWOULDBLOCK
                                 ? fmt::format("the data folder {} is in use by another server", folder.string())
                                 : fmt::format("cannot lock the data folder {}: {}", folder.string(), strerror(error)));
}

/// Opens /dev/null in the place of each standard stream that the process was started without, so that no file or
/// connection that it opens takes that number and gets what is written there. The game has the same in its platform
/// layer.
void OpenClosedStandardStreams() {
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream)
        if (fcntl(stream, F_GETFD) == -1 && errno == EBADF)
            open("/dev/null", O_RDWR); // The lowest number free, which is this one.
}

/// Takes no option's name for the value of another: `--data --help` must not make a folder called "--help". The
/// game has the same rule in its platform layer, which the server does not link.
void RefuseOptionNamesAsValues(CLI::App& options) {
    const auto refuse = [](const std::string& value) {
        const bool named = value.size() > 1 && value[0] == '-' && !std::isdigit(static_cast<unsigned char>(value[1]));
        return named ? "expected a value, not " + value : std::string();
    };
    for (CLI::Option* option : options.get_options())
        if (option->get_expected_min() > 0)
            option->check(refuse);
}

void ServeUntilSignalled(const Settings& settings) {
    // Blocked before the server's threads start, so that they inherit the mask and only this thread gets the signal.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // The hangup of its terminal too, unless that was ignored when it started, as `nohup` has it.
    struct sigaction hangup{};
    if (sigaction(SIGHUP, nullptr, &hangup) == 0 && hangup.sa_handler != SIG_IGN)
        sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const LocalServer server(settings);
    fmt::print("Serving https://{}, with its data in {}\n", server.Host(), settings.dataFolder.string());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
}

} // namespace

int main(int argc, char** argv) {
    OpenClosedStandardStreams();
    const fs::path install = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    fs::path shipped = install / "shipped";
    Settings settings{.port = -1, .dataFolder = DefaultDataFolder(), .hostedFolder = install / "hosted"};

    CLI::App options("Corvetta's game server and static content host, for this machine only");
    options.add_option("--port", settings.port, "By default the configured host's; 0 takes any free port")
        ->check(CLI::Range(0, 65535));
    options.add_option("--data", settings.dataFolder, "Where the server keeps its files")->capture_default_str();
    options.add_option("--hosted", settings.hostedFolder, "The static content")->capture_default_str();
    options.add_option("--shipped", shipped, "The game's shipped folder")->capture_default_str();
    RefuseOptionNamesAsValues(options);
    CLI11_PARSE(options, argc, argv);

    try {
        ReadGameConfiguration(shipped, settings);
        LockDataFolder(settings.dataFolder);
        ServeUntilSignalled(settings);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // Said where it can be: a full or closed stderr, or a pipe whose reader has gone, must not change how it ends.
        std::signal(SIGPIPE, SIG_IGN);
        std::fprintf(stderr, "corvetta-server: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
