#include "match3/rules/generator/GeneratorLevelMech.h"

#include <stdexcept>

#include "match3/core/board/TileVariant.h"
#include "match3/core/level/JsonRecord.h"
#include "match3/core/level/LevelImporter.h"

namespace tallowby::match3 {

namespace {

constexpr int LOOPED_DROP_FLAG = 1;
constexpr int SMART_DROP_FLAG = 2;

TileVariant ReadVariant(const JsonRecord& record) {
    return {record.Int("m"), record.Int("t")};
}

GeneratorProps ReadProps(const JsonRecord& record) {
    const JsonRecord drop = record.Record("d");
    const int flags = drop.Int("f");
    GeneratorProps props{
        record.Floats("w"), {(flags & LOOPED_DROP_FLAG) != 0, (flags & SMART_DROP_FLAG) != 0}, record.Text("wl")};
    for (const JsonRecord& item : drop.Records("i"))
        props.drop.items.push_back(ReadVariant(item.Record("t")));
    return props;
}

} // namespace

void GeneratorMechBlockDataV1::Read(const JsonRecord& record) {
    colors = record.Ints("colors");
    for (const JsonRecord& tile : record.Records("tiles"))
        tiles.push_back(ReadVariant(tile));
    const JsonRecord usuals = record.Record("usuals");
    usualPoses = usuals.Ints("poses");
    usualProps = ReadProps(usuals.Record("props"));
    for (const JsonRecord& custom : record.Records("customs"))
        customs.push_back({custom.Int("c"), ReadProps(custom.Record("p"))});
}

void GeneratorLevelMech::Import(const BaseLevelImporter& importer) {
    const auto& block = importer.GetBlock<BlockData>();
    const auto checkWeights = [&](const GeneratorProps& props) {
        if (props.weights.size() != block.tiles.size())
            throw std::runtime_error("invalid data!");
    };

    generatableColorIds = block.colors;
    tileVariants = block.tiles;
    checkWeights(block.usualProps);
    for (int cellIndex : block.usualPoses)
        generators.push_back({importer.CellAt(cellIndex), block.usualProps});
    for (const auto& custom : block.customs) {
        checkWeights(custom.props);
        generators.push_back({importer.CellAt(custom.cellIndex), custom.props});
    }
}

} // namespace tallowby::match3
