#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "devtools/DeveloperHud.h"
#include "game/app/loading/BareStartFailure.h"
#include "game/boot/App.h"
#include "platform/Engine.h"
#include "platform/async/Clock.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Log.h"
#include "platform/files/BoundedRead.h"
#include "platform/files/Descriptor.h"
#include "platform/files/Files.h"
#include "platform/files/FolderLock.h"
#include "platform/files/Folders.h"
#include "services/configuration/ConfigurationData.h"

namespace {

using namespace tallowby;
using configuration::ConfigurationData;

glm::ivec2 ParseSize(const std::string& text) {
    constexpr int MIN_SIDE = 200;
    constexpr int MAX_SIDE = 8192;
    glm::ivec2 size{0};
    char beyond = 0;
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &size.x, &size.y, &beyond) != 2 || std::min(size.x, size.y) < MIN_SIDE ||
        std::max(size.x, size.y) > MAX_SIDE)
        throw std::runtime_error(fmt::format("--size: expected WxH, each from {} to {}", MIN_SIDE, MAX_SIDE));
    return size;
}

void RequireWritable(const std::filesystem::path& folder) {
    std::error_code error = CreateFolder(folder);
    if (!error && access(folder.c_str(), W_OK | X_OK) != 0)
        error.assign(errno, std::generic_category());
    if (error)
        throw std::runtime_error(
            fmt::format("cannot write to the data folder {}: {}", folder.string(), error.message()));
}

/// As deep as the configuration's reader takes JSON.
constexpr int MAX_DEPTH = 100;

/// Merging and printing recurse, so deeper nesting would overflow the stack before that reader could refuse it.
nlohmann::json ParseShallowJson(const std::string& text) {
    return nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t event, const nlohmann::json&) {
        using Event = nlohmann::json::parse_event_t;
        if ((event == Event::object_start || event == Event::array_start) && depth >= MAX_DEPTH)
            throw std::runtime_error(fmt::format("the JSON nests more than {} deep", MAX_DEPTH));
        return true;
    });
}

/// Lays the members of `patch` over those of `target`, where both are objects, and else puts it in its place. A null
/// takes the place of a shipped value as any other value does, so that a refusal of it can say what the file holds;
/// for the settings' reader a null is as good as a missing member.
void Overlay(nlohmann::json& target, const nlohmann::json& patch) {
    if (!target.is_object() || !patch.is_object()) {
        target = patch;
        return;
    }
    for (const auto& [key, value] : patch.items())
        Overlay(target[key], value);
}

/// The shipped settings; throws, naming their file, when they are missing or cannot be used as they are.
nlohmann::json ReadShippedConfiguration() {
    const auto file = Folders::Instance().shipped / "resources" / (std::string(ConfigurationData::FILE_NAME) + ".json");
    try {
        const auto text = Folders::Instance().ReadResource(ConfigurationData::FILE_NAME);
        if (!text)
            throw std::runtime_error("missing or unreadable");
        ConfigurationData::Parse(*text);
        return ParseShallowJson(*text);
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("the shipped {}: {}", file.string(), error.what()));
    }
}

/// Far more than any settings file holds.
constexpr size_t MAX_SETTINGS_BYTES = 1024 * 1024;
/// For the command behind a `--config <(...)` to write its settings and end.
constexpr std::chrono::seconds SETTINGS_PIPE_DEADLINE{10};

/// The settings file given with `--config`, which may be a pipe; throws, saying why, when it cannot be had.
std::string ReadSettingsFile(const std::filesystem::path& file) {
    try {
        return ReadBounded(file, {.maxBytes = MAX_SETTINGS_BYTES, .pipeDeadline = SETTINGS_PIPE_DEADLINE});
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("cannot read {}: {}", file.string(), error.what()));
    }
}

/// Lays the members of the JSON text of a file over the shipped configuration.
void OverrideConfiguration(const std::filesystem::path& file, const std::string& overrides) {
    nlohmann::json merged = ReadShippedConfiguration();
    try {
        Overlay(merged, ParseShallowJson(overrides));
        ConfigurationData::Replace(ConfigurationData::Parse(merged.dump()));
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
    }
}

} // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
/// The system's message bus, which SDL opens for the window, keeps a buffer until the process ends. SDL's driver for
/// the sound server leaves a little of the server's client library behind at each output it opens, and all of an output
/// that the game leaves to a server that has stopped answering. What SDL loses on its own as its audio stops is left
/// out where the sound output is opened.
extern "C" const char* __lsan_default_suppressions() { // NOLINT(bugprone-reserved-identifier)
    return "leak:libdbus-1.so\nleak:libpulse.so\n";
}
#endif
#endif

int main(int argc, char** argv) {
    OpenClosedStandardStreams();
    EngineOptions options{.title = "Corvetta",
                          .randomSeed = std::random_device()(),
                          .persistentFolder = Folders::DefaultPersistent("corvetta")};
    std::filesystem::path configFile;
    std::string size;

    CLI::App commandLine("Corvetta, a match-3 voyage among pirate islands", "corvetta");
    commandLine.set_version_flag("--version", "corvetta " CORVETTA_VERSION);
    commandLine.add_option("--data-dir", options.persistentFolder, "Where the saved game is kept")->option_text("DIR");
    commandLine.add_option("--config", configFile, "A JSON file of settings laid over the shipped ones")
        ->option_text("FILE");
    commandLine.add_option("--size", size, "The size of the window; a wide one gives the landscape layout")
        ->option_text("WxH");
    RefuseOptionNamesAsValues(commandLine);

    try {
        commandLine.parse(argc, argv);
        if (!size.empty())
            options.screenSize = ParseSize(size);
        RequireWritable(options.persistentFolder);
        // Two games on one folder would each overwrite the other's saves.
        const FolderLock lock(options.persistentFolder);
        // Read before the window opens, so that a refusal opens none and the writer of a pipe keeps none waiting blank.
        const std::optional<std::string> settings =
            configFile.empty() ? std::nullopt : std::optional(ReadSettingsFile(configFile));

        const SystemClock clock;
        Engine engine(clock, options);
        if (settings)
            OverrideConfiguration(configFile, *settings);
        std::optional<game::App> app;
        std::optional<devtools::DeveloperHud> hud;
        try {
            app.emplace(engine);
            hud.emplace();
        } catch (const std::exception& error) {
            // The shipped files are at fault; a player who started the game from a menu sees no terminal.
            Log::Error("The game cannot start: {}", error.what());
            app.reset();
            game::RunBareStartFailure(error.what());
            return EXIT_FAILURE;
        }
        engine.Run();
        return engine.exitCode;
    } catch (const CLI::Success& request) {
        return commandLine.exit(request);
    } catch (const std::exception& error) {
        // Said where it can be: a full or closed stderr, or a pipe whose reader has gone, must not change how it ends.
        std::signal(SIGPIPE, SIG_IGN);
        std::fprintf(stderr, "corvetta: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
