#pragma once

#include "match3/core/board/Tile.h"

namespace tallowby::match3 {

/// The ordinary coloured tile that the player swaps and matches.
class SimpleTile : public Tile {
public:
    /// A colour bomb has aimed at the tile and waits for it to land.
    static constexpr int AIMED_MARK = -1;

    /// 0, `AIMED_MARK`, or the round time at which a colour bomb's trail reaches the tile.
    int colorBombMark = 0;

private:
    void PerformClear() override { colorBombMark = 0; }
};

} // namespace tallowby::match3
