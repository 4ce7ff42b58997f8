#pragma once

#include <cstddef>

#include "match3/core/board/Tile.h"
#include "match3/core/utils/M3Pool.h"

namespace tallowby::match3 {

class ITilePool {
public:
    virtual ~ITilePool() = default;
    virtual Tile& GetTile() = 0;
    virtual void ReleaseTile(Tile& tile) = 0;
};

/// A mech that owns tiles keeps one of these for its kind of tile.
template <class TTile>
class TilePool final : public ITilePool {
public:
    explicit TilePool(std::size_t initialTileCount) : _pool(initialTileCount) {}

    Tile& GetTile() override { return _pool.GetItem(); }
    void ReleaseTile(Tile& tile) override { _pool.ReleaseItem(static_cast<TTile&>(tile)); }

private:
    M3Pool<TTile> _pool;
};

} // namespace tallowby::match3
