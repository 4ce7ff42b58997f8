/*
 * Shows each sand castle as two pooled animations, a base and a castle standing on it, and swaps
 * the castle when the model reports a new level. The mech view passes reports to the view of that
 * castle, which reads the level from the model's object after the change. The round's clock tells
 * the view whether the outgoing castle was up long enough to deserve a hide animation and smoke.
 * On destruction the view hands both animations over to finish by themselves and is then removed.
 */
#include "game/level/views/elements/SandCastleMechView.h"

#include <algorithm>

#include "game/level/Match3ScreenCore.h"
#include "game/level/views/elements/ElementFx.h"
#include "match3/rules/LevelRound.h"
#include "match3/rules/MechApi.h"

namespace tallowby::game {
namespace {

constexpr float DESTROY_FX_SCALE = 1.5f;
constexpr int SMOKE_PREWARM = 2;

} // namespace

REGISTER_GFX_BLOCK(SandCastleMechGfx);
REGISTER_MECH_VIEW(SandCastleMechView, match3::MechId::SAND_CASTLE);

void SandCastleMechGfx::Populate(const match3::LevelRound& levelRound) {
    const auto* mech = levelRound.FindMech<match3::SandCastleMech>();
    if (!mech || mech->Castles().empty())
        return;
    _borderElementPool.Populate(1);
    for (auto& pool : _castlesPools)
        pool.Populate(1);
    destroyFx.Populate(1);
    _castleDamagePool.Populate(SMOKE_PREWARM);
}

// Levels count from 1 and pools from 0, so level 3 takes pool 2. Level 0 is raised to 1 and takes
// pool 0.
M3GfxAnimation& SandCastleMechGfx::GetCastleElement(int level, const Ref<Node>& parent) {
    const int shown = std::clamp(level, 1, static_cast<int>(_castlesPools.size()));
    return _castlesPools[shown - 1].GetInstance(parent);
}

SandCastleView::SandCastleView(const match3::SandCastle& castle, const match3::MechApi& api)
    : _castle(castle), _api(api) {
    SandCastleMechGfx& gfx = SandCastleMechGfx::Instance();
    _borderAnim = &gfx.GetBorderElement(Match3ScreenCore::Layers().fig2);
    _borderAnim->Display().SetLocalPosition(GetSquareCenter(castle.rect));
    _borderAnim->PlayOnce("idle");
    // Castles are parented to this node inside the base, so they follow the base's movement.
    _castlePlace = _borderAnim->Display().Child(0)->Child(1);
    _currentCastleAnim = &gfx.GetCastleElement(castle.level, _castlePlace);
    _currentCastleAnim->PlayOnce("idle");
    _currentCastleAnimShowTime = _api.LevelRoundPassedTime();
}

SandCastleView::~SandCastleView() {
    // The castle hangs under a node of the base, so it is given back before the base is.
    ReleaseAndForget(_currentCastleAnim);
    ReleaseAndForget(_borderAnim);
}

void SandCastleView::Damage() {
    if (!_borderAnim)
        return;
    _borderAnim->PlayOnce("damage", [](M3GfxAnimation& base) { base.PlayOnce("idle"); });

    // Taken while the old castle is still out, so the pool can't hand the same instance back when
    // both levels come to the same pool.
    M3GfxAnimation& shown = SandCastleMechGfx::Instance().GetCastleElement(_castle.level, _castlePlace);
    shown.Display().SetAsFirstSibling();
    shown.PlayOnce("show", [](M3GfxAnimation& castle) { castle.PlayOnce("idle"); });
    M3GfxAnimation* previous = std::exchange(_currentCastleAnim, &shown);

    const int now = _api.LevelRoundPassedTime();
    // Changes at 1000 and 1020 are 20 apart, so the castle shown at 1000 is released at once, with
    // no hide animation or smoke. The constructor sets the time too, so the rule also covers a hit
    // right after loading.
    if (previous && now - _currentCastleAnimShowTime >= MIN_SHOW_CASTLE_PERIOD) {
        previous->PlayOnceAndRelease("hide");
        // The level is the one left after the hit, so the smoke goes from 1 to one below the
        // maximum: a drop to level 4 plays hide4.
        const int smokeLevel = std::clamp(_castle.level, 1, match3::SandCastleMech::MAX_CASTLE_LEVEL - 1);
        SandCastleMechGfx::Instance()
            .GetDamageElement(Match3ScreenCore::Layers().explosion.fx, GetSquareCenter(_castle.rect))
            .PlayOnceAndRelease("hide" + std::to_string(smokeLevel));
    } else if (previous) {
        previous->Release();
    }
    _currentCastleAnimShowTime = now;
    PlayElementSound(SoundNames::M3SandCastleHit, 2);
}

void SandCastleView::CastleDestroy() {
    // Both pointers are emptied as their last animations start. OnSandCastleDestroyed removes the
    // view right after this, and its destructor must not release animations that are still
    // playing.
    if (M3GfxAnimation* base = std::exchange(_borderAnim, nullptr))
        base->PlayOnceAndRelease("destroy");
    if (M3GfxAnimation* castle = std::exchange(_currentCastleAnim, nullptr))
        castle->PlayOnceAndRelease("hide");
    PlayElementFx(SandCastleMechGfx::Instance().destroyFx, GetSquareCenter(_castle.rect), 0, DESTROY_FX_SCALE);
    PlayElementSound(SoundNames::M3SandCastleDamage, 1);
}

void SandCastleMechView::PerformLoad() {
    _mech->listener = this;
    for (const match3::SandCastle* castle : _mech->Castles())
        _views.Add(*castle, *castle, *_mech->api);
}

void SandCastleMechView::PerformClear() {
    _mech->listener = nullptr;
    _views.Clear();
}

void SandCastleMechView::OnSandCastleLevelChanged(const match3::SandCastle& castle) {
    if (SandCastleView* view = _views.Find(castle))
        view->Damage();
}

void SandCastleMechView::OnSandCastleDestroyed(const match3::SandCastle& castle) {
    if (SandCastleView* view = _views.Find(castle)) {
        view->CastleDestroy();
        _views.Remove(castle);
    }
}

} // namespace tallowby::game
