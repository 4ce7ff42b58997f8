#pragma once

#include <optional>
#include <string>

#include "game/level/gfx/M3Gfx.h"
#include "match3/elements/seabattle/Ship.h"

namespace tallowby::game {

/// The sea zone of opponent levels: its water, the ships, their health bars and the fireballs that tiles send up.
struct SeaBattleMechGfx final : MechGfx<SeaBattleMechGfx> {
    /// The pools of one kind of ship. Their templates are named after the kind, as in "Big_Ship_Element".
    struct ShipPools {
        /// `waveName` is the live wave's name after the kind's. Only ships that leave a wreck have the two wreck pools.
        ShipPools(const std::string& kind, const std::string& waveName, bool hasWreck, bool hasWreckWave);

        /// Fills every pool for that many ships of the kind.
        void Populate(int shipCount);

        ByAnimatorM3GfxAnimationPool element;
        std::optional<ByAnimatorM3GfxAnimationPool> wreck;
        M3GfxImagePool liveWave;
        std::optional<M3GfxImagePool> wreckWave;
        // Under a wave's hit the ship shakes in its water, and sinking tears it apart; the top ones are drawn over
        // everything on the board.
        ByActivationM3GfxAnimationPool damageFx;
        ByActivationM3GfxAnimationPool topDamageFx;
        ByActivationM3GfxAnimationPool damageWaveFx;
        ByActivationM3GfxAnimationPool destroyFx;
        ByActivationM3GfxAnimationPool topDestroyFx;
    };

    void Populate(const match3::LevelRound& levelRound) override;

    /// A long ship of five columns has looks of its own.
    static bool IsLongX5(const match3::Ship& ship) {
        return ship.type == match3::ShipType::Long && ship.rect.colCount == 5;
    }

    /// Throws for a kind that has no looks.
    ShipPools& ShipPoolsOf(const match3::Ship& ship);

    /// Its sprite is switched on; its trail is the caller's to clear.
    M3GfxImage& GetFireBall(int colorId, const Ref<Node>& parent, Vec3 position);

    M3GfxImagePool cellElement{GetPrefab("zone_Bg")};
    /// Carries a `SeaBattleHpProgressBar`.
    M3GfxImagePool hpProgressBar{GetPrefab("SeaBattle_Hp_Bar")};
    // A fireball's strike, on the ship and over the board.
    ByActivationM3GfxAnimationPool shipSimpleDamage{GetPrefab("Ship_Simple_Damage_Fx"), 5};
    ByActivationM3GfxAnimationPool shipSimpleTopDamage{GetPrefab("Ship_Simple_Top_Damage_Fx"), 5};

    M3ColorItemSet<ByActivationM3GfxAnimationPool> fireBallSpawn{
        [](const std::string& color) -> ByActivationM3GfxAnimationPool {
            return {GetPrefab("FireBall_spawn-" + color), 1};
        }};
    ByActivationM3GfxAnimationPool fireBallDamage{GetPrefab("FireBall_blow"), 2};

private:
    ShipPools _bigShip{"Big_Ship", "Live_Wave", true, false};
    ShipPools _mediumShip{"Medium_Ship", "Live_Wave", true, true};
    ShipPools _longX3Ship{"Long_X3_Ship", "Wave", false, false};
    ShipPools _longX5Ship{"Long_X5_Ship", "Wave", false, false};
    M3ColorItemSet<M3GfxImagePool> _fireBalls{
        [](const std::string& color) -> M3GfxImagePool { return M3GfxImagePool{GetPrefab("FireBall-" + color)}; }};
};

} // namespace tallowby::game
