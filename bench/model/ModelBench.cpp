// What a round of the model costs: the bot's moves, and what the round allocates once it has warmed up.

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bench/support/Figures.h"
#include "match3/M3.h"
#include "match3/rules/LevelRound.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechId.h"
#include "sim/Bot.h"
#include "sim/Simulation.h"

namespace {

/// Every allocation of the program; the model runs on one thread.
std::size_t allocationCount = 0;

} // namespace

void* operator new(std::size_t size) {
    ++allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

/// The standard library's stable sorts take their buffers through this one, and give them back through the plain
/// delete.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocationCount;
    return std::malloc(size == 0 ? 1 : size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace tallowby::match3 {
namespace {

using Json = nlohmann::json;

/// Enough moves for every pool and list of the round to reach its working size.
constexpr int WARM_UP_MOVES = 500;

constexpr double MOVES_A_SECOND_TARGET = 10'000;

/// Of each booster, one in this many new tiles, and a colour bomb a third as often.
constexpr double BOOSTER_WEIGHT = 0.06;

/// A board of ordinary tiles of all five colours, fed from the top, whose goal and turns never run out. With
/// boosters, the generators also drop each kind of booster now and then.
std::string PlainLevel(int rowCount, int colCount, bool withBoosters) {
    Json board = {{"rowCount", rowCount}, {"colCount", colCount}};
    Json generator = {{"usuals", {{"props", {{"w", Json::array()}}}}}};
    for (int index = 0; index < rowCount * colCount; ++index)
        board["cells"].push_back(index);
    for (int col = 0; col < colCount; ++col)
        generator["usuals"]["poses"].push_back(col);
    for (int colorId = 1; colorId <= 5; ++colorId) {
        generator["colors"].push_back(colorId);
        generator["tiles"].push_back({{"m", MechId::SIMPLE_TILE}, {"t", colorId}});
        generator["usuals"]["props"]["w"].push_back(1);
    }
    for (int type = 1; withBoosters && type <= 4; ++type) {
        generator["tiles"].push_back({{"m", MechId::BOOST_TILE}, {"t", type}});
        generator["usuals"]["props"]["w"].push_back(type == 4 ? BOOSTER_WEIGHT / 3 : BOOSTER_WEIGHT);
    }
    const Json goal = {{"goals", {{{"smi", MechId::SIMPLE_TILE}, {"c", 1'000'000'000}, {"si", 1}}}}};
    const Json blocks = {{{"id", "board"}, {"reqVer", 3}, {"data", board.dump()}},
                         {{"id", "generator"}, {"reqVer", 1}, {"data", generator.dump()}},
                         {{"id", "goal"}, {"reqVer", 1}, {"data", goal.dump()}},
                         {{"id", "turn"}, {"reqVer", 1}, {"data", Json{{"count", 1'000'000}}.dump()}}};
    return Json{{"project", "corvetta"}, {"buildVer", 1}, {"buildCoreVer", 3}, {"blocks", blocks}}.dump();
}

/// One round on a 9 by 9 board, as the simulator plays it: the bot moves on a board at rest, and the round runs until
/// it is at rest again. The target is 10,000 moves a second on one core on the plain board, which makes and fires
/// boosters from its own matches, and no allocation by the cascades (timeline tasks, tiles, hits, matches and falls)
/// once warm, on either board; the move itself also logs the action. The board whose generators drop boosters too is
/// a harder case, shown beside it without a target. The counters are per move.
void BotMoves(benchmark::State& state, bool withBoosters) {
    const M3 engine;
    sim::Simulation simulation(PlainLevel(9, 9, withBoosters));
    simulation.Start(1);
    sim::Bot bot(1);
    LevelRound& round = simulation.round;
    MechApi& api = round.Api();

    std::size_t moveAllocations = 0;
    std::size_t cascadeAllocations = 0;
    const auto playMove = [&] {
        const match3::InputActionPtr action = bot.ChooseAction(api);
        const std::size_t beforeMove = allocationCount;
        if (!action || !round.TryTriggerInputAction(action))
            return false;
        const std::size_t beforeCascade = allocationCount;
        simulation.Settle();
        moveAllocations += beforeCascade - beforeMove;
        cascadeAllocations += allocationCount - beforeCascade;
        return true;
    };
    for (int move = 0; move < WARM_UP_MOVES; ++move)
        if (!playMove())
            return state.SkipWithError("the bot found no move");
    moveAllocations = cascadeAllocations = 0;

    for (auto _ : state)
        if (!playMove())
            return state.SkipWithError("the bot found no move");

    state.SetItemsProcessed(state.iterations());
    state.counters["moveAllocs"] =
        benchmark::Counter(static_cast<double>(moveAllocations), benchmark::Counter::kAvgIterations);
    state.counters["cascadeAllocs"] =
        benchmark::Counter(static_cast<double>(cascadeAllocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BotMoves, plain, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BotMoves, boosters, true)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tallowby::match3

int main(int argc, char** argv) {
    using namespace tallowby::bench;
    return RunBenchmarks(argc, argv, [](const benchmark::BenchmarkReporter::Run& run) {
        const bool withBoosters = run.benchmark_name().ends_with("boosters");
        const char* board = withBoosters ? "with boosters" : "plain tiles";
        ReportFigure(fmt::format("Model: bot moves a second on one core, {}", board),
                     run.counters.at("items_per_second"), "",
                     withBoosters ? Target{} : Target::AtLeast(tallowby::match3::MOVES_A_SECOND_TARGET));
        ReportFigure(fmt::format("Model: allocations by a move's cascades, {}", board),
                     run.counters.at("cascadeAllocs"), "", Target::AtMost(0));
    });
}
