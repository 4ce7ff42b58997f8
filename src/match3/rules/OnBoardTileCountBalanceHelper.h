#pragma once

#include <vector>

#include "match3/core/utils/M3CountRelation.h"

namespace tallowby::match3 {

class BaseMech;
class Tile;

/// Counts one mech's tiles on the board against that mech's limit.
class OnBoardTileCountBalanceHelper {
public:
    explicit OnBoardTileCountBalanceHelper(const BaseMech& ownerMech) : _ownerMech(ownerMech) {}

    /// 0 or less is no limit.
    void Load(int balanceTotalCount);

    /// Counts the tiles that the level starts with, which are not announced.
    template <class TTile>
    void PostLoad(const std::vector<TTile*>& ownTiles) {
        for (const TTile* tile : ownTiles)
            if (tile->isOnBoard)
                _balance.Increment(1);
    }

    bool IsComplete() const { return _balance.IsComplete(); }
    /// Other mechs' tiles are ignored.
    void OnTileAddedOnBoard(const Tile& addedTile);
    void OnTileRemovedFromBoard(const Tile& removedTile);

private:
    const BaseMech& _ownerMech;
    M3CountRelation _balance;
};

} // namespace tallowby::match3
