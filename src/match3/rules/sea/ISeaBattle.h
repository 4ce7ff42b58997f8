#pragma once

#include <vector>

#include "match3/core/grid/GridCell.h"
#include "match3/rules/sea/SeaCell.h"
#include "match3/rules/sea/SemiCell.h"

namespace tallowby::match3 {

struct BoardCell;
class Tile;

enum class SeaBattleHitType { FireBall = 1, HitWave = 2 };

/// What the rules and the boosters need of the sea battle. Its mech also fills the sea slots of the zone's board cells.
class ISeaBattle {
public:
    /// The zone is this many board rows from the top.
    static constexpr int ZONE_ROW_COUNT = 5;

    virtual ~ISeaBattle() = default;

    /// In a fixed order.
    virtual const std::vector<SeaCell*>& SeaCells() const = 0;
    /// Null outside the zone.
    virtual SeaCell* FindSeaCell(SemiCell pos) const = 0;
    virtual GridPoint GetShipCenterPoint(const Ship& ship) const = 0;

    /// A simple tile is about to die of a hit; it still has its position and colour.
    virtual void OnColorTileKillByHit(const Tile& tile) = 0;
    /// True when a ship lies on the cell.
    virtual bool ReactOnSeaCellHit(SeaCell& targetCell, SeaBattleHitType hitType) = 0;
    virtual void HitShip(Ship& targetShip, SeaBattleHitType hitType) = 0;
    /// The upper half first.
    virtual void HitZoneWholeCellByWave(BoardCell& targetCell, bool affectUpperSemiCell, bool affectLowerSemiCell) = 0;
};

} // namespace tallowby::match3
