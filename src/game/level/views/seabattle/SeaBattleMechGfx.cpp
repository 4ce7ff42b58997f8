/*
 * Holds the pooled looks of the sea zone and fills them before play. `Populate` counts the ships
 * of the current page by kind and sizes each kind's pools from that, while fireball pools get a
 * fixed size. During play `ShipPoolsOf` picks the pools for a ship, and both the counting and the
 * picking rely on `IsLongX5` to split the long ships, so they agree on which pools a ship uses.
 */
#include "game/level/views/seabattle/SeaBattleMechGfx.h"

#include <stdexcept>

#include "match3/elements/seabattle/SeaBattleMech.h"
#include "match3/rules/LevelRound.h"

namespace tallowby::game {

REGISTER_GFX_BLOCK(SeaBattleMechGfx);

namespace {

/// Every effect of a ship plays by being switched on this long.
constexpr float SHIP_FX_DURATION = 5;
constexpr int FIRE_BALL_POOL_SIZE = 10;
/// A ship takes several hits before it sinks.
constexpr int DAMAGE_FX_PER_SHIP = 4;

} // namespace

// The names are joined from the kind, so "Big_Ship" with "Live_Wave" asks for
// "Big_Ship_Live_Wave". A new kind needs templates under all these names.
SeaBattleMechGfx::ShipPools::ShipPools(const std::string& kind, const std::string& waveName, bool hasWreck,
                                       bool hasWreckWave)
    : element(GetPrefab(kind + "_Element")), liveWave(GetPrefab(kind + "_" + waveName)),
      damageFx(GetPrefab(kind + "_Damage_Fx"), SHIP_FX_DURATION),
      topDamageFx(GetPrefab(kind + "_Top_Damage_Fx"), SHIP_FX_DURATION),
      damageWaveFx(GetPrefab(kind + "_Damage_Wave_fx"), SHIP_FX_DURATION),
      destroyFx(GetPrefab(kind + "_Destroy_Fx"), SHIP_FX_DURATION),
      topDestroyFx(GetPrefab(kind + "_Top_Destroy_Fx"), SHIP_FX_DURATION) {
    // Without a wreck the pool stays unset, and its users have to test for it, as `Populate` does.
    if (hasWreck)
        wreck.emplace(GetPrefab(kind + "_Destroyed_Element"));
    if (hasWreckWave)
        wreckWave.emplace(GetPrefab(kind + "_Destroyed_Wave"));
}

void SeaBattleMechGfx::ShipPools::Populate(int shipCount) {
    // Three ships give 3 looks and 12 damage effects of each sort. A kind that is absent from the
    // page still gets one of each.
    const int once = std::max(shipCount, 1);
    const int often = std::max(DAMAGE_FX_PER_SHIP * shipCount, 1);
    element.Populate(once);
    liveWave.Populate(once);
    destroyFx.Populate(once);
    topDestroyFx.Populate(once);
    if (wreck)
        wreck->Populate(once);
    if (wreckWave)
        wreckWave->Populate(once);
    damageFx.Populate(often);
    topDamageFx.Populate(often);
    damageWaveFx.Populate(often);
}

// The ship pools count only the first page, as more pages are rare; the pools grow when they come.
void SeaBattleMechGfx::Populate(const match3::LevelRound& levelRound) {
    // A level without a sea battle fills nothing.
    const auto* mech = levelRound.FindMech<match3::SeaBattleMech>();
    if (!mech)
        return;
    int big = 0, medium = 0, longX3 = 0, longX5 = 0;
    for (const match3::Ship* ship : mech->CurrentShips()) {
        switch (ship->type) {
        case match3::ShipType::Big: ++big; break;
        case match3::ShipType::Medium: ++medium; break;
        // Long ships of any length but five columns share the three-column pools.
        case match3::ShipType::Long: ++(IsLongX5(*ship) ? longX5 : longX3); break;
        case match3::ShipType::Dummy: break;
        }
    }
    _bigShip.Populate(big);
    _mediumShip.Populate(medium);
    _longX3Ship.Populate(longX3);
    _longX5Ship.Populate(longX5);
    cellElement.Populate(static_cast<int>(mech->ZoneCells().size()));

    // One pool for each colour, each filled to the same size.
    for (M3GfxImagePool& pool : _fireBalls)
        pool.Populate(FIRE_BALL_POOL_SIZE);
    for (ByActivationM3GfxAnimationPool& pool : fireBallSpawn)
        pool.Populate(FIRE_BALL_POOL_SIZE);
    fireBallDamage.Populate(FIRE_BALL_POOL_SIZE);
}

SeaBattleMechGfx::ShipPools& SeaBattleMechGfx::ShipPoolsOf(const match3::Ship& ship) {
    switch (ship.type) {
    case match3::ShipType::Big: return _bigShip;
    case match3::ShipType::Medium: return _mediumShip;
    case match3::ShipType::Long: return IsLongX5(ship) ? _longX5Ship : _longX3Ship;
    // A dummy ship ends here too: it is passed over when counting and has no pools.
    default: throw std::invalid_argument("unsupported view ship type in seaBattle mech!");
    }
}

M3GfxImage& SeaBattleMechGfx::GetFireBall(int colorId, const Ref<Node>& parent, Vec3 position) {
    M3GfxImage& fireBall = _fireBalls[colorId].GetInstance(parent, position);
    // A strike switches this child off before the image goes back to its pool, so a reused image
    // has to be switched on again.
    fireBall.Display().Child(0)->SetActive(true);
    return fireBall;
}

} // namespace tallowby::game
