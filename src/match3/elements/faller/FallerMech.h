#pragma once

#include <list>
#include <vector>

#include "match3/core/grid/GridRect.h"
#include "match3/core/level/BaseLevelMech.h"
#include "match3/rules/Mech.h"
#include "match3/rules/gravity/IBigFallMech.h"

namespace tallowby::match3 {

/// Two cells, side by side or one above the other, that fall as one piece.
class FallerElement final : public IBigFallObject {
public:
    FallerElement(BoardCell& baseCell, bool isVertical) : _baseCell(&baseCell), _isVertical(isVertical) {}

    /// The top-left one. While the element falls, both still tell where it last rested.
    BoardCell& BaseCell() const override { return *_baseCell; }
    GridRect Rect() const;
    Cells EnumerateAllCells(BoardCell& baseCell) const override;
    void ChangePosition(BoardCell& newBaseCell) { _baseCell = &newBaseCell; }

private:
    BoardCell* _baseCell;
    bool _isVertical;
};

class IFallerMechListener {
public:
    virtual ~IFallerMechListener() = default;
    /// It has landed.
    virtual void OnFallerElementMoved(const FallerElement& element) = 0;
};

struct FallerBlock : IBlockData {
    struct Element {
        int cellIndex;
        bool isVertical;
    };

    void Read(const JsonRecord& record) override;

    std::vector<Element> elements;
};

/// Fallers block their cells and follow gravity. They have no goal, and nothing removes them.
class FallerMech final : public Mech, public IBigFallMech {
public:
    using BlockData = FallerBlock;

    void Load(const BaseLevel& level) override;
    int TryPostLoad(const BaseLevel& level) override;

    const std::list<FallerElement>& Elements() const { return _elements; }
    /// The one at rest there, or null.
    const FallerElement* FindElementAtCell(const BoardCell& cell) const;

    void UnfixBigFallObjFromCells(IBigFallObject& obj) override;
    void FixBigFallObjInCells(IBigFallObject& obj, BoardCell& landCell) override;

    IFallerMechListener* listener = nullptr;

private:
    void Block(BoardCell& cell);

    std::list<FallerElement> _elements;
};

} // namespace tallowby::match3
