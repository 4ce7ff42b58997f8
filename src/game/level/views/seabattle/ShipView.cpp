/*
 * Draws one ship: its body, the wave around it, its health bar and the effects of hits and
 * sinking. The constructor takes the looks from the pools, as a live ship or as a wreck, and hides
 * the bar. The first `ShowDamage` brings the bar in and later ones only update it; `ShowDestroy`
 * swaps the body, changes the wave after a delay and sends a shown bar away. `_sequence` holds the
 * bar's current animation. `Dispose` gives the looks back, but the object has to live on until the
 * delayed wave change has run or been dropped.
 */
#include "game/level/views/seabattle/ShipView.h"

#include <stdexcept>

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/views/seabattle/SeaBattleHpProgressBar.h"
#include "game/level/views/seabattle/SeaBattleMechGfx.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/sea/SeaCell.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

using match3::ShipType;

// clang-format off
//                                element          live wave       wreck wave      health bar       damage           damage wave      destroy         padding  wave change
constexpr ShipLooks BIG_SHIP    {{-0.25f, 0},     {0.17f, 0},     {0, 0},         {-2.85f, 0.08f}, {-0.54f, 0},     {-0.54f, 0},     {-0.54f, 0},     -0.2f,   0.07f};
constexpr ShipLooks MEDIUM_SHIP {{-0.25f, 0},     {0.05f, -0.1f}, {-0.29f, 0.48f},{-1.82f, -0.05f},{-0.4f, -0.08f}, {-0.4f, -0.08f}, {-0.4f, -0.08f}, 0,       0.46f};
constexpr ShipLooks LONG_SHIP   {{-0.03f, 0},     {-0.29f, 0},    {0, 0},         {-1.35f, 0.08f}, {-0.4f, 0},      {-0.45f, -0.08f},{-0.4f, 0},      0.22f,   0.2f};
// clang-format on

/// The bar is drawn this small while hidden.
constexpr float HP_BAR_HIDDEN_SCALE = 0.49195f;
// The bar overshoots to this scale and then settles at 1; each of the two legs takes
// `HP_BAR_POP_TIME`.
constexpr float HP_BAR_POP_SCALE = 1.053f;
constexpr float HP_BAR_POP_TIME = 0.195f;
constexpr float FX_DELAY = 0.05f;
constexpr float DESTROY_FX_DELAY = 0.01f;
/// The columns that the three-column long ship is drawn for.
constexpr float LONG_X3_LENGTH = 3;

// Long ships share one set of offsets whatever their length, though those of five columns have
// pools of their own.
const ShipLooks& LooksOf(ShipType type) {
    switch (type) {
    case ShipType::Big: return BIG_SHIP;
    case ShipType::Medium: return MEDIUM_SHIP;
    case ShipType::Long: return LONG_SHIP;
    default: throw std::invalid_argument("unsupported view ship type in seaBattle mech!");
    }
}

// A node without a sorting group is left as it is.
void SetGroupOrder(const Node& node, int order) {
    if (const Ref<SortingGroup> group = node.Get<SortingGroup>())
        group->sortingOrder = order;
}

Tween Linear(Tween tween) {
    return tween.SetEase(Ease::Linear);
}

} // namespace

// The same kinds that `LooksOf` and `ShipPoolsOf` accept. The constructor throws for any other.
bool ShipView::CanDraw(ShipType type) {
    return type == ShipType::Big || type == ShipType::Medium || type == ShipType::Long;
}

ShipView::ShipView(const match3::Ship& ship, match3::MechApi& api)
    : _api(api), _ship(ship), _pools(SeaBattleMechGfx::Instance().ShipPoolsOf(ship)), _looks(LooksOf(ship.type)),
      _pos(ship.rect.CenterPoint()), _layer(Match3ScreenCore::Layers().seaBattle),
      _hpLayer(Match3ScreenCore::Layers().seaBattleHp), _fxLayer(Match3ScreenCore::Layers().explosion.fx) {
    SetView();
    SetProgressBar();
}

void ShipView::Dispose() {
    // Killed before the bar goes back to its pool, or the tweens would go on changing a bar that
    // another ship may have taken.
    _sequence.Kill();
    ReleaseAndForget(_shipElement);
    ReleaseAndForget(_shipWave);
    // The bar has to leave the juggler here, as its next `Load` joins again.
    if (_hpBar)
        _hpBar->Dispose();
    _hpBar = {};
    ReleaseAndForget(_hpBarElement);
}

void ShipView::SetSortingOrder(int order) {
    // Kept for the wreck, which is taken from its pool only when the ship sinks.
    _shipSortingOrder = order;
    if (_shipElement)
        SetGroupOrder(_shipElement->Display(), order);
    SetGroupOrder(_hpBarElement->Display(), order);
}

