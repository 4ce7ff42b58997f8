/*
 * Keeps the pools of gems and bursts together with the sprites they wear, looked up by colour
 * index. The prefabs carry no fixed colour of their own here: the methods put the sprites on an
 * instance when it is taken or highlighted.
 */
#pragma once

#include "game/level/gfx/M3Gfx.h"

namespace tallowby::game {

/// The gems and their bursts.
class SimpleTileMechGfx final : public MechGfx<SimpleTileMechGfx> {
public:
    void Populate(const match3::LevelRound& levelRound) override;

    /// A gem at rest.
    M3GfxAnimation& GetElement(int colorId, const Ref<Node>& parent);
    // Swaps only the sprite on the first child of the gem's display, so a running animation goes
    // on.
    void SwitchElementHighlight(M3GfxAnimation& element, bool on, int colorId) const;
    const std::shared_ptr<Sprite>& HighlightSprite(int colorId) const { return _tileHighlightSprites[colorId]; }
    /// The shards and the flare of that colour.
    M3GfxAnimation& GetBlowFx(int colorId, const Ref<Node>& parent, Vec3 localPosition);

private:
    // Sprites in the shard set of one colour. They are numbered from 0, so 5 asks for 0 to 4.
    static constexpr int SHARD_COUNT = 5;

    ByAnimatorM3GfxAnimationPool _elementPool{GetPrefab("SimpleTile_Element")};
    ByActivationM3GfxAnimationPool _blowFxPool{GetPrefab("SimpleTile_BlowFx"), 2};
    const M3ColorSprites _tileSprites = GetColorSprites("simpleTile-");
    const M3ColorSprites _tileHighlightSprites = GetColorSprites("simpleTile-hl-");
    const M3ColorSprites _flareSprites = GetColorSprites("simpleTile-flare-");
    const M3ColorItemSet<Sprites> _psSpriteSetsByColorId{
        [](const std::string& color) { return GetSprites("simpleTile-ps-" + color + "-", 0, SHARD_COUNT - 1); }};
};

} // namespace tallowby::game
