#pragma once

namespace tallowby::match3 {

struct BoardCell;
struct Hit;
class IJetHitCellMarker;
class Tile;
class TileGenerationSource;

// What a mech implements to be told of, or asked about, the round as a whole. The API gathers the implementers once
// per load and calls them in the round's mech order. Interfaces that belong to one rule are in that rule's folder.

class ISystemStabilizationReactMech {
public:
    virtual ~ISystemStabilizationReactMech() = default;
    /// Lower orders react first.
    virtual int SystemStabilizationReactOrder() const = 0;
    /// A reactor that starts new work ends the pass; the later ones wait for the next.
    virtual void ReactOnSystemStabilization() = 0;
};

class ISystemDestabilizationReactMech {
public:
    virtual ~ISystemDestabilizationReactMech() = default;
    virtual void ReactOnSystemDestabilization() = 0;
};

class ITileFixReactMech {
public:
    virtual ~ITileFixReactMech() = default;
    /// Not called once an earlier reactor has taken the tile away.
    virtual void OnTileFixedInCell(Tile& fixedTile, BoardCell& fixedCell) = 0;
};

class ITileKillListenMech {
public:
    virtual ~ITileKillListenMech() = default;
    /// For every tile, whoever owns it. The tile has already left its cell.
    virtual void OnBeforeTileKill(Tile& tileToKill, bool isSilent) = 0;
};

/// The tiles that the level starts with are not announced.
class IOnBoardTileListenMech {
public:
    virtual ~IOnBoardTileListenMech() = default;
    virtual void OnTileAddedOnBoard(Tile&) {}
    virtual void OnTileRemovedFromBoard(Tile&) {}
};

/// A mech with a kind of tile of its own.
class ITileOwnMech : public ITileKillListenMech, public IOnBoardTileListenMech {
public:
    /// Raises for a sub-id that the mech does not have.
    virtual TileGenerationSource& GetOwnTileGenerationSource(int variantSubId) = 0;
    /// A hypothetical hit must change nothing; it may only be stopped.
    virtual void ReactOnOwnTileHit(Tile& targetOwnTile, Hit& hit) = 0;
    virtual bool WillHaveEffectOnOwnTileStrongHit(const Tile& targetOwnTile) const = 0;
    /// The tile has stopped a hypothetical hit: mark what would remove the stop.
    virtual void MarkJetHitCellsForOwnTileHitStopReactionRemoval(IJetHitCellMarker&, Tile&, const Hit&) {}
    /// Mark the cells whose hits take the tile out of its cell.
    virtual void MarkJetHitCellsForOwnTileRemovalFromCell(IJetHitCellMarker& marker, Tile& targetOwnTile,
                                                          BoardCell& fromCell) = 0;
};

/// An element that hides from the player what is in a cell.
class IHidingMech {
public:
    virtual ~IHidingMech() = default;
    virtual bool HidesTileSlotAtCell(const BoardCell& cell) const = 0;
    virtual void MarkJetHitCellsForPossibleTileSlotUnhides(IJetHitCellMarker& marker) = 0;
};

/// An obstacle, which jets aim at when no goal is in reach.
class IHinderingMech {
public:
    virtual ~IHinderingMech() = default;
    virtual void MarkJetHitCellsForHindranceRemoval(IJetHitCellMarker& marker) = 0;
    /// If this mech keeps figures from entering (or leaving) the cell, mark the cells whose hits would lift that.
    virtual void MarkJetHitCellsForFigMoveInPermLockRemovalAtCell(IJetHitCellMarker&, BoardCell&) {}
    virtual void MarkJetHitCellsForFigMoveOutPermLockRemovalAtCell(IJetHitCellMarker&, BoardCell&) {}
};

/// The kinds of tile that a goal waits for: `subIdCount` sub-ids of one mech, or all of them when that is 0.
struct ExpectedTiles {
    int parentMechId;
    int initialSubId = 0;
    int subIdCount = 0;
    int subIdStep = 1;
};

/// A mech that brings new tiles onto the board, as jets see it: it marks the cells whose hits make it do so.
class ITileGeneratingMech {
public:
    virtual ~ITileGeneratingMech() = default;
    virtual void MarkJetHitCellsForVisibleTileGeneration(IJetHitCellMarker&, ExpectedTiles) {}
    virtual void MarkJetHitCellsForPossibleTileGeneration(IJetHitCellMarker&, ExpectedTiles, bool /*bubbleExpected*/) {}
};

} // namespace tallowby::match3
