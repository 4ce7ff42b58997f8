#pragma once

#include <vector>

#include "match3/elements/common/CellClaims.h"
#include "match3/elements/common/ElementBlocks.h"
#include "match3/elements/common/ObstacleMech.h"
#include "match3/elements/common/PatchElement.h"
#include "match3/rules/MechApi.h"

namespace tallowby::match3 {

/// The base of the obstacles of free shape. Each of their cells counts as it goes.
template <class TElement>
class PatchMech : public ObstacleMech<TElement>, public IWeakHitSenseMech {
public:
    /// From the last hit to the first ring, between rings, and from a ring until its cells open; all in ms.
    static constexpr int DESTROY_START_DELAY = 100;
    static constexpr int DESTROY_STEP_PERIOD = 80;
    static constexpr int CELL_BLOW_TIME = 200;

    using ObstacleMech<TElement>::ObstacleMech;

    void MarkJetHitCellsForOwnGoals(IJetHitCellMarker& marker, const Goal&) final {
        this->MarkJetHitCellsForHindranceRemoval(marker);
    }

protected:
    void LoadPatches(const PatchesBlock& block) {
        CellClaims claims(*this);
        for (const std::vector<int>& cellIndexes : block.patches) {
            if (cellIndexes.empty())
                this->Raise("block " + this->Name() + ": an element has no cells!");
            TElement& element = this->AddElement();
            element.Load(claims, cellIndexes);
            for (BoardCell* cell : element.cells)
                this->Occupy(*cell, element);
        }
    }

    void StartCollapse(TElement& element, BoardCell& firstCell) {
        element.destroyStarted = true;
        element.ring = {&firstCell};
        ScheduleDestroyStep(element, DESTROY_START_DELAY);
    }

    // For the listener: before and after a ring is counted, and after the last.
    virtual void ReportCellsDestroyed(const TElement& element, const std::vector<BoardCell*>& cells) = 0;
    virtual void ReportSomeCellsDestroyed(const TElement& element) = 0;
    virtual void ReportCompletelyDestroyed(const TElement& element) = 0;

private:
    bool IsCollapsing(const TElement& element) const final { return element.destroyStarted; }

    void ScheduleDestroyStep(TElement& element, int delay) {
        this->api->ScheduleAction(delay, [this, &element] { MakeNextDestroyStep(element); });
    }

    void MakeNextDestroyStep(TElement& element) {
        const std::vector<BoardCell*> destroyed = element.TakeRing();
        for (BoardCell* cell : destroyed)
            this->Vacate(*cell, CELL_BLOW_TIME);
        ReportCellsDestroyed(element, destroyed);
        for (const BoardCell* cell : destroyed)
            this->CountGoal(cell->pos.CenterPoint());
        ReportSomeCellsDestroyed(element);
        if (!element.ring.empty())
            return ScheduleDestroyStep(element, DESTROY_STEP_PERIOD);
        this->RemoveElement(element);
        ReportCompletelyDestroyed(element);
    }
};

} // namespace tallowby::match3
