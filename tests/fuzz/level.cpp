// Imports a level file, loads it, and sets a jet and the tools to work on it.

#include "fuzz/ModelFuzzing.h"
#include "match3/core/level/LevelImporter.h"
#include "match3/rules/input/InputActions.h"

using namespace tallowby::match3;

namespace {

/// Painting a far bigger board that has no solution is legal, but too slow to fuzz.
constexpr int MAX_CELL_COUNT = 12 * 12;

void Play(std::string_view text, Level& level, LevelRound& round) {
    const JsonLevelImporter importer(text);
    level.Import(importer);
    const GridRect area = importer.BoardArea();
    level.LoadRandomSeed(1);
    if (area.CellCount() > MAX_CELL_COUNT || round.Load(level) != 0)
        return;
    round.TryTriggerInputAction(DbgJetAction(area.CenterCell()));
    for (BoostActionType tool : {BoostActionType::Saber, BoostActionType::Anchor}) {
        round.Update(1500);
        round.TryTriggerInputAction(BoostAction(tool, area.CenterCell()));
    }
    round.Update(2000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return RunFuzzedRound(data, size, Play);
}
