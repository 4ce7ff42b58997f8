#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "match3/core/board/BoardCell.h"
#include "match3/core/utils/Lists.h"
#include "match3/elements/common/CellElementMech.h"
#include "match3/rules/MechInterfaces.h"

namespace tallowby::match3 {

/// The base of the elements that close their cells until hits break them. Each cell's slot names its element.
template <class TElement>
class ObstacleMech : public CellElementMech, public IHinderingMech, public ISystemStabilizationReactMech {
public:
    using Slot = TElement* BoardCell::*;

    /// How long the cells of a broken box stay closed, in ms.
    static constexpr int BOX_BLOW_TIME = 450;

    explicit ObstacleMech(Slot slot) : _slot(slot) {}

    void Dispose() override { _elements.clear(); }

    /// Those that stand, in load order. A broken one leaves the list but keeps its address for the round.
    const std::vector<TElement*>& Elements() const { return _elements; }
    TElement* FindElementAtCell(const BoardCell& cell) const { return cell.*_slot; }

    void ReactOnCellHit(BoardCell& targetCell, Hit& hit) final {
        if (TElement* element = targetCell.*_slot; element && Absorb(hit))
            Damage(*element, targetCell, hit);
    }

    bool WillHaveEffectOnCellStrongHit(const BoardCell& targetCell) const final {
        return targetCell.*_slot && !IsCollapsing(*(targetCell.*_slot));
    }

    void MarkJetHitCellsForCellHitStopReactionRemoval(IJetHitCellMarker& marker, BoardCell& targetCell,
                                                      const Hit&) override {
        MarkElement(marker, *(targetCell.*_slot));
    }

    void MarkJetHitCellsForHindranceRemoval(IJetHitCellMarker& marker) final {
        for (TElement* element : _elements)
            if (!IsCollapsing(*element))
                MarkElement(marker, *element);
    }

    void MarkJetHitCellsForFigMoveInPermLockRemovalAtCell(IJetHitCellMarker& marker, BoardCell& targetCell) final {
        if (TElement* element = targetCell.*_slot)
            MarkElement(marker, *element);
    }

    void MarkJetHitCellsForOwnGoals(IJetHitCellMarker& marker, const Goal&) override {
        MarkJetHitCellsForHindranceRemoval(marker);
        MarkHidingPlaces(marker);
    }

    int SystemStabilizationReactOrder() const final { return 0; }
    void ReactOnSystemStabilization() final { _hitSourcesSeen.clear(); }

protected:
    /// A real hit has reached the element at that cell.
    virtual void Damage(TElement& element, BoardCell& cell, const Hit& hit) = 0;
    /// Marks the cells at which a jet should hit it.
    virtual void MarkElement(IJetHitCellMarker& marker, TElement& element) = 0;
    /// It needs no more hits, although it still has cells.
    virtual bool IsCollapsing(const TElement&) const { return false; }

    TElement& AddElement() { return *_elements.emplace_back(&_storage.emplace_back()); }
    void RemoveElement(TElement& element) { Lists::Remove(_elements, &element); }

    void Occupy(BoardCell& cell, TElement& element) {
        cell.*_slot = &element;
        Block(cell);
    }

    /// Tiles may come in after `closedTime` ms.
    void Vacate(BoardCell& cell, int closedTime) {
        HoldClosed(cell, closedTime);
        cell.*_slot = nullptr;
        Unblock(cell);
    }

    /// For elements that take one damage from a match or a blast, however many of their cells it hits.
    bool IsFirstHitFromSource(const TElement& element, const Hit& hit) {
        return Lists::AddOnce(_hitSourcesSeen, {&element, hit.SourceId()});
    }

    const Slot _slot;

private:
    std::deque<TElement> _storage;
    std::vector<TElement*> _elements;
    std::vector<std::pair<const TElement*, int>> _hitSourcesSeen;
};

} // namespace tallowby::match3
