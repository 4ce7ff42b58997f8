/*
 * Runs match-3 levels from the command line and prints one line of JSON for each round or level.
 * `main` hands over to `Run`, which parses the arguments and then checks levels, replays a text or
 * lets the bot play. Exceptions that escape `Run` end in `main` as a message on stderr and the
 * exit code for bad input.
 */
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "match3/M3.h"
#include "sim/Simulation.h"

namespace {

constexpr int BAD_INPUT = 2;
// Keeps the sum of seed and round number within an int: at most 1073741823 + 1073741822 =
// 2147483645, just under the limit of 2147483647.
constexpr int HALF_INT = std::numeric_limits<int>::max() / 2;
constexpr int SLOWEST_PACE_MS = 60'000;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("Cannot read " + path);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// Prints a line for each level: whether the model loads it as the game does, and if not, why. Each line is out before
/// the next level is read, so that a level that stops the program is the first without one.
int Check(const std::vector<std::string>& levelPaths) {
    bool allLoad = true;
    for (const std::string& path : levelPaths) {
        nlohmann::ordered_json line{{"level", path}, {"error", nullptr}};
        // Reading, building and starting all happen inside the `try`, so an unreadable file gets
        // its line like a level that fails to load, and the loop goes on to the next.
        try {
            tallowby::sim::Simulation simulation(ReadFile(path), std::filesystem::path(path).filename().string());
            simulation.Start(1);
        } catch (const std::exception& error) {
            line["error"] = error.what();
            allLoad = false;
        }
        fmt::print("{}\n", line.dump());
        std::fflush(stdout);
    }
    // One failed level is enough for the failing exit code, but only after every level has had its
    // turn.
    return allLoad ? 0 : BAD_INPUT;
}

int Run(int argc, char** argv) {
    std::string levelPath;
    std::string replayText;
    std::optional<int> untilMs;
    int seed = 1;
    int games = 1;
    int paceMs = 0;

    CLI::App app(
        "Plays rounds of a Corvetta level without a window, or checks that levels load, and prints a line of JSON "
        "for each round or level.");
    // Exactly one subcommand has to be given, so whatever is neither `check` nor `replay` further
    // down is `play`.
    app.require_subcommand(1);
    CLI::App* replay = app.add_subcommand("replay", "Play a replay text");
    replay->add_option("LEVEL", levelPath, "The level file")->required();
    replay->add_option("REPLAY", replayText, "The replay text")->required();
    replay->add_option("--until", untilMs, "Stop at this round time, in ms")->check(CLI::Range(0, HALF_INT));
    CLI::App* play = app.add_subcommand("play", "Let the bot play");
    play->add_option("LEVEL", levelPath, "The level file")->required();
    play->add_option("--seed", seed, "The seed of the first round")->check(CLI::Range(0, HALF_INT));
    play->add_option("--games", games, "How many rounds to play")->check(CLI::Range(1, HALF_INT));
    play->add_option("--pace", paceMs, "The least ms between moves")->check(CLI::Range(0, SLOWEST_PACE_MS));
    std::vector<std::string> levelPaths;
    CLI::App* check = app.add_subcommand("check", "Say of each level file whether it loads");
    check->add_option("LEVELS", levelPaths, "The level files")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // A request for help also arrives as a `ParseError`. `exit` prints the text and returns 0
        // for it, while the library's various error codes all become `BAD_INPUT`.
        return app.exit(error) == 0 ? 0 : BAD_INPUT;
    }

    // Made only once the arguments are good, and before any simulation, so it outlives them all.
    const tallowby::match3::M3 engine;
    if (check->parsed())
        return Check(levelPaths);
    // `replay` and `play` both fill `levelPath`, so one simulation serves either. It plays all the
    // rounds in turn: `--seed 5 --games 3` uses the seeds 5, 6 and 7.
    tallowby::sim::Simulation simulation(ReadFile(levelPath), std::filesystem::path(levelPath).filename().string());
    if (replay->parsed())
        fmt::print("{}\n", simulation.Replay(replayText, untilMs).ToJson());
    else
        for (int game = 0; game < games; ++game)
            fmt::print("{}\n", simulation.Play(seed + game, paceMs).ToJson());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        // Said where it can be: a full or closed stderr, or a pipe whose reader has gone, must not change how it ends.
        std::signal(SIGPIPE, SIG_IGN);
        std::fprintf(stderr, "corvetta-sim: %s\n", error.what());
        return BAD_INPUT;
    }
}
