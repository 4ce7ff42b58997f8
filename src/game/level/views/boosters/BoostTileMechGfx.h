#pragma once

#include "game/level/gfx/M3Gfx.h"
#include "match3/core/grid/GridDir.h"

namespace tallowby::game {

/// The booster tiles and their effects. Matches and combos take from it too.
struct BoostTileMechGfx final : MechGfx<BoostTileMechGfx> {
    void Populate(const match3::LevelRound& levelRound) override;

    M3GfxAnimation& GetLineTile(match3::GridOrient orient, const Ref<Node>& parent);
    M3GfxImage& GetLineTileShadow(match3::GridOrient orient, const Ref<Node>& parent);
    /// Half a rocket, pointing right or left. Its children are the body, the flame and the trail.
    M3GfxAnimation& GetLineTileHalfFx(bool right, const Ref<Node>& parent);
    // The lights under and over a gem that a colour bomb has reached.
    M3GfxImage& GetColorBombTileBottomLight(int colorId, const Ref<Node>& parent, Vec3 position);
    M3GfxImage& GetColorBombTileTopLight(int colorId, const Ref<Node>& parent, Vec3 position);

    /// For a line or a jet that a match has made; the other two bring their own.
    ByActivationM3GfxAnimationPool matchSpawnFx{GetPrefab("BoostTile_MatchSpawnFx"), 1};

    ByAnimatorM3GfxAnimationPool jetTile{GetPrefab("BoostTile_Jet")};
    ByAnimatorM3GfxAnimationPool jetTileIn{GetPrefab("BoostTile_JetIn")};
    ByAnimatorM3GfxAnimationPool jetTileFly{GetPrefab("BoostTile_JetFly")};
    ByAnimatorM3GfxAnimationPool jetTileFlyShadow{GetPrefab("BoostTile_JetFlyShadow")};
    ByActivationM3GfxAnimationPool jetFinalHitFx{GetPrefab("BoostTile_JetFinalHitFx"), 0.5f};
    ByActivationM3GfxAnimationPool jetPlusHitFx{GetPrefab("BoostTile_JetPlusHitFx"), 0.8f};
    ByActivationM3GfxAnimationPool jetSeaBattleHitFx{GetPrefab("Jet_Boost_Ship_Damage"), 2};

    ByAnimatorM3GfxAnimationPool bombTile{GetPrefab("BoostTile_Bomb")};
    ByAnimatorM3GfxAnimationPool bombTileShadow{GetPrefab("BoostTile_BombShadow")};
    ByActivationM3GfxAnimationPool bombSpawnFx{GetPrefab("Boost_bomb_in"), 1.5f};
    ByActivationM3GfxAnimationPool bombBlow{GetPrefab("Boost_bomb_blow"), 2};

    ByAnimatorM3GfxAnimationPool colorBombTile{GetPrefab("BoostTile_ColorBomb")};
    ByActivationM3GfxAnimationPool colorBombSpawnFx{GetPrefab("Boost_colorBomb_in"), 1.5f};
    M3GfxImagePool colorBombLightIdleFx{GetPrefab("Boost_colorBomb_light_idle")};
    ByAnimatorM3GfxAnimationPool colorBombLighting{GetPrefab("Boost_colorBomb_lighting")};
    M3GfxImagePool colorBombLightLine{GetPrefab("Boost_colorBomb_light_line")};
    ByActivationM3GfxAnimationPool colorBombDeadFx{GetPrefab("Boost_colorBomb_dead"), 4};

private:
    ByAnimatorM3GfxAnimationPool _lineTile{GetPrefab("BoostTile_Line")};
    M3GfxImagePool _lineTileShadow{GetPrefab("BoostTile_LineShadow")};
    ByActivationM3GfxAnimationPool _lineTileRightHalfFx{GetPrefab("BoostTile_Line_R"), 1.6f};
    ByActivationM3GfxAnimationPool _lineTileLeftHalfFx{GetPrefab("BoostTile_Line_L"), 1.6f};
    M3GfxImagePool _colorBombTilesBottomLight{GetPrefab("Boost_colorBomb_light_gem_bottom")};
    M3GfxImagePool _colorBombTilesTopLight{GetPrefab("Boost_colorBomb_light_gem_top")};
    M3ColorSprites _tileGlowSprites = GetColorSprites("item_glow_");
};

} // namespace tallowby::game
