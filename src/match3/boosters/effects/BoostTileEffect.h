#pragma once

#include "match3/boosters/BoostTypes.h"
#include "match3/core/grid/GridDir.h"

namespace tallowby::match3 {

struct BoardCell;
class BoostTile;
class BoostTileMech;
class MechApi;
struct SeaCell;
class Tile;

/// Which cells a jet hits as it sets off.
enum class JetStartHitType {
    /// Its own and the four beside it.
    Default,
    None,
    Single,
};

/// One firing of a booster, from its start to its last timeline step. Effects are pooled: `PerformLoad` must set up
/// everything, and nothing may touch the effect after `Finish`.
class BoostTileEffect {
public:
    struct Params {
        BoardCell* epicenterCell = nullptr;
        BoostTile* sourceTile = nullptr;
        GridOrient lineOrient;
        int colorBombTargetColorId = 0;
        JetStartHitType jetStartHitType = JetStartHitType::Default;
        /// For a line or a bomb that a jet has carried to the sea zone.
        SeaCell* startSeaCell = nullptr;
    };

    virtual ~BoostTileEffect() = default;

    virtual BoostTileType Type() const = 0;
    /// Makes room in the effect's lists for a firing on this board, once for the round.
    virtual void Reserve(const MechApi&) {}
    void Load(BoostTileMech& mech, const Params& params);
    virtual void Start() = 0;
    virtual void OnTileFixedInCell(Tile&) {}

    BoardCell* epicenterCell = nullptr;
    /// Null for an effect without a tile, and once the effect has taken its tile off the board.
    BoostTile* sourceTile = nullptr;

protected:
    virtual void PerformLoad(const Params& params) = 0;
    void KillSourceTile(bool isSilent);
    void Finish();

    BoostTileMech* _mech = nullptr;
    MechApi* _api = nullptr;
};

} // namespace tallowby::match3
