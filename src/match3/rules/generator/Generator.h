#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace tallowby::match3 {

struct BoardCell;
class M3Randomizer;
class SimpleTileMech;
class Tile;
class TileGenerationSource;

/// Chooses the tiles that enter the board at one cell: from its drop list while that lasts, else by weight.
class Generator {
public:
    /// A new tile starts outside the board as if it were one of a stream that has been falling since `startTime`.
    struct VirtualFall {
        int startTime;
        /// In cells along gravity, so negative.
        float offset;
    };

    Generator(BoardCell& cell, M3Randomizer& random) : _cell(cell), _random(random) {}

    BoardCell& Cell() const { return _cell; }
    bool HasZeroTotalWeight() const { return _variants.empty(); }

    /// A weight of practically 0 adds nothing.
    void AddVariant(TileGenerationSource& source, float weight);
    void AddDrop(bool isLooped, bool isSmart);
    void AddDropItem(TileGenerationSource& source) { _dropItems.push_back({&source}); }
    /// Makes a one-time drop list's tiles in advance, so that they count against their sources' totals from the start.
    void PostLoad();
    /// From now on, simple tiles of all the engine's colours alike.
    void SwitchToSimpleGeneration(SimpleTileMech& simpleTileMech);

    Tile& GenerateTile();
    /// The next tile's place in the stream; a stream that has broken off starts again.
    VirtualFall TakeNextVirtualFall(int now);

private:
    struct Variant {
        TileGenerationSource* tileSource;
        float weight;
        /// Kept here from the source, which a draw then need not read.
        bool isUnlimited = false;
        bool isEnabled = false;
    };

    struct DropItem {
        TileGenerationSource* tileSource;
        Tile* preCreatedTile = nullptr;
    };

    Tile* TryGenerateNextDropTile();

    BoardCell& _cell;
    M3Randomizer& _random;
    std::vector<Variant> _variants;
    std::vector<DropItem> _dropItems;
    std::size_t _nextDropItemIndex = 0;
    bool _dropIsLooped = false;
    bool _dropIsSmart = false;
    std::optional<int> _nextTileVirtualFallStartTime;
    /// In cells outside the board.
    int _nextTileVirtualFallDist = 1;
};

} // namespace tallowby::match3
