/*
 * Animates the four booster tiles. Each view holds one pooled object, which loading takes and
 * clearing releases; a change of object goes through `SetMainAnim`, so the old one is given back.
 * The line, bomb and colour bomb keep one object and switch its states, while the jet also changes
 * objects between its arrival, rest and flight.
 */
#include "game/level/views/boosters/BoostTileView.h"

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/TileViewFactory.h"
#include "game/level/views/boosters/BoostTileMechGfx.h"

namespace tallowby::game {

REGISTER_TILE_VIEW(LineTileView, match3::BoostTileType::Line, 16);
REGISTER_TILE_VIEW(BombTileView, match3::BoostTileType::Bomb, 16);
REGISTER_TILE_VIEW(JetTileView, match3::BoostTileType::Jet, 16);
REGISTER_TILE_VIEW(ColorBombTileView, match3::BoostTileType::ColorBomb, 8);

namespace {

constexpr const char* COMBO_STATE = "lineAndBombCombo";
constexpr float ROTATE_CROSSFADE = 0.05f;
constexpr float LAND_CROSSFADE = 0.1f;

BoostTileMechGfx& Gfx() {
    return BoostTileMechGfx::Instance();
}

} // namespace

// Both calls are virtual in effect: the subclass decides how the tile appears and, through
// `MatchSpawnFx`, which burst goes with it.
void BoostTileView::ShowMatchSpawn() {
    ShowComboSpawn();
    PlayFxHere(MatchSpawnFx());
}

void BoostTileView::SetMainAnim(M3GfxAnimation& anim) {
    // On the first call, during the load, nothing is held yet and `_mainAnim` is still null.
    ReleaseAndForget(_mainAnim);
    _mainAnim = &anim;
}

void BoostTileView::PlayFxHere(M3GfxAnimationPool& pool) const {
    // The view's local position is used unchanged in the effects layer, so the two parents must
    // share an origin.
    pool.PlayAt(Match3ScreenCore::Layers().explosion.fx, Display().LocalPosition());
}

M3GfxAnimationPool& BoostTileView::MatchSpawnFx() const {
    return Gfx().matchSpawnFx;
}

void BoostTileView::PerformClear() {
    ReleaseAndForget(_mainAnim);
}

void BoostTileView::PlayThenIdle(std::string stateName) {
    // The base `PlayIdle` is empty, so a line tile, which does not override it, starts no further
    // state here.
    _mainAnim->PlayOnce(std::move(stateName), [this](M3GfxAnimation&) { PlayIdle(); });
}

void LineTileView::ShowMoveStart() {
    MainAnim().PlayOnce("rotate", {}, 1, ROTATE_CROSSFADE);
}

void LineTileView::PlayLineAndBombCombo() {
    MainAnim().PlayLoop(COMBO_STATE);
}

M3GfxObject* LineTileView::GetFlightShadowObj(const Ref<Node>& parent) {
    return &Gfx().GetLineTileShadow(_orient, parent);
}

void LineTileView::PerformLoad() {
    // Kept for `GetFlightShadowObj`, so that the shadow lies the same way as the tile.
    _orient = Model()->orient;
    SetMainAnim(Gfx().GetLineTile(_orient, ContentDisplay()));
    MainAnim().GotoAndStop("stay");
}

M3GfxAnimationPool& BombTileView::MatchSpawnFx() const {
    return Gfx().bombSpawnFx;
}

void BombTileView::PlayLineAndBombCombo() {
    MainAnim().PlayLoop(COMBO_STATE);
}

void BombTileView::PlayJetAndBoostCombo() {
    // Starts at position 0, as the bomb's shadow does in the same state, so that the two can run
    // in step.
    MainAnim().PlayLoopFromPos(COMBO_STATE, 0);
}

M3GfxObject* BombTileView::GetFlightShadowObj(const Ref<Node>& parent) {
    M3GfxAnimation& shadow = Gfx().bombTileShadow.GetInstance(parent);
    shadow.PlayLoopFromPos(COMBO_STATE, 0);
    return &shadow;
}

void BombTileView::PerformLoad() {
    SetMainAnim(Gfx().bombTile.GetInstance(ContentDisplay()));
    PlayIdle();
}

void BombTileView::PlayIdle() {
    MainAnim().GotoAndStop("idle");
}

void JetTileView::ShowComboSpawn() {
    // A view that was kept hidden for a while is past its first phase.
    StartFirstPhase();
}

void JetTileView::PlayJetAndBoostCombo() {
    // Otherwise a later fall would take this for an unfinished arrival and replace the flying
    // object with the resting one.
    _inAnimFirstPhaseInProgress = false;
    SetMainAnim(Gfx().jetTileFly.GetInstance(ContentDisplay()));
    MainAnim().PlayLoop("fly");
}

M3GfxObject* JetTileView::GetFlightShadowObj(const Ref<Node>& parent) {
    M3GfxAnimation& shadow = Gfx().jetTileFlyShadow.GetInstance(parent);
    shadow.PlayLoop("fly");
    return &shadow;
}

void JetTileView::PerformShowFall() {
    // A fall can cut the arrival short. The resting object then takes over at once and is put into
    // "stay", which gives the crossfade to "land" a pose to start from.
    if (_inAnimFirstPhaseInProgress) {
        EndFirstPhase();
        MainAnim().GotoAndStop("stay");
    }
    MainAnim().PlayOnce("land", {}, 1, LAND_CROSSFADE);
}

void JetTileView::StartFirstPhase() {
    _inAnimFirstPhaseInProgress = true;
    SetMainAnim(Gfx().jetTileIn.GetInstance(ContentDisplay()));
    // The two "in" states belong to different objects: the first plays on the `jetTileIn` object,
    // and when it ends the second plays on the `jetTile` object that has replaced it.
    MainAnim().PlayOnce("in", [this](M3GfxAnimation&) {
        EndFirstPhase();
        MainAnim().PlayOnce("in");
    });
}

void JetTileView::EndFirstPhase() {
    _inAnimFirstPhaseInProgress = false;
    // Also releases the arrival object, since `SetMainAnim` gives back what was held.
    SetMainAnim(Gfx().jetTile.GetInstance(ContentDisplay()));
}

M3GfxAnimationPool& ColorBombTileView::MatchSpawnFx() const {
    return Gfx().colorBombSpawnFx;
}

void ColorBombTileView::ShowDefaultDestroy() {
    PlayFxHere(Gfx().colorBombDeadFx);
}

void ColorBombTileView::ShowStartUse() {
    MainAnim().PlayLoop("action");
    // Leaves the tile's own node for the effects layer, so the position must be set anew from the
    // view. The object is still held as the main one, so clearing the view releases it from there
    // too.
    MainAnim().Display().SetParent(Match3ScreenCore::Layers().explosion.fx);
    MainAnim().Display().SetLocalPosition(Display().LocalPosition());
}

void ColorBombTileView::ShowDoubleComboSwap() {
    MainAnim().PlayOnce("doubleComboSwap");
}

void ColorBombTileView::PerformLoad() {
    SetMainAnim(Gfx().colorBombTile.GetInstance(ContentDisplay()));
    PlayIdle();
}

void ColorBombTileView::PlayIdle() {
    MainAnim().PlayLoop("idle");
}

} // namespace tallowby::game
