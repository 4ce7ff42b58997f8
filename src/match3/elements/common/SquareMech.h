#pragma once

#include "match3/elements/common/CellClaims.h"
#include "match3/elements/common/ElementBlocks.h"
#include "match3/elements/common/ObstacleMech.h"
#include "match3/elements/common/SquareElement.h"
#include "match3/rules/MechApi.h"

namespace tallowby::match3 {

/// The base of the two by two obstacles. `TElement` is a `SquareElement` that names its `UNIT_COUNT` of damage.
template <class TElement>
class SquareMech : public ObstacleMech<TElement> {
public:
    using BlockData = PositionsBlock;

    using ObstacleMech<TElement>::ObstacleMech;

    void Load(const BaseLevel& level) override {
        CellClaims claims(*this);
        for (int index : this->template GetBlock<BlockData>(level).positions) {
            TElement& element = this->AddElement();
            element.Load(claims, index, TElement::UNIT_COUNT, this->api->random);
            for (BoardCell* cell : element.cells)
                this->Occupy(*cell, element);
        }
    }

protected:
    /// Takes the element off the list and the board.
    void Remove(TElement& element) {
        this->RemoveElement(element);
        for (BoardCell* cell : element.cells)
            this->Vacate(*cell, this->BOX_BLOW_TIME);
    }

private:
    void MarkElement(IJetHitCellMarker& marker, TElement& element) final {
        for (std::size_t i = 0; i < element.cells.size(); ++i)
            if (element.hitCounts[i] > 0)
                this->MarkCell(marker, *element.cells[i], element.hitCounts[i]);
    }
};

template <int START_LEVEL>
class LevelledSquare : public SquareElement {
public:
    static constexpr int UNIT_COUNT = START_LEVEL;

    /// How many more matches or blasts it takes.
    int level = START_LEVEL;
};

/// Squares that lose one level to each match or blast, and count once when they break.
template <class TElement>
class LevelledSquareMech : public SquareMech<TElement> {
public:
    using SquareMech<TElement>::SquareMech;

protected:
    /// After each lost level, the last one too, while the element is still on the board.
    virtual void ReportDamage(const TElement& element) = 0;
    /// After it has been counted.
    virtual void OnRemoved(const TElement&) {}

private:
    void Damage(TElement& element, BoardCell& cell, const Hit& hit) final {
        if (!this->IsFirstHitFromSource(element, hit))
            return;
        --element.level;
        element.TakeUnit(cell);
        ReportDamage(element);
        if (element.level > 0)
            return;
        this->Remove(element);
        this->CountGoal(element.rect.CenterPoint());
        OnRemoved(element);
    }
};

} // namespace tallowby::match3
