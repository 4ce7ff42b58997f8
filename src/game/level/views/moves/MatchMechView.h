#pragma once

#include <vector>

#include "game/level/board/TilesView.h"
#include "game/level/views/MechView.h"
#include "match3/rules/match/MatchMech.h"

namespace tallowby::game {

/// Takes over the views of matched tiles: they burst, or slide together into the booster that the match has made.
class MatchMechView final : public MechView<match3::MatchMech>,
                            public ITileDestroyingMechView,
                            private match3::IMatchMechListener {
public:
    int ViewDestroyOrder() const override { return 2; }
    Answer TryShowDestroyTile(match3::Tile& tile, TileView& tileView) override;

private:
    /// What the model has reported so far of the match that it is making.
    struct Match {
        int colorId = 0;
        std::vector<int> tileIds;
        std::vector<TileView*> tileViews;
        match3::Tile* boostTile = nullptr;
        match3::BoardCell* spawnCell = nullptr;
    };

    void PerformLoad() override { _mech->listener = this; }
    void PerformClear() override { _mech->listener = nullptr; }

    void OnMatch(const match3::MatchDetectionData& data) override;
    void OnMatchTriedToGenerateBoostTile(match3::Tile* boostTile, match3::BoardCell* spawnCell) override;
    void OnMatchEnded() override;

    static void ShowBoostTransform(const Match& match);
    void ShowDestroy(const Match& match) const;

    Match _match;
};

} // namespace tallowby::game
