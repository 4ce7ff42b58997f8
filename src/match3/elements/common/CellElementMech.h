#pragma once

#include "match3/elements/common/ElementMech.h"
#include "match3/rules/hit/Hit.h"

namespace tallowby::match3 {

/// The base of the elements that lie in cells and take the hits on them. Weak hits pass through one that is not an
/// `IWeakHitSenseMech`.
class CellElementMech : public ElementMech, public ICellHitReactMech {
public:
    void Init(const MechDescriptor& ownDescriptor, BaseMechApi& mechApi) override;

    int GoalPriority() const override { return 6; }
    int HitReactOrder() const override { return 0; }

protected:
    /// Stops a hit that the element feels; true when that is a real one, which must now do its damage.
    bool Absorb(Hit& hit) const;

    /// Closes the cell to tiles, in and out.
    void Block(BoardCell& cell);
    void Unblock(BoardCell& cell);
    /// Keeps tiles out for that many ms more, while the element is seen to break.
    void HoldClosed(BoardCell& cell, int duration);

    /// Marks a visible cell for a jet, or what shields it.
    void MarkCell(IJetHitCellMarker& marker, BoardCell& cell, int hitCount);
    /// Marks the places where more of these elements may be hidden.
    void MarkHidingPlaces(IJetHitCellMarker& marker);

private:
    bool _feelsWeakHits = false;
};

} // namespace tallowby::match3
