#pragma once

#include "match3/elements/common/CollectibleMech.h"
#include "match3/rules/MechInterfaces.h"

namespace tallowby::match3 {

/// No hit harms a coconut. It is collected when it is seen at rest on a receiver: the lowest enabled cell of a column.
class CoconutMech final : public CollectibleMech, public ITileFixReactMech {
public:
    void Load(const BaseLevel& level) override;
    int TryPostLoad(const BaseLevel& level) override;

    /// For when the cell has come into view.
    void RecheckCoconutReceivingAtCell(BoardCell& targetCell);

    void OnTileFixedInCell(Tile&, BoardCell& fixedCell) override { RecheckCoconutReceivingAtCell(fixedCell); }
    void ReactOnOwnTileHit(Tile&, Hit&) override {}
    bool WillHaveEffectOnOwnTileStrongHit(const Tile&) const override { return false; }
    void MarkJetHitCellsForOwnTileRemovalFromCell(IJetHitCellMarker&, Tile&, BoardCell&) override {}

private:
    void MarkTile(IJetHitCellMarker& marker, const CollectibleTile& tile) override;
};

} // namespace tallowby::match3
