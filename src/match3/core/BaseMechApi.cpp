/*
 * Numbers the tiles it takes from pools, lists them while they exist, and saves and restores them
 * together with the random generator. Saving leaves each tile pointing at its state, and loading
 * leaves each state pointing at its new tile. The two cleanup calls drop these links, so they
 * belong after whatever still follows them.
 */
#include "match3/core/BaseMechApi.h"

#include "match3/core/BaseLevelRound.h"
#include "match3/core/BaseLevelRoundState.h"
#include "match3/core/BaseMech.h"
#include "match3/core/LevelRoundTimeLine.h"
#include "match3/core/board/BoardMech.h"
#include "match3/core/board/Tile.h"
#include "match3/core/board/TilePool.h"

namespace tallowby::match3 {

void BaseMechApi::Init(BaseLevelRound& levelRound, LevelRoundTimeLine& roundTimeLine) {
    _levelRound = &levelRound;
    timeLine = &roundTimeLine;
}

void BaseMechApi::Load() {
    boardMech = FindMech<BoardMech>();
}

void BaseMechApi::Clear() {
    boardMech = nullptr;
    _existentTiles.clear();
    _tileIdCounter = 0;
}

Tile& BaseMechApi::CreateTile(BaseMech& parentMech, ITilePool& tilePool, int colorId) {
    Tile& tile = tilePool.GetTile();
    tile.Load(++_tileIdCounter, parentMech, tilePool, *this, colorId);
    _existentTiles.push_back(&tile);
    return tile;
}

void BaseMechApi::SaveState(BaseMechApiState& state) {
    state.randomizerSeed = random.State();
    state.tileIdCounter = _tileIdCounter;
    state.existentTiles.clear();
    for (Tile* tile : _existentTiles) {
        // The saved state owns the tile's state; the tile only borrows it through tempState.
        tile->tempState = state.existentTiles.emplace_back(tile->CreateState()).get();
        tile->SaveState(*tile->tempState);
    }
}

void BaseMechApi::CleanupAfterSaveState() {
    for (Tile* tile : _existentTiles)
        tile->tempState = nullptr;
}

void BaseMechApi::LoadState(BaseMechApiState& state) {
    random.LoadState(state.randomizerSeed);
    // Relies on Release taking the tile off this list; otherwise the loop would not end.
    while (!_existentTiles.empty())
        _existentTiles.front()->Release();
    for (const auto& tileState : state.existentTiles) {
        tileState->tempTile = &CreateTile(*tileState->parentMech, *tileState->parentPool, tileState->colorId);
        tileState->tempTile->LoadState(*tileState);
    }
    // Recreating the tiles has advanced the counter, so it is set last: a saved 40 makes the next
    // new tile 41.
    _tileIdCounter = state.tileIdCounter;
}

void BaseMechApi::CleanupAfterLoadState(BaseMechApiState& state) {
    for (const auto& tileState : state.existentTiles)
        tileState->tempTile = nullptr;
}

} // namespace tallowby::match3
