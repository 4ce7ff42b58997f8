#pragma once

namespace tallowby::match3 {

struct BoardCell;
class IJetHitCellMarker;
class Tile;

enum class HitStrength {
    Strong,
    /// The side hit that a match or a colour bomb sends to the cells around it.
    Weak,
};

/// One cause of hits (a match, a blast, a tool), so that an element that covers several cells can take one damage for
/// each cause. `HitMech::NewHitSource` makes them.
struct HitSource {
    int id = 0;
    /// Its hits only find out what a real one would do.
    bool isHypo = false;
};

/// A hit on its way through what lies in a cell.
struct Hit {
    int SourceId() const { return source.id; }
    bool IsHypo() const { return source.isHypo; }
    bool IsRealAndStrong() const { return !IsHypo() && strength == HitStrength::Strong; }
    /// Nothing further in the cell gets the hit.
    void Stop() { isStopped = true; }

    HitSource source;
    HitStrength strength = HitStrength::Strong;
    /// Of the match or the colour bomb behind the hit, or 0.
    int colorId = 0;
    bool isStopped = false;
};

/// An element that lives in cells.
class ICellHitReactMech {
public:
    virtual ~ICellHitReactMech() = default;
    /// Ascending; 0 or less is before the cell's tile, above 0 after it.
    virtual int HitReactOrder() const = 0;
    /// Called for every hit on every cell. A hypothetical hit must change nothing; it may only be stopped.
    virtual void ReactOnCellHit(BoardCell& targetCell, Hit& hit) = 0;
    virtual bool WillHaveEffectOnCellStrongHit(const BoardCell& targetCell) const = 0;
    /// This mech has stopped a hypothetical hit: mark what would remove the stop.
    virtual void MarkJetHitCellsForCellHitStopReactionRemoval(IJetHitCellMarker& marker, BoardCell& targetCell,
                                                              const Hit& hypoHit) = 0;
};

class ITileHitAffectMech {
public:
    virtual ~ITileHitAffectMech() = default;
    virtual bool TestAllowsTileHit(const Tile& targetTile) const = 0;
};

/// Declares that the mech reacts to weak hits.
class IWeakHitSenseMech {
public:
    virtual ~IWeakHitSenseMech() = default;
};

} // namespace tallowby::match3