void ShipView::ShowDamage(const match3::SeaCell& hitCell, match3::SeaBattleHitType hitType) {
    if (_shipElement)
        _shipElement->PlayOnce("damage", [](M3GfxAnimation& element) { element.PlayOnce("idle"); });
    if (hitType == match3::SeaBattleHitType::HitWave) {
        PlayShipFx(_pools.damageFx, At(_looks.damageFx), FX_DELAY, true);
        PlayTopFx(_pools.topDamageFx, At(_looks.damageFx), FX_DELAY);
    }
    // Every hit stirs the water and updates the bar. The big effects are for a wave's hit, the
    // strike at one column for a fireball's.
    PlayShipFx(_pools.damageWaveFx, At(_looks.damageWave), FX_DELAY, false);
    ShowBarDamage();

    if (hitType == match3::SeaBattleHitType::FireBall) {
        // The strike shows at the ship's middle row, but in the column of the cell that was hit.
        const match3::GridPoint struck{_pos.row, hitCell.parentBoardCell->pos.CenterPoint().col};
        // The padding shifts the strike by kind: -0.25 + 0.2 = -0.05 rows for a big ship, -0.25
        // for a medium one and -0.47 for a long one.
        const Vec3 position = BoardView::GetLocalPosition(struck, -0.25f - _looks.simpleDamagePadding);
        SeaBattleMechGfx& gfx = SeaBattleMechGfx::Instance();
        PlayShipFx(gfx.shipSimpleDamage, position, FX_DELAY, true);
        PlayTopFx(gfx.shipSimpleTopDamage, position, FX_DELAY);
    }
}

void ShipView::ShowDestroy() {
    // The member is emptied first, as the body now releases itself when its animation ends. A
    // `Dispose` in the meantime must not release it again.
    if (M3GfxAnimation* const ship = std::exchange(_shipElement, nullptr))
        ship->PlayOnce("destroy", &M3GfxAnimation::Release);
    // A kind without a wreck is left with no element, which is why the other methods test
    // `_shipElement`.
    if (_pools.wreck) {
        _shipElement = &_pools.wreck->GetInstance(_layer, At(_looks.element));
        _shipElement->PlayOnce("show", [](M3GfxAnimation& wreck) { wreck.PlayLoop("idle"); });
        SetGroupOrder(_shipElement->Display(), _shipSortingOrder);
    }
    PlayShipFx(_pools.destroyFx, At(_looks.destroyFx), DESTROY_FX_DELAY, true);
    PlayTopFx(_pools.topDestroyFx, At(_looks.destroyFx), DESTROY_FX_DELAY);
    // The delay differs by kind: 0.07 for a big ship, 0.46 for a medium one, 0.2 for a long one.
    M3TimeLineScheduler::AddAction(_looks.waveChangeDelay, [this] { ChangeWaveAfterSinking(); });
    // A bar that no hit has brought in yet stays hidden.
    if (_progressShowed)
        ShowBarDestroy();
}

void ShipView::SetView() {
    // A ship can already be sunk when its view is made. It then starts as a wreck if its kind has
    // one, and with the live looks if not.
    if (_ship.health > 0 || !_pools.wreck) {
        _shipElement = &_pools.element.GetInstance(_layer, At(_looks.element));
        _shipElement->PlayOnce("idle");
        _shipWave = &_pools.liveWave.GetInstance(_layer, At(_looks.liveWave));
        StretchToLength(_shipElement->Display());
        StretchToLength(_shipWave->Display());
        return;
    }
    // No stretching here: only long ships are stretched, and they have no wreck.
    _shipElement = &_pools.wreck->GetInstance(_layer, At(_looks.element));
    _shipElement->PlayLoop("idle");
    if (_pools.wreckWave)
        _shipWave = &_pools.wreckWave->GetInstance(_layer, At(_looks.wreckWave));
}

void ShipView::SetProgressBar() {
    _hpBarElement = &SeaBattleMechGfx::Instance().hpProgressBar.GetInstance(_hpLayer, At(_looks.hpBar));
    Node& bar = _hpBarElement->Display();
    bar.SetLocalScale(HP_BAR_HIDDEN_SCALE);
    _hpBar = bar.Get<SeaBattleHpProgressBar>();
    if (!_hpBar)
        throw std::runtime_error("SeaBattle_Hp_Bar has no SeaBattleHpProgressBar");
    // The health at this moment counts as full, and the counter shows it until the bar has popped
    // in.
    _hpBar->Load(static_cast<float>(_ship.health), static_cast<float>(_api.LevelRoundPassedTime()));
    // Only the alpha is cleared, so that the first hit can fade the same colours in.
    _hpBar->BgSprite()->color.a = 0;
    _hpBar->FillSprite()->color.a = 0;
    _hpBar->Counter()->color.a = 0;
}

