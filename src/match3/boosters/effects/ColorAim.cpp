/*
 * Counts, for each colour, the tiles that can be aimed at, and hands out tiles of the chosen
 * colour one at a time from a random place. Detection tries at once, repeats through scheduled
 * actions and gives its answer to the owner by callback. A tile that was handed out can be found
 * again until Hold locks it, so Hold has to come before the next search.
 */
#include "match3/boosters/effects/ColorAim.h"

#include <algorithm>
#include <cstddef>

#include "match3/core/BaseM3.h"
#include "match3/core/board/BoardCell.h"
#include "match3/core/board/Tile.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/MechFigMovingApi.h"
#include "match3/rules/MechId.h"
#include "match3/rules/hit/HitMech.h"
#include "match3/rules/tiles/SimpleTile.h"

namespace tallowby::match3 {

namespace {

// Both the count and the search use this test, so the two agree on what a target is. The
// SIMPLE_TILE test also backs the cast in FindRandomAimTileOnBoard.
bool CanBeAimedAt(const MechApi& api, const Tile& tile, int colorId) {
    return tile.colorId == colorId && tile.BelongsTo(MechId::SIMPLE_TILE) && tile.colorLockCount == 0 &&
           api.TestTileIsVisible(tile);
}

void TryDetectColor(IAimColorDetectionSubEffectOwner& owner, MechApi& api, int startTime) {
    const int colorId = ColorAim::DetectColor(api);
    // startTime is passed on unchanged, so the wait adds up over the retries: at 900 ms there is
    // another try, at 1000 ms a 0 is reported. Owner and api are held by reference and must
    // outlive the retries.
    if (colorId == 0 && api.LevelRoundPassedTime() - startTime < ColorAim::TIMEOUT)
        api.ScheduleAction(ColorAim::RETRY_PERIOD,
                           [&owner, &api, startTime] { TryDetectColor(owner, api, startTime); });
    else
        owner.OnAimColorDetectionSubEffectDone(colorId);
}

} // namespace

int ColorAim::DetectColor(const MechApi& api) {
    int bestColorId = 0;
    std::ptrdiff_t bestCount = 0;
    for (int colorId : BaseM3::Instance()->ColorIds()) {
        const auto count = std::ranges::count_if(api.BoardTiles(),
                                                 [&](const Tile* tile) { return CanBeAimedAt(api, *tile, colorId); });
        // bestCount starts at 0, so a colour without tiles can't win.
        if (count > bestCount && !api.IsColorLocked(colorId)) {
            bestColorId = colorId;
            bestCount = count;
        }
    }
    return bestColorId;
}

SimpleTile* ColorAim::FindRandomAimTileOnBoard(MechApi& api, int targetColorId) {
    const auto& tiles = api.BoardTiles();
    if (targetColorId == 0 || tiles.empty())
        return nullptr;
    // With 5 tiles and a start of 3, the order is 3, 4, 0, 1, 2: one draw, and no tile is missed.
    const std::size_t start = api.random.GetInt(static_cast<int>(tiles.size()));
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (Tile* tile = tiles[(start + i) % tiles.size()]; CanBeAimedAt(api, *tile, targetColorId))
            return static_cast<SimpleTile*>(tile);
    return nullptr;
}

void ColorAim::Hold(MechApi& api, SimpleTile& tile) {
    tile.colorBombMark = SimpleTile::AIMED_MARK;
    api.AddTileColorLock(tile);
    api.hitMech->AddTileHitLock(tile);
    api.moving.AddMovingTempLockOnTile(tile);
}

void ColorAim::LetGo(MechApi& api, SimpleTile& tile) {
    tile.colorBombMark = 0;
    api.moving.RemoveMovingTempLockOnTile(tile);
    api.hitMech->RemoveTileHitLock(tile);
    api.RemoveTileColorLock(tile);
}

int ColorAim::TrailTime(const BoardCell& from, const BoardCell& to) {
    // Tiles 3 rows and 4 columns apart are 5 cells apart, which gives 250 ms.
    return static_cast<int>((to.pos - from.pos).EuclideanMagnitude() * TRAIL_SPEED);
}

void StartAimColorDetection(IAimColorDetectionSubEffectOwner& owner, MechApi& api) {
    TryDetectColor(owner, api, api.LevelRoundPassedTime());
}

} // namespace tallowby::match3
