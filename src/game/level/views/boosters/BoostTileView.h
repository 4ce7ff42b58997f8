#pragma once

#include "game/level/board/TileView.h"
#include "match3/boosters/BoostTile.h"

namespace tallowby::game {

/// The base of the four boosters' tile views.
class BoostTileView : public TileViewOf<match3::BoostTile> {
public:
    /// It comes out of the tiles of a match, with its spawn effect.
    virtual void ShowMatchSpawn() = 0;
    /// It takes the place of another tile.
    virtual void ShowComboSpawn() = 0;
    /// A swap or a fall begins.
    virtual void ShowMoveStart() {}
    /// The player has brought it into the level.
    virtual void PlayShowOnStart() {}
};

} // namespace tallowby::game
