/*
 * Shortens ropes from the loose end and opens their cells in time with the animation. Load lays
 * each rope along the line between its two ends, and Damage then drops one cell or removes the
 * whole rope. Both ways go through QueueMove, which records in the rope when its animation ends,
 * so that quick hits follow one another.
 */
#include "match3/elements/rope/RopeMech.h"

#include <algorithm>

#include "match3/core/level/JsonRecord.h"
#include "match3/elements/common/CellClaims.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/hit/IJetHitCellMarker.h"

namespace tallowby::match3 {

void RopeBlock::Read(const JsonRecord& record) {
    for (const JsonRecord& rope : record.Records("ropes"))
        ropes.push_back({rope.Int("s"), rope.Int("e")});
}

void RopeMech::Load(const BaseLevel& level) {
    CellClaims claims(*this);
    for (const auto& [startIndex, endIndex] : GetBlock<BlockData>(level).ropes) {
        Rope& rope = AddElement();
        rope.startCell = &claims.Find(startIndex);
        const GridVector span = claims.Find(endIndex).pos - rope.startCell->pos;
        if (span.deltaRow != 0 && span.deltaCol != 0)
            claims.Reject(startIndex, "is not straight");
        // Both ends are included: a span of three columns runs through steps 0 to 3 and gives four
        // cells, with the knot first.
        for (int step = 0; step <= span.ManhattanMagnitude(); ++step) {
            rope.cells.push_back(&claims.Claim(startIndex, span.MainDir().Vector() * step));
            Occupy(*rope.cells.back(), rope);
        }
    }
}

void RopeMech::Damage(Rope& rope, BoardCell&, const Hit& hit) {
    if (!IsFirstHitFromSource(rope, hit))
        return;
    if (rope.cells.size() > 2)
        DecrementLength(rope);
    else
        Destroy(rope);
}

// A rope at rest draws breath first; one in motion goes straight on, without settling.
int RopeMech::QueueMove(Rope& rope, int duration) {
    const int now = api->LevelRoundPassedTime();
    const int lastEnd = rope.lastDecrementCellEndTime;
    // A 500 ms move on a resting rope at 1000 starts at 1100 and ends at 1600, giving 600. Another
    // at 1200 cuts off the settling, starts at 1500 and ends at 2000, giving 800. The maximum
    // keeps a hit at 1550 from starting in the past.
    const int start = now >= lastEnd ? now + Rope::START_DECREMENT_TIME : std::max(lastEnd - Rope::MOVE_BACK_TIME, now);
    rope.lastDecrementCellEndTime = start + duration;
    return rope.lastDecrementCellEndTime - now;
}

void RopeMech::DecrementLength(Rope& rope) {
    constexpr int OPEN_BEFORE_END = 300;
    BoardCell& looseEnd = *rope.cells.back();
    rope.cells.pop_back();
    Vacate(looseEnd, QueueMove(rope, Rope::MOVE_CELL_TIME + Rope::MOVE_BACK_TIME) - OPEN_BEFORE_END);
    if (listener)
        listener->OnRopeDamaged(rope);
}

void RopeMech::Destroy(Rope& rope) {
    constexpr int OPEN_BEFORE_END = 200;
    if (listener)
        listener->OnRopeDestroyed(rope);
    // The rope's cells and knot are still read below, so its object has to outlive this call.
    RemoveElement(rope);
    const int closedTime = QueueMove(rope, Rope::DESTROY_TIME) - OPEN_BEFORE_END;
    for (BoardCell* cell : rope.cells)
        Vacate(*cell, closedTime);
    CountGoal(rope.startCell->pos.CenterPoint());
}

void RopeMech::MarkElement(IJetHitCellMarker& marker, Rope& rope) {
    // The hits still needed: four cells take two to shorten the rope to two, and a third to remove
    // it.
    MarkCell(marker, *rope.startCell, static_cast<int>(rope.cells.size()) - 1);
}

void RopeMech::MarkJetHitCellsForCellHitStopReactionRemoval(IJetHitCellMarker& marker, BoardCell& targetCell,
                                                            const Hit&) {
    marker.MarkHitCell(targetCell.rope->startCell, 1);
}

} // namespace tallowby::match3
