#include "match3/rules/OnBoardTileCountBalanceHelper.h"

#include <limits>

#include "match3/core/BaseMech.h"
#include "match3/core/board/Tile.h"
#include "match3/core/utils/M3CountRelation.h"
#include "match3/core/utils/M3Exception.h"

namespace tallowby::match3 {

void OnBoardTileCountBalanceHelper::Load(int balanceTotalCount) {
    _balance = M3CountRelation(balanceTotalCount > 0 ? balanceTotalCount : std::numeric_limits<int>::max());
}

void OnBoardTileCountBalanceHelper::OnTileAddedOnBoard(const Tile& addedTile) {
    if (addedTile.parentMech == &_ownerMech)
        _balance.Increment(1);
}

void OnBoardTileCountBalanceHelper::OnTileRemovedFromBoard(const Tile& removedTile) {
    if (removedTile.parentMech != &_ownerMech)
        return;
    _balance.Decrement(1);
    if (_balance.currentCount < 0)
        throw M3Exception("OnBoardTileCountBalanceHelper",
                          "Wrong onBoard tile balance in mech '" + _ownerMech.Name() + "'!");
}

} // namespace tallowby::match3
