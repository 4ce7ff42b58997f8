#pragma once

#include "match3/rules/MechInterfaces.h"
#include "match3/rules/hit/IJetHitCellMarker.h"

namespace tallowby::match3 {

struct BoardCell;
class ICellHitReactMech;
class MechApi;
class Tile;

/// The usual ways for a mech to mark its own things for a jet.
namespace JetUtil {

/// How long a jet waits for a target that is still moving, in ms.
inline constexpr int FALLING_TILE_TIMEOUT = 500;

/// A tile that is still moving gives the marker a timeout instead.
void TryMarkHitCellsForVisibleTileHitReaction(IJetHitCellMarker& marker, MechApi& api, const Tile& tile, int hitCount);
void TryMarkHitCellsForVisibleCellHitReaction(IJetHitCellMarker& marker, MechApi& api, BoardCell& cell,
                                              const ICellHitReactMech& reactMech, int hitCount);
void MarkHitCellsForVisibleTileGenerationOrProbableSearch(IJetHitCellMarker& marker, MechApi& api,
                                                          ExpectedTiles expected, bool withBubble);
void MarkHitCellsForProbableTileSlotUnhides(IJetHitCellMarker& marker, MechApi& api);

} // namespace JetUtil

} // namespace tallowby::match3
