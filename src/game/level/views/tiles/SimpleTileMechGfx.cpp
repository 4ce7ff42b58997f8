#include "game/level/views/tiles/SimpleTileMechGfx.h"

#include "match3/rules/LevelRound.h"
#include "match3/rules/MechApi.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace tallowby::game {

REGISTER_GFX_BLOCK(SimpleTileMechGfx);

void SimpleTileMechGfx::Populate(const match3::LevelRound& levelRound) {
    _elementPool.Populate(levelRound.Api().BoardArea().CellCount() + 10);
    _blowFxPool.Populate(30);
}

M3GfxAnimation& SimpleTileMechGfx::GetElement(int colorId, const Ref<Node>& parent) {
    M3GfxAnimation& element = _elementPool.GetInstance(parent);
    element.GotoAndStop("idle");
    SwitchElementHighlight(element, false, colorId);
    return element;
}

void SimpleTileMechGfx::SwitchElementHighlight(M3GfxAnimation& element, bool on, int colorId) const {
    element.Display().Child(0)->Get<SpriteRenderer>()->sprite = (on ? _tileHighlightSprites : _tileSprites)[colorId];
}

M3GfxAnimation& SimpleTileMechGfx::GetBlowFx(int colorId, const Ref<Node>& parent, Vec3 localPosition) {
    M3GfxAnimation& fx = _blowFxPool.GetInstance(parent, localPosition);
    fx.Display().Get<ParticleSystem>()->sprites = _psSpriteSetsByColorId[colorId];
    fx.Display().Child(0)->Get<ParticleSystem>()->sprites = {_flareSprites[colorId]};
    return fx;
}

} // namespace tallowby::game
