#include "match3/rules/generator/GeneratorMech.h"

#include <algorithm>
#include <cstddef>

#include <fmt/format.h>

#include "match3/core/BaseM3.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/core/board/TileVariant.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/utils/Lists.h"
#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechInterfaces.h"
#include "match3/rules/generator/Generator.h"
#include "match3/rules/generator/GeneratorLevelMech.h"
#include "match3/rules/generator/TileGenerationSource.h"
#include "match3/rules/gravity/GravityMech.h"

namespace tallowby::match3 {

void GeneratorMech::Load(const BaseLevel& level) {
    const auto& data = level.GetMech<GeneratorLevelMech>();
    generatableColorIds = data.generatableColorIds;
    for (int colorId : generatableColorIds)
        if (!BaseM3::Instance()->FindColorById(colorId))
            Raise(fmt::format("unknown tile color: {}", colorId));
    // A variant without a source is refused even when no generator would use it.
    for (TileVariant variant : data.tileVariants)
        FindSource(variant);
    for (const auto& [pos, props] : data.generators)
        AddGenerator(pos, props, data.tileVariants);
}

TileGenerationSource& GeneratorMech::FindSource(TileVariant variant) const {
    auto* owner = api->FindMech<ITileOwnMech>(variant.parentMechId);
    if (!owner)
        Raise(fmt::format("Suitable mech is not found for id: {}", variant.parentMechId));
    return owner->GetOwnTileGenerationSource(variant.subId);
}

void GeneratorMech::AddGenerator(GridCell pos, const GeneratorProps& props, const std::vector<TileVariant>& variants) {
    BoardCell* cell = api->GetBoardCell(pos);
    if (!cell)
        Raise(fmt::format("generator cell {} is outside the board!", pos.ToString()));
    Generator& generator = generators.emplace_back(*cell, api->random);
    cell->generator = &generator;

    for (std::size_t i = 0; i < variants.size(); ++i)
        generator.AddVariant(FindSource(variants[i]), props.weights.at(i));
    generator.AddDrop(props.drop.isLooped, props.drop.isSmart);
    for (TileVariant item : props.drop.items) {
        if (!Lists::Contains(variants, item))
            Raise(fmt::format("drop item {} is not among the generated tiles!", item.ToString()));
        generator.AddDropItem(FindSource(item));
    }
}

int GeneratorMech::TryPostLoad(const BaseLevel&) {
    if (const auto empty = std::ranges::find_if(generators, &Generator::HasZeroTotalWeight);
        empty != generators.end()) {
        LevelLoadingResultCode::param = empty->Cell().pos;
        return LevelLoadingResultCode::ZERO_WEIGHTS_IN_GENERATOR;
    }
    for (Generator& generator : generators)
        generator.PostLoad();
    return LevelLoadingResultCode::OK;
}

void GeneratorMech::Start() {
    for (Generator& generator : generators)
        TryGenerateForCell(generator.Cell());
}

void GeneratorMech::EnableMatchSuppressionMode() {
    for (Generator& generator : generators)
        generator.SwitchToSimpleGeneration(*api->simpleTileMech);
}

void GeneratorMech::TryGenerateForCell(BoardCell& cell) {
    if (!cell.generator || cell.fixedTile || cell.HasFigMoveInLock())
        return;
    Tile& tile = cell.generator->GenerateTile();
    const Generator::VirtualFall fall = cell.generator->TakeNextVirtualFall(api->LevelRoundPassedTime());
    tile.Move(cell.pos.TopLeftNode() + api->gravityMech->Dir().Vector() * fall.offset);
    api->AddTileOnBoard(tile);
    if (listener)
        listener->OnStartTileFallToGeneratorCell(tile, cell);
    api->gravityMech->StartOuterMoveProcess(tile, cell, fall.startTime);
}

} // namespace tallowby::match3
