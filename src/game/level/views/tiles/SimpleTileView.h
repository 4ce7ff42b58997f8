#pragma once

#include "game/level/board/TileView.h"
#include "match3/rules/tiles/SimpleTile.h"

namespace tallowby::game {

/// Shows an ordinary coloured tile as a gem.
class SimpleTileView final : public TileViewOf<match3::SimpleTile> {
public:
    void SwitchHighlight(bool on);
    void ShowDefaultDestroy() override;

private:
    void PerformLoad() override;
    void PerformShowFall() override;
    void PerformClear() override { ReleaseAndForget(_mainAnim); }

    int _tileColorId = 0;
    /// Null once the gem has burst.
    M3GfxAnimation* _mainAnim = nullptr;
};

} // namespace tallowby::game
