/*
 * Hands out gems and bursts from two pools and dresses each one for a colour index. A gem is taken
 * at rest in its plain sprite and can be switched to its highlight later, while a burst gets its
 * shard and flare sprites each time it is taken.
 */
#include "game/level/views/tiles/SimpleTileMechGfx.h"

#include <limits>

#include "match3/rules/LevelRound.h"
#include "match3/rules/MechApi.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace tallowby::game {

REGISTER_GFX_BLOCK(SimpleTileMechGfx);

void SimpleTileMechGfx::Populate(const match3::LevelRound& levelRound) {
    // Ten more gems than the board has cells, so a board of 81 cells gets 91.
    _elementPool.Populate(levelRound.Api().BoardArea().CellCount() + 10);
    _blowFxPool.Populate(30);
}

M3GfxAnimation& SimpleTileMechGfx::GetElement(int colorId, const Ref<Node>& parent) {
    M3GfxAnimation& element = _elementPool.GetInstance(parent);
    element.GotoAndStop("idle");
    // A reused gem may still show another colour or the highlight, so its sprite is set on every
    // take.
    SwitchElementHighlight(element, false, colorId);
    return element;
}

void SimpleTileMechGfx::SwitchElementHighlight(M3GfxAnimation& element, bool on, int colorId) const {
    element.Display().Child(0)->Get<SpriteRenderer>()->sprite = (on ? _tileHighlightSprites : _tileSprites)[colorId];
}

M3GfxAnimation& SimpleTileMechGfx::GetBlowFx(int colorId, const Ref<Node>& parent, Vec3 localPosition) {
    M3GfxAnimation& fx = _blowFxPool.GetInstance(parent, localPosition);
    const Ref<ParticleSystem> shards = fx.Display().Get<ParticleSystem>();
    const Ref<ParticleSystem> flare = fx.Display().Child(0)->Get<ParticleSystem>();
    shards->sprites = _psSpriteSetsByColorId[colorId];
    flare->sprites = {_flareSprites[colorId]};
    // The flare bursts in step with the shards, and no two bursts are alike.
    shards->seed = flare->seed = Random::Shared().Range(1, std::numeric_limits<int>::max());
    return fx;
}

} // namespace tallowby::game
