#pragma once

#include <memory>
#include <string>

#include "match3/core/BaseMech.h"
#include "match3/core/grid/GridCell.h"
#include "match3/core/grid/GridVector.h"

namespace tallowby::match3 {

class BaseMechApi;
struct BoardCell;
class GravityMoveProcess;
class ITileOwnMech;

class ITilePool;
class Tile;

class ITilePositionListener {
public:
    virtual ~ITilePositionListener() = default;
    virtual void OnTilePositionChanged() = 0;
};

class ITileColorListener {
public:
    virtual ~ITileColorListener() = default;
    virtual void OnTileColorChanged() = 0;
};

/// A tile in a round snapshot.
struct TileState {
    virtual ~TileState() = default;

    int id = 0;
    BaseMech* parentMech = nullptr;
    ITilePool* parentPool = nullptr;
    int colorId = 0;
    bool isOnBoard = false;
    GridPoint pos;
    BoardCell* fixedCell = nullptr;
    /// The tile made from this state, while a restore runs.
    Tile* tempTile = nullptr;
};

/// A movable piece: a coloured tile, a booster, a collectible.
///
/// Tiles are pooled, and a killed one may be in use again before the kill returns. Copy what you need before a hit or
/// a kill, and tell whether a kept pointer still means the same tile by its `id`.
class Tile {
public:
    Tile() = default;
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;
    virtual ~Tile() = default;

    void Move(GridPoint newPos);
    void Move(GridCell cellPos) { Move(GridPoint(cellPos.TopLeftNode())); }
    void ChangeColor(int newColorId);
    void ChangeColorSilently(int newColorId) { colorId = newColorId; }
    /// Clears the tile and returns it to its pool.
    void Release();

    bool BelongsTo(int mechId) const { return parentMech && parentMech->id == mechId; }
    GridCell NearestGridCell() const;
    GridPoint CenterPoint() const { return pos + GridVectorF(0.5f, 0.5f); }
    std::string ToString() const;

    virtual std::unique_ptr<TileState> CreateState() const { return std::make_unique<TileState>(); }
    virtual void SaveState(TileState& state) const;
    virtual void LoadState(const TileState& state);

    /// Never reused within a round; 0 while in the pool.
    int id = 0;
    BaseMech* parentMech = nullptr;
    /// The parent mech, as the rules consult it about this tile.
    ITileOwnMech* owner = nullptr;
    /// The top-left corner: a tile at rest in cell (r, c) is at (r, c).
    GridPoint pos;
    /// Null while the tile moves.
    BoardCell* fixedCell = nullptr;
    GravityMoveProcess* currentGravityMoveProcess = nullptr;
    bool isOnBoard = false;
    bool isInPool = true;

    /// 0 or less is no colour.
    int colorId = 0;
    /// Only tiles of a colour type take part in matches, hints and shuffles.
    bool isColorType = false;
    /// False for a tile of a colour type that waits for the painter.
    bool hasColor = false;

    int movingTempLockCount = 0;
    /// Keeps the tile out of matches, hints and a colour bomb's aim.
    int colorLockCount = 0;
    int hitLockCount = 0;

    ITilePositionListener* positionListener = nullptr;
    ITileColorListener* colorListener = nullptr;
    /// The state saved for this tile, while a save runs.
    TileState* tempState = nullptr;

protected:
    /// Resets what a subclass adds, on the way back to the pool.
    virtual void PerformClear() {}

private:
    friend class BaseMechApi;

    void Load(int newId, BaseMech& mech, ITilePool& pool, BaseMechApi& api, int newColorId);
    void Clear();

    ITilePool* _parentPool = nullptr;
    BaseMechApi* _api = nullptr;
};

} // namespace tallowby::match3
