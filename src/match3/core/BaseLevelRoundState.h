#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "match3/core/BaseMech.h"
#include "match3/core/board/Tile.h"

namespace tallowby::match3 {

struct BaseMechApiState {
    std::int64_t randomizerSeed = 0;
    int tileIdCounter = 0;
    std::vector<std::unique_ptr<TileState>> existentTiles;
};

/// A snapshot of an idle round, good for the load in which it was created.
struct BaseLevelRoundState {
    int timeLinePassedTime = 0;
    BaseMechApiState api;
    /// One slot for each mech of the round; null for a mech that keeps nothing.
    std::vector<std::unique_ptr<BaseMechState>> mechs;
};

/// Lets a mech's `SaveState` and `LoadState` turn tile references into state references and back. That works because
/// all tiles are saved, and restored, before any mech.
namespace StateTool {

inline const TileState* SaveTile(const Tile* tile) {
    return tile ? tile->tempState : nullptr;
}

template <class T = Tile>
T* LoadTile(const TileState* state) {
    return state ? &dynamic_cast<T&>(*state->tempTile) : nullptr;
}

template <class T>
void SaveTileCollection(const std::vector<T*>& tiles, std::vector<const TileState*>& states) {
    states.clear();
    for (const T* tile : tiles)
        states.push_back(SaveTile(tile));
}

template <class T>
void LoadTileCollection(std::vector<T*>& tiles, const std::vector<const TileState*>& states) {
    tiles.clear();
    for (const TileState* state : states)
        tiles.push_back(LoadTile<T>(state));
}

} // namespace StateTool

} // namespace tallowby::match3
