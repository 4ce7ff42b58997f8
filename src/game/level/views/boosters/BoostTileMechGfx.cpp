/*
 * Hands out the pooled objects of the booster tiles, set up for an orientation or a gem colour,
 * and fills the pools ahead of a round. Objects are reused, so the getters set the turn or restore
 * the children on each request. The two light getters share one table of colours, and both leave
 * the prefab's look alone for a colour it lacks.
 */
#include "game/level/views/boosters/BoostTileMechGfx.h"

#include "match3/boosters/BoostTile.h"
#include "match3/boosters/BoostTileMech.h"
#include "match3/rules/LevelRound.h"
#include "match3/rules/MechApi.h"
#include "platform/render/ParticleSystem.h"

namespace tallowby::game {

REGISTER_GFX_BLOCK(BoostTileMechGfx);

namespace {

using match3::BoostTileType;
using match3::GridOrient;

constexpr Vec3 QUARTER_TURN{0, 0, -90};

// The look of the lights around a gem of one colour. `bottom` and `top` tint the two glows, which
// share `size`; `twinkles` goes to the child particles of the top light.
struct TileLight {
    int colorId;
    Color bottom;
    Color top;
    Color twinkles;
    float size;
};

// clang-format off
constexpr TileLight TILE_LIGHTS[] = {
    {1, {1, 0.227658f, 0.1098039f, 1},  {1, 0.5623016f, 0.5235849f, 0.2f},       {1, 0, 0, 1},                            1.31f},
    {2, {1, 0.8889837f, 0, 1},          {1, 0.9997894f, 0.9764151f, 0.2392157f}, {1, 0.8866348f, 0.5137255f, 0.8705882f}, 1.27f},
    {3, {0.1450086f, 1, 0.1084906f, 1}, {0.6300237f, 1, 0.5990566f, 0.2f},       {0.5710078f, 1, 0.5137255f, 0.8705882f}, 1.38f},
    {4, {0.514151f, 0.8823911f, 1, 1},  {0.514151f, 0.8823911f, 1, 0.2392157f},  {0.514151f, 0.8823911f, 1, 0.8705882f},  1.56f},
    {5, {1, 0.1098039f, 0.9487646f, 1}, {1, 0.5254902f, 0.9178612f, 0.2f},       {1, 0, 0.7180629f, 1},                   1.31f},
};
// clang-format on

const TileLight* FindTileLight(int colorId) {
    // Searches by `colorId`, not by index, so the rows may stand in any order. Null means that the
    // colour has no row.
    const auto* found = std::ranges::find(TILE_LIGHTS, colorId, &TileLight::colorId);
    return found == std::end(TILE_LIGHTS) ? nullptr : found;
}

} // namespace

void BoostTileMechGfx::Populate(const match3::LevelRound& levelRound) {
    // Counts the tiles of one type that the round holds when the pools are filled.
    const auto countOf = [&tiles = levelRound.Api().boostTileMech->Tiles()](BoostTileType type) {
        return static_cast<int>(std::ranges::count(tiles, type, &match3::BoostTile::type));
    };
    // The tiles already there plus a reserve for those made during play: 3 line tiles ask for 19
    // objects.
    _lineTile.Populate(countOf(BoostTileType::Line) + 16);
    bombTile.Populate(countOf(BoostTileType::Bomb) + 16);
    jetTile.Populate(countOf(BoostTileType::Jet) + 16);
    jetTileIn.Populate(5);
    jetTileFly.Populate(16);
    jetFinalHitFx.Populate(8);
    jetPlusHitFx.Populate(8);
    colorBombTile.Populate(countOf(BoostTileType::ColorBomb) + 8);
    _lineTileLeftHalfFx.Populate(12);
    _lineTileRightHalfFx.Populate(12);
    matchSpawnFx.Populate(6);
}

M3GfxAnimation& BoostTileMechGfx::GetLineTile(GridOrient orient, const Ref<Node>& parent) {
    M3GfxAnimation& tile = _lineTile.GetInstance(parent);
    // The art stands upright and is turned for a horizontal line. The upright case sets zero
    // explicitly, since the object may have served a horizontal line before.
    tile.Display().SetLocalEuler(orient == GridOrient::HOR ? QUARTER_TURN : Vec3(0));
    return tile;
}

M3GfxImage& BoostTileMechGfx::GetLineTileShadow(GridOrient orient, const Ref<Node>& parent) {
    M3GfxImage& shadow = _lineTileShadow.GetInstance(parent);
    // Here the art lies flat, so the turn goes to the vertical case, the reverse of `GetLineTile`.
    // It is applied to the child, which leaves the root's own rotation alone.
    shadow.Display().Child(0)->SetLocalEuler(orient == GridOrient::HOR ? Vec3(0) : QUARTER_TURN);
    return shadow;
}

M3GfxAnimation& BoostTileMechGfx::GetLineTileHalfFx(bool right, const Ref<Node>& parent) {
    M3GfxAnimation& half = (right ? _lineTileRightHalfFx : _lineTileLeftHalfFx).GetInstance(parent);
    // Shows the body and the flame and restores the trail's scale, so that changes made during an
    // earlier flight do not carry over.
    half.Display().Child(0)->SetActive(true);
    half.Display().Child(1)->SetActive(true);
    half.Display().Child(2)->SetLocalScale(1);
    return half;
}

M3GfxImage& BoostTileMechGfx::GetColorBombTileBottomLight(int colorId, const Ref<Node>& parent, Vec3 position) {
    M3GfxImage& image = _colorBombTilesBottomLight.GetInstance(parent, position);
    if (const TileLight* light = FindTileLight(colorId)) {
        const auto glow = image.Display().Get<ParticleSystem>();
        // The bottom light changes its sprite as well as its tint. The sprite is looked up only
        // once the colour is known to have a row.
        glow->sprites = {_tileGlowSprites[colorId]};
        glow->color = light->bottom;
        glow->size = light->size;
    }
    return image;
}

M3GfxImage& BoostTileMechGfx::GetColorBombTileTopLight(int colorId, const Ref<Node>& parent, Vec3 position) {
    M3GfxImage& image = _colorBombTilesTopLight.GetInstance(parent, position);
    if (const TileLight* light = FindTileLight(colorId)) {
        const auto glow = image.Display().Get<ParticleSystem>();
        glow->color = light->top;
        glow->size = light->size;
        // The twinkles are a particle system of their own, which the colour set on the root does
        // not reach.
        image.Display().Child(0)->Get<ParticleSystem>()->color = light->twinkles;
    }
    return image;
}

} // namespace tallowby::game