void ShipView::ShowBarDamage() {
    const auto time = static_cast<float>(_api.LevelRoundPassedTime());
    // True from the second hit on, when the bar is already in or on its way in.
    if (std::exchange(_progressShowed, true)) {
        _hpBar->UpdateValue(_ship.health, time);
        return;
    }
    const Ref<Node> bar = _hpBarElement->Display();
    // The callback keeps its own reference, so it does not depend on `_hpBar`, which `Dispose`
    // empties.
    const Ref<SeaBattleHpProgressBar> hpBar = _hpBar;
    _sequence = M3TweenManager::GetNewSequence()
                    .Insert(0, Linear(tween::Scale(bar, HP_BAR_POP_SCALE, HP_BAR_POP_TIME)))
                    .Insert(0, Linear(tween::Fade(hpBar->BgSprite(), 1, HP_BAR_POP_TIME)))
                    .Insert(0, Linear(tween::Fade(hpBar->FillSprite(), 1, HP_BAR_POP_TIME)))
                    .Insert(0, Linear(tween::Fade(hpBar->Counter(), 1, HP_BAR_POP_TIME)))
                    .Insert(HP_BAR_POP_TIME, Linear(tween::Scale(bar, 1, HP_BAR_POP_TIME)))
                    .InsertCallback(2 * HP_BAR_POP_TIME, [hpBar] { hpBar->UpdateValueAfterShow(); });
    // The fill may start to shrink while the bar pops in, but the counter holds the full health
    // until the callback at 0.39 s.
    _hpBar->UpdateValue(_ship.health, time);
}

// The bar swells, and falls away as it fades.
void ShipView::ShowBarDestroy() {
    _hpBar->UpdateValue(0, static_cast<float>(_api.LevelRoundPassedTime()));
    // A bar that is still popping in is finished first, so that two sequences do not pull at the
    // same scale and colours.
    if (_sequence.IsActive())
        _sequence.Complete(false);
    const Ref<Node> bar = _hpBarElement->Display();
    // Both moves are absolute and start from this height: up by 0.06, then down to 1 below it. The
    // swelling runs from 0.195 to 0.3 s, the fade from 0.225 to 0.405 s and the fall from 0.3 to
    // 0.48 s, so the bar is invisible before it stops.
    const float y = bar->LocalPosition().y;
    _sequence = M3TweenManager::GetNewSequence()
                    .Insert(0.195f, Linear(tween::Scale(bar, 1.0884f, 0.105f)))
                    .Insert(0.195f, Linear(tween::LocalMoveY(bar, y + 0.06f, 0.105f)))
                    .Insert(0.225f, Linear(tween::Fade(_hpBar->BgSprite(), 0, 0.18f)))
                    .Insert(0.225f, Linear(tween::Fade(_hpBar->FillSprite(), 0, 0.18f)))
                    .Insert(0.225f, Linear(tween::Fade(_hpBar->Counter(), 0, 0.18f)))
                    .Insert(0.3f, Linear(tween::Scale(bar, HP_BAR_HIDDEN_SCALE, 0.18f)))
                    .Insert(0.3f, Linear(tween::LocalMoveY(bar, y - 1, 0.18f)));
}

// A view that a new page has replaced has no wave left.
void ShipView::ChangeWaveAfterSinking() {
    if (!_shipWave)
        return;
    ReleaseAndForget(_shipWave);
    // Only a medium ship gets a new wave. A big or long one is left without any.
    if (_pools.wreckWave)
        _shipWave = &_pools.wreckWave->GetInstance(_layer, At(_looks.wreckWave));
}

// A long ship of any length but five wears the three-column looks, drawn as long as the ship. Pooled looks are set
// back for the next ship either way.
void ShipView::StretchToLength(Node& look) const {
    const bool isStretched = _ship.type == ShipType::Long && !SeaBattleMechGfx::IsLongX5(_ship);
    // Four columns give a stretch of 4 / 3, about 1.33, and three give 1. Five columns also stay
    // at 1, since those looks are drawn to that length.
    const float stretch = isStretched ? static_cast<float>(_ship.rect.colCount) / LONG_X3_LENGTH : 1;
    look.SetLocalScale({stretch, 1, 1});
}

// Offsets count from the centre of the ship's rectangle, in rows and columns.
Vec3 ShipView::At(ShipLooks::Offset offset) const {
    return BoardView::GetLocalPosition(_pos, offset.row, offset.col);
}

void ShipView::PlayShipFx(M3GfxAnimationPool& pool, Vec3 position, float delay, bool withEffectsOrder) const {
    M3GfxAnimation& fx = pool.PlayAt(_layer, position, delay);
    // Set in both cases, because a pooled effect may still carry the order of the ship it last
    // played for.
    SetGroupOrder(fx.Display(), withEffectsOrder ? _shipEffectsOrder : 0);
}

// These play in the board's effects layer instead of the ships' layer, so they get no order from
// the ship.
void ShipView::PlayTopFx(M3GfxAnimationPool& pool, Vec3 position, float delay) const {
    pool.PlayAt(_fxLayer, position, delay);
}

} // namespace tallowby::game
