#pragma once

#include <map>
#include <vector>

#include "game/level/clock/M3Juggler.h"
#include "game/level/views/MechView.h"
#include "match3/boosters/MagicTimeMech.h"
#include "platform/core/Math.h"
#include "platform/core/Singleton.h"
#include "platform/tween/Tween.h"

namespace tallowby::game {

class BoostTileView;
class M3GfxObject;
class TileView;

/// Stages the end of a won level: the victory overlay, a trail from the turns counter to each new booster, and the
/// coins that every blow earns. A touch skips it.
class MagicTimeMechView final : public MechView<match3::MagicTimeMech>,
                                public Singleton<MagicTimeMechView>,
                                private match3::IMagicTimeMechListener,
                                private IM3Updatable {
public:
    /// To be told when a booster's effect is added and when it is removed. A colour bomb earns its coins at the end
    /// of its effect, the others at the start; outside magic time nothing does.
    void OnBoostStartBlow(const match3::BoardCell& epicenterCell, match3::BoostTileType type, bool onAdded);

    /// What the phase adds to the victory drop. Skipping it never gives less than its turns and boosters are worth.
    int MagicTimeCoinsCount() const { return std::max(_realAddedCoinsCount, _minCoinsCount); }
    /// What a skip to the end would add now: before the conversion has begun, the turns left and the boosters on the
    /// board count as they stand.
    int SkippedMagicTimeCoinsCount() const;

private:
    /// One turn on its way to the board. The model has made the booster already; the old tile is shown until the
    /// trail arrives.
    struct Conversion {
        Sequence sequence;
        M3GfxObject* trail = nullptr;
        TileView* simpleTileView = nullptr;
        BoostTileView* boostTileView = nullptr;
        int boostTileId = 0;
    };

    void PerformLoad() override;
    void PerformClear() override;
    void UpdateM3() override;

    void OnMagicTimeStart() override;
    void OnPrepareMagicTime() override;
    void OnTurnsConvertStart() override;
    void OnStartConvertTurn(int turnsLeft, match3::BoardCell& spawnCell) override;
    void OnKillTileForSpawnPlace(int turnsLeft, match3::Tile& tile) override;
    void OnStartBoostSpawn(int turnsLeft, match3::BoostTile& boostTile) override;
    void OnEndConvertTurns() override;
    void OnMagicTimeDone() override;

    static void Settle(Conversion& conversion);
    void ShowCoinsFly(const match3::BoardCell& startCell);
    void InsertCoinFlight(const Sequence& sequence, float time, Vec3 start);
    void ShowCoinsCount() const;

    /// By the number of turns left after each.
    std::map<int, Conversion> _conversions;
    std::vector<Sequence> _coinSequences;
    /// The change from the goals to the reward panel.
    Sequence _conditionSequence;
    bool _canGetCoinsForBoosts = false;
    bool _canSkip = false;

    // In the layer above the interface.
    Vec3 _trailStartFlyLocalPos{0};
    Vec3 _coinEndFlyLocalPos{0};

    int _boostExplosionCoinsCount = 0;
    /// What the panel shows: the level's hardness coins, and those that have landed.
    int _fakeAddedCoinsCount = 0;
    /// What the blows have earned, and the least that is paid.
    int _realAddedCoinsCount = 0;
    int _minCoinsCount = 0;
};

} // namespace tallowby::game
