/*
 * Flies a line or a bomb to a target and fires it there. Loading notes the carried booster and
 * registers this effect with the jet twice, as its owner and as its finish controller. As owner it
 * passes the flight's events to the listener and finishes when the jet is done. As controller it
 * lists the cells that a landing would affect and triggers the carried booster at the target.
 */
#include "match3/boosters/combos/JetAndBoostEffect.h"

#include "match3/boosters/BoostTile.h"
#include "match3/boosters/BoostTileMech.h"
#include "match3/boosters/BoostTypes.h"
#include "match3/boosters/combos/IComboMechListener.h"
#include "match3/boosters/effects/BombEffect.h"
#include "match3/boosters/effects/BoostTileEffect.h"
#include "match3/boosters/jets/JetSubEffect.h"
#include "match3/boosters/jets/JetTarget.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/JetCell.h"
#include "match3/core/grid/GridDir.h"
#include "match3/core/grid/GridVector.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/sea/ISeaBattle.h"
#include "match3/rules/sea/SemiCell.h"

namespace tallowby::match3 {

namespace {

// Adds the centre once, then walks each way until a cell has no neighbour, so a gap ends that arm.
// Board and sea cells both fit, as each offers GetAdjCell and jetCell.
template <class Cell>
void CollectLine(Cell& center, GridDir dir, std::vector<JetCell*>& output) {
    output.push_back(&center.jetCell);
    for (GridDir way : {dir, dir.BackDir()})
        for (Cell* cell = center.GetAdjCell(way); cell; cell = cell->GetAdjCell(way))
            output.push_back(&cell->jetCell);
}

// The column reach is fixed by the bomb's radius and the row reach is left to the caller, because
// sea rows are counted in halves. Places where findCell gives null are skipped.
template <class FindCell>
void CollectSquare(int rowReach, std::vector<JetCell*>& output, FindCell findCell) {
    for (int row = -rowReach; row <= rowReach; ++row)
        for (int col = -BombEffect::BLOW_RADIUS; col <= BombEffect::BLOW_RADIUS; ++col)
            if (auto* cell = findCell(row, col))
                output.push_back(&cell->jetCell);
}

} // namespace

void JetAndBoostEffect::PerformLoad() {
    // Copied now because KillMergeTiles takes the tile off the board long before the landing needs
    // its type and orientation.
    const BoostTile& carried = PartnerOf(BoostTileType::Jet);
    boostTileType = carried.type;
    boostTileOrient = carried.orient;
    _jet.Load(*this, *_api, *mergeToCell, JetStartHitType::Default, this);
}

void JetAndBoostEffect::PerformOnMergeDone() {
    // These locks expire by themselves, so both cells can open while the jet is still in flight
    // and no callback has to unlock them.
    for (BoardCell* cell : {mergeFromCell, mergeToCell})
        _api->moving.AddTemporaryFigMoveInOutLockAtCell(*cell, MERGE_CELLS_LOCK_TIME);
    KillMergeTiles();
    _jet.Start();
}

void JetAndBoostEffect::OnJetSubEffectStart(const JetSubEffect&) {
    if (auto* listener = Listener())
        listener->OnJetAndBoostEffectJetStart(*this);
}

void JetAndBoostEffect::OnJetSubEffectFlightStart(const JetSubEffect&, const JetFlightStatus& flight) {
    if (auto* listener = Listener())
        listener->OnJetAndBoostEffectJetFlightStart(*this, flight.toPoint, flight.duration, flight.isTemporary);
}

void JetAndBoostEffect::OnJetSubEffectLand(const JetSubEffect&, JetTarget target) {
    if (auto* listener = Listener())
        target.Visit([&](const auto& cell) { listener->OnJetAndBoostEffectLand(*this, cell); });
}

void JetAndBoostEffect::OnJetSubEffectDone(const JetSubEffect&) {
    if (auto* listener = Listener())
        listener->OnJetAndBoostEffectJetDone(*this);
    Finish();
}

void JetAndBoostEffect::PerformJetFinalEffect(JetTarget target, MechApi& api) {
    // After a landing at sea target.cell is null. The parent board cell then serves as the
    // epicentre, while the sea cell passed below marks the exact half.
    BoardCell& cell = target.cell ? *target.cell : *target.seaCell->parentBoardCell;
    api.boostTileMech->TriggerEffectWithoutBoostTile(boostTileType, cell, boostTileOrient, target.seaCell);
}

// Appends to the output without clearing it. The shapes have to agree with what the carried
// booster hits when it is fired.
void JetAndBoostEffect::CollectAffectedCells(JetTarget center, const MechApi& api,
                                             std::vector<JetCell*>& output) const {
    if (boostTileType == BoostTileType::Line) {
        // One direction is enough, since CollectLine adds the opposite one itself.
        const GridDir dir = boostTileOrient == GridOrient::HOR ? GridDir::LEFT : GridDir::UP;
        center.Visit([&](auto& cell) { CollectLine(cell, dir, output); });
    } else if (center.cell) {
        CollectSquare(BombEffect::BLOW_RADIUS, output,
                      [&](int row, int col) { return api.GetBoardCell(center.cell->pos + GridVector(row, col)); });
    } else {
        const SemiCell pos = center.seaCell->pos;
        // dblRow counts half rows, so a reach of 2 cells becomes 4 and covers 9 half rows by 5
        // columns. That agrees with a bomb at sea, which spares one of its 10 half rows.
        CollectSquare(2 * BombEffect::BLOW_RADIUS, output, [&](int row, int col) {
            return api.seaBattleMech->FindSeaCell({pos.dblRow + row, pos.col + col});
        });
    }
}

} // namespace tallowby::match3
