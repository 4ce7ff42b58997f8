/*
 * Covers cells with clouds that lock matching until a hit clears them. Load places the clouds and
 * their locks, Start draws the looks, and a hit uncovers the cell at once but leaves the lock
 * until ReleaseCell runs after RELEASE_DELAY. The marking for hindrances and hidden slots works
 * from _elementCells, which a cleared cell has already left.
 */
#include "match3/elements/cloud/CloudMech.h"

#include <algorithm>

#include "match3/core/board/BoardCell.h"
#include "match3/core/utils/Lists.h"
#include "match3/elements/coconut/CoconutMech.h"
#include "match3/elements/common/CellClaims.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/hit/IJetHitCellMarker.h"
#include "match3/rules/match/MatchMech.h"

namespace tallowby::match3 {

namespace {

// The number and order of draws are part of the replay: a first variant costs 1 + 1 + 8 = 10
// draws, a second 9.
CloudLook DrawLook(M3Randomizer& random) {
    CloudLook look;
    look.isFirstVariant = random.GetBool(0.5f);
    look.mainSprite = random.GetInt(CloudLook::MAIN_SPRITE_COUNT);
    look.puffSprites.resize(look.isFirstVariant ? 8 : 7);
    for (int& sprite : look.puffSprites)
        sprite = random.GetInt(CloudLook::PUFF_SPRITE_COUNT);
    return look;
}

} // namespace

void CloudMech::Load(const BaseLevel& level) {
    _coconutMech = api->FindMech<CoconutMech>();
    CellClaims claims(*this);
    for (int index : GetBlock<BlockData>(level).positions) {
        BoardCell& cell = claims.Claim(index);
        cell.hasCloudElement = true;
        _elementCells.push_back(&cell);
        api->AddMatchingLockAtCell(cell);
    }
}

void CloudMech::Start() {
    for (const BoardCell* cell : _elementCells)
        _looks[cell->pos] = DrawLook(api->random);
}

const CloudLook& CloudMech::GetLook(const BoardCell& cell) const {
    return _looks.at(cell.pos);
}

bool CloudMech::HidesTileSlotAtCell(const BoardCell& cell) const {
    return cell.hasCloudElement;
}

void CloudMech::ReactOnCellHit(BoardCell& targetCell, Hit& hit) {
    if (!targetCell.hasCloudElement || !Absorb(hit))
        return;
    Lists::Remove(_elementCells, &targetCell);
    targetCell.hasCloudElement = false;
    if (listener)
        listener->OnCloudElementDestroyed(targetCell);
    CountGoal(targetCell.pos.CenterPoint());
    // By now hasCloudElement is false, so a second hit within the delay is ignored and the cloud
    // gets a single release.
    api->ScheduleAction(RELEASE_DELAY, [this, &targetCell] { ReleaseCell(targetCell); });
}

void CloudMech::ReleaseCell(BoardCell& cell) {
    api->RemoveMatchingLockAtCell(cell);
    // Follows the unlocking, so that a tile that waited under the cloud can match now.
    api->matchMech->RecheckMatchAtCell(cell);
    if (_coconutMech)
        _coconutMech->RecheckCoconutReceivingAtCell(cell);
}

void CloudMech::MarkJetHitCellsForCellHitStopReactionRemoval(IJetHitCellMarker& marker, BoardCell& targetCell,
                                                             const Hit&) {
    marker.MarkHitCell(&targetCell, 1);
}

void CloudMech::MarkJetHitCellsForHindranceRemoval(IJetHitCellMarker& marker) {
    for (BoardCell* cell : _elementCells)
        api->hitMech->MarkJetHitCellsForCellHitReaction(marker, *cell, *this, 1);
}

void CloudMech::MarkJetHitCellsForPossibleTileSlotUnhides(IJetHitCellMarker& marker) {
    const auto isClear = [](const BoardCell* side) { return side->isEnabled && !side->hasCloudElement; };
    // In a 3 by 3 bank amid open cells the middle cloud has only clouded neighbours and is
    // skipped, while the outer eight are marked.
    for (BoardCell* cell : _elementCells)
        if (cell->isEnabled && std::ranges::any_of(cell->EnumerateAdjCells(), isClear))
            api->hitMech->MarkJetHitCellsForCellHitReaction(marker, *cell, *this, 1);
}

} // namespace tallowby::match3
