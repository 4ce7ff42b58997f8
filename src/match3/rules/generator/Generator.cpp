#include "match3/rules/generator/Generator.h"

#include "match3/core/BaseM3.h"
#include "match3/core/board/Tile.h"
#include "match3/core/utils/M3Exception.h"
#include "match3/core/utils/M3Randomizer.h"
#include "match3/rules/generator/TileGenerationSource.h"
#include "match3/rules/gravity/GravityMech.h"
#include "match3/rules/gravity/GravityMoveProcess.h"
#include "match3/rules/tiles/SimpleTileMech.h"

namespace tallowby::match3 {

namespace {

constexpr double MIN_WEIGHT = 0.000001;
/// Keeps a draw at the very top of the range from slipping past the last variant through rounding.
constexpr float WEIGHT_DRAW_MARGIN = 0.00001f;

} // namespace

void Generator::AddVariant(TileGenerationSource& source, float weight) {
    if (double{weight} >= MIN_WEIGHT)
        _variants.push_back({&source, weight, source.IsUnlimited()});
}

void Generator::AddDrop(bool isLooped, bool isSmart) {
    _dropIsLooped = isLooped;
    _dropIsSmart = isSmart;
}

void Generator::PostLoad() {
    if (_dropIsLooped)
        return;
    for (DropItem& item : _dropItems)
        if (item.tileSource->GetNextTileAllowed())
            item.preCreatedTile = &item.tileSource->GetNextTile();
}

void Generator::SwitchToSimpleGeneration(SimpleTileMech& simpleTileMech) {
    _dropItems.clear();
    _variants.clear();
    for (int colorId : BaseM3::Instance()->ColorIds())
        AddVariant(simpleTileMech.GetOwnTileGenerationSource(colorId), 1);
}

Tile& Generator::GenerateTile() {
    if (Tile* tile = TryGenerateNextDropTile())
        return *tile;

    float totalWeight = 0;
    for (Variant& variant : _variants) {
        variant.isEnabled = variant.isUnlimited || (variant.tileSource->GetNextTileAllowed() &&
                                                    variant.tileSource->SendingTileOnBoardAllowed());
        if (variant.isEnabled)
            totalWeight += variant.weight;
    }
    float draw = _random.GetFloat(0, totalWeight) - WEIGHT_DRAW_MARGIN;
    for (const Variant& variant : _variants) {
        if (!variant.isEnabled)
            continue;
        if (draw < variant.weight)
            return variant.tileSource->GetNextTile();
        draw -= variant.weight;
    }
    throw M3Exception("Generator", "Selection by weight failed!");
}

Tile* Generator::TryGenerateNextDropTile() {
    if (_nextDropItemIndex >= _dropItems.size())
        return nullptr;
    const auto& [source, preCreatedTile] = _dropItems[_nextDropItemIndex];
    if (_dropIsSmart && !((preCreatedTile || source->GetNextTileAllowed()) && source->SendingTileOnBoardAllowed()))
        return nullptr;
    if (++_nextDropItemIndex == _dropItems.size() && _dropIsLooped)
        _nextDropItemIndex = 0;
    return preCreatedTile ? preCreatedTile : &source->GetNextTile();
}

Generator::VirtualFall Generator::TakeNextVirtualFall(int now) {
    int startTime = _nextTileVirtualFallStartTime.value_or(now);
    int dist = _nextTileVirtualFallDist;
    float travelled = GravityMoveProcess::CalcPassedDistByPassedTime(static_cast<float>(now - startTime));
    if (travelled > static_cast<float>(dist - 1)) {
        startTime = now;
        dist = 1;
        travelled = 0;
    }
    _nextTileVirtualFallStartTime = startTime + GravityMech::FREE_CELL_TIMEOUT;
    _nextTileVirtualFallDist = dist + 1;
    return {startTime, travelled - static_cast<float>(dist)};
}

} // namespace tallowby::match3
