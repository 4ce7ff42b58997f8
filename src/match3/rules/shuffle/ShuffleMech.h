#pragma once

#include <vector>

#include "match3/rules/Mech.h"
#include "match3/rules/MechInterfaces.h"

namespace tallowby::match3 {

struct BoardCell;
class Tile;

class IShuffleMechListener {
public:
    virtual ~IShuffleMechListener() = default;
    virtual void OnShuffleStart() {}
    /// The tile is already fixed in its new cell.
    virtual void OnShuffleMoveTile(Tile&, BoardCell& /*fromCell*/, BoardCell& /*toCell*/) {}
    /// After `DURATION`, or at once when no arrangement was found.
    virtual void OnShuffleDone() {}
};

struct ShuffledTileInfo {
    Tile* tile;
    BoardCell* srcCell;
    BoardCell* destCell = nullptr;
};

/// Rearranges a board that has no move left; the round is lost if no arrangement has one.
///
/// It first permutes colours until the pattern has a move and no match, then sends each tile, with its own colour, to
/// a nearby cell that needs that colour.
class ShuffleMech : public Mech, public ISystemStabilizationReactMech {
public:
    /// In ms; input is locked meanwhile.
    static constexpr int DURATION = 500;
    static constexpr int MAX_ATTEMPTS = 100000;

    int SystemStabilizationReactOrder() const override { return 110; }
    void ReactOnSystemStabilization() override { TryMakeShuffle(false); }
    bool TryForceShuffleForDebug() { return TryMakeShuffle(true); }

    /// Of the running shuffle.
    const std::vector<ShuffledTileInfo>& EnumerateShuffledTileInfos() const { return _shuffledTileInfos; }
    int ShuffleCount() const { return _shuffleCount; }

    IShuffleMechListener* listener = nullptr;

private:
    bool TryMakeShuffle(bool forcedForDebug);
    bool MakeShuffle();
    /// Gives the colours of the tiles that may move.
    std::vector<int> DetectTilesToPaint();
    bool TryFindColoring(std::vector<int> colorIds);
    void MoveTiles();
    BoardCell& ChooseDestCellForTile(const Tile& tile, const BoardCell& srcCell);
    void ReportDone();

    std::vector<ShuffledTileInfo> _shuffledTileInfos;
    int _shuffleCount = 0;
};

} // namespace tallowby::match3
