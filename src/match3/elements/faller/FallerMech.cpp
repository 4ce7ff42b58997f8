/*
 * Loads pieces of two cells and moves them between rest and fall. At rest, both cells are locked
 * against tile moves and their gravity records point to the element. `UnfixBigFallObjFromCells`
 * undoes both, and `FixBigFallObjInCells` sets them again where the piece lands. In between,
 * `FindElementAtCell` does not find it.
 */
#include "match3/elements/faller/FallerMech.h"

#include "match3/core/board/BoardCell.h"
#include "match3/core/level/BaseLevel.h"
#include "match3/core/level/JsonRecord.h"
#include "match3/elements/common/CellClaims.h"
#include "match3/elements/common/ElementBlocks.h"
#include "match3/rules/LevelLoadingResultCode.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/gravity/GravityCell.h"

namespace tallowby::match3 {

GridRect FallerElement::Rect() const {
    return {_baseCell->pos, _isVertical ? _baseCell->pos.DownCell() : _baseCell->pos.RightCell()};
}

// Works from the cell it is given and not from `_baseCell`, so it can also tell which cells the
// piece would cover elsewhere.
IBigFallObject::Cells FallerElement::EnumerateAllCells(BoardCell& baseCell) const {
    Cells cells;
    cells.push_back(&baseCell);
    cells.push_back(_isVertical ? baseCell.downCell : baseCell.rightCell);
    return cells;
}

void FallerBlock::Read(const JsonRecord& record) {
    for (const JsonRecord& element : record.Records("elems"))
        elements.push_back({element.Int("p"), element.Int("o") == GridOrient::VER.Id()});
}

void FallerMech::Load(const BaseLevel& level) {
    CellClaims claims(*this);
    for (const auto& [index, isVertical] : level.GetMech<BlockLevelMech<BlockData>>().block.elements) {
        BoardCell& baseCell = claims.Claim(index);
        Block(baseCell);
        // The second cell is claimed through the base index, so an error names the index that
        // stands in the level data.
        Block(claims.Claim(index, (isVertical ? GridDir::DOWN : GridDir::RIGHT).Vector()));
        // The list keeps each element at its address as more are added, and the gravity records
        // point to those addresses.
        _elements.emplace_back(baseCell, isVertical);
    }
}

// The cells have their gravity records only now.
int FallerMech::TryPostLoad(const BaseLevel&) {
    for (FallerElement& element : _elements)
        for (BoardCell* cell : element.EnumerateAllCells(element.BaseCell()))
            cell->gravityCell->bigFallObject = &element;
    return LevelLoadingResultCode::OK;
}

const FallerElement* FallerMech::FindElementAtCell(const BoardCell& cell) const {
    // The cast relies on `bigFallObject` holding nothing but elements of this mech.
    return static_cast<const FallerElement*>(cell.gravityCell->bigFallObject);
}

void FallerMech::Block(BoardCell& cell) {
    api->moving.AddFigMoveInPermLockAtCell(cell);
    api->moving.AddFigMoveOutPermLockAtCell(cell);
}

void FallerMech::UnfixBigFallObjFromCells(IBigFallObject& obj) {
    // `BaseCell()` still gives the place being left, since it changes only on landing, so these
    // are the same two cells that were locked.
    for (BoardCell* cell : obj.EnumerateAllCells(obj.BaseCell())) {
        cell->gravityCell->bigFallObject = nullptr;
        api->moving.RemoveFigMoveInPermLockAtCell(*cell);
        api->moving.RemoveFigMoveOutPermLockAtCell(*cell);
    }
}

void FallerMech::FixBigFallObjInCells(IBigFallObject& obj, BoardCell& landCell) {
    auto& element = static_cast<FallerElement&>(obj);
    element.ChangePosition(landCell);
    // The listener already sees the new position, but the landing cells are locked and recorded
    // only after this call.
    if (listener)
        listener->OnFallerElementMoved(element);
    for (BoardCell* cell : element.EnumerateAllCells(landCell)) {
        Block(*cell);
        cell->gravityCell->bigFallObject = &element;
    }
}

} // namespace tallowby::match3
