/*
 * Shows the four collectibles on their tiles and the way each one leaves the board. PerformLoad
 * takes a pooled element into _mainAnim, and ShowDefaultDestroy detaches it, so that the departure
 * plays on while the tile view is reused. A coconut goes on from there to its goal, and a rune is
 * redrawn through ShowDamage when its mech reports a new level.
 */
#include "game/level/views/elements/CollectibleTileViews.h"

#include <algorithm>

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/board/TilesView.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/views/elements/ElementFx.h"
#include "game/level/views/round/GoalMechView.h"
#include "match3/rules/LevelRound.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace tallowby::game {
namespace {

constexpr int SPARE_VIEW_COUNT = 5;
constexpr int MAX_PREWARM = 7;
constexpr int MAX_SOUND_COPIES = 3;

constexpr float HELM_DESTROY_FX_DELAY = 0.03f;
constexpr Vec3 HELM_DESTROY_FX_OFFSET{-0.1f, 0.1f, 0};
constexpr float TOTEM_DESTROY_FX_DELAY = 0.1f;
constexpr float RUNE_DESTROY_DELAY = 0.1f;
constexpr float RUNE_DAMAGE_FX_DELAY = 0.03f;
/// A coconut rolls into its receiver before it bursts open.
constexpr float COCONUT_BLOW_DELAY = 0.2f;
/// Its flight starts from below the board's edge.
constexpr float COCONUT_FLIGHT_DROP = 1.7f;

// Prewarming is capped: 12 tiles give 7 instances, 3 give 3, and a round without the mech gives 0.
int TileCount(const match3::LevelRound& levelRound, int mechId) {
    const auto* mech = levelRound.FindMech<match3::CollectibleMech>(mechId);
    return mech ? std::min(static_cast<int>(mech->Tiles().size()), MAX_PREWARM) : 0;
}

} // namespace

REGISTER_GFX_BLOCK(HelmMechGfx);
REGISTER_GFX_BLOCK(CoconutMechGfx);
REGISTER_GFX_BLOCK(RuneMechGfx);
REGISTER_GFX_BLOCK(TotemMechGfx);

REGISTER_TILE_VIEW(HelmTileView, match3::MechId::HELM, SPARE_VIEW_COUNT);
REGISTER_TILE_VIEW(CoconutTileView, match3::MechId::COCONUT, SPARE_VIEW_COUNT);
REGISTER_TILE_VIEW(RuneTileView, match3::MechId::RUNE, SPARE_VIEW_COUNT);
REGISTER_TILE_VIEW(TotemTileView, match3::MechId::TOTEM, SPARE_VIEW_COUNT);

REGISTER_MECH_VIEW(HelmMechView, match3::MechId::HELM);
REGISTER_MECH_VIEW(CoconutMechView, match3::MechId::COCONUT);
REGISTER_MECH_VIEW(RuneMechView, match3::MechId::RUNE);
REGISTER_MECH_VIEW(TotemMechView, match3::MechId::TOTEM);

// Each coconut may need both an element and a flight object, so the two pools get the same count.
void CoconutMechGfx::Populate(const match3::LevelRound& levelRound) {
    const int count = TileCount(levelRound, match3::MechId::COCONUT);
    _elementPool.Populate(count);
    _goalFlightObjectPool.Populate(count);
}

void TotemMechGfx::Populate(const match3::LevelRound& levelRound) {
    const int count = TileCount(levelRound, match3::MechId::TOTEM);
    _elementPool.Populate(count);
    destroyFx.Populate(count);
}

// The view is left with null, so PerformClear cannot take back an element whose departure is still
// playing. A second call returns null, and the callers then show nothing.
M3GfxAnimation* CollectibleTileView::DetachElement() {
    M3GfxAnimation* element = std::exchange(_mainAnim, nullptr);
    if (element)
        BoardView::TransferToTileLayer(element->Display());
    return element;
}

void HelmTileView::PerformLoad() {
    _mainAnim = &HelmMechGfx::Instance().GetElement(ContentDisplay());
    _mainAnim->GotoAndStop("idle");
}

void HelmTileView::ShowDefaultDestroy() {
    M3GfxAnimation* element = DetachElement();
    if (!element)
        return;
    PlayElementSound(SoundNames::M3HelmDamage1, SoundNames::M3HelmDamage2, MAX_SOUND_COPIES);
    // The position is read after the transfer to the tile layer and before the element is left to
    // release itself.
    const Vec3 position = element->Display().LocalPosition();
    element->PlayOnceAndRelease("blow");
    HelmMechGfx& gfx = HelmMechGfx::Instance();
    PlayElementFx(gfx.blowFx, position);
    PlayElementFx(gfx.destroyFx, position + HELM_DESTROY_FX_OFFSET, HELM_DESTROY_FX_DELAY);
}

void CoconutTileView::PerformLoad() {
    _mainAnim = &CoconutMechGfx::Instance().GetElement(ContentDisplay());
    _mainAnim->GotoAndStop("idle");
}

void CoconutTileView::ShowDefaultDestroy() {
    M3GfxAnimation* element = DetachElement();
    if (!element)
        return;
    const match3::Goal* goal = nullptr;
    // The cast relies on a coconut tile's parentMech being a CoconutMech. With no model or no
    // parent the goal stays null, and the coconut bursts without a flight.
    if (const auto* tile = Model(); tile && tile->parentMech)
        goal = static_cast<const match3::CoconutMech*>(tile->parentMech)->goal;
    std::shared_ptr<GoalFlightView> flight;
    // The flight is prepared now, while the goal is at hand, and the shared pointer in the
    // callback keeps it alive until the burst ends.
    if (GoalMechView* goalView = GoalMechView::TryInstance(); goalView && goal)
        flight = goalView->PrepareGoalFlight(*goal, 1);

    // The flight belongs to no tile view: this one goes back to its pool now, and may soon show another coconut.
    element->PlayOnce(
        "blow",
        [flight](M3GfxAnimation& blown) {
            // Copied before Release, after which the pool may hand the same element out again.
            const Vec3 p = blown.Display().LocalPosition();
            blown.Release();
            if (!flight)
                return;
            M3GfxImage& flightObject =
                CoconutMechGfx::Instance().GetGoalFlightObject(Match3ScreenCore::Layers().explosion.fx);
            Node& shape = flightObject.Display();
            // The landing callback below hides this child, so a reused flight object has to show
            // it again.
            shape.Child(0)->SetActive(true);
            // A reused trail could still hold the points of its last flight and draw a streak from
            // there.
            if (const auto trail = shape.Child(1)->Get<TrailRenderer>())
                trail->Clear();
            if (const auto sparkles = shape.Child(2)->Get<ParticleSystem>())
                sparkles->Clear();
            // A burst at y 3.0 starts its flight at y 1.3.
            flight->Start({p.x, p.y - COCONUT_FLIGHT_DROP, p.z}, flightObject,
                          [](M3GfxObject& landed) { landed.Display().Child(0)->SetActive(false); });
            PlayElementSound(SoundNames::M3CoconutIn, MAX_SOUND_COPIES);
        },
        1, 0, COCONUT_BLOW_DELAY);
    PlayElementSound(SoundNames::M3CoconutOut, MAX_SOUND_COPIES);
}

void RuneTileView::PerformLoad() {
    _mainAnim = &RuneMechGfx::Instance().GetElement(Model()->level, ContentDisplay());
    _mainAnim->PlayLoop("idle", 1, true);
}

void RuneTileView::ShowDamage() {
    // Each grade has its own pool, so the old element goes back and another is taken for the
    // model's present level; without a model the cracked one is shown.
    ReleaseAndForget(_mainAnim);
    const int level = Model() ? Model()->level : 1;
    _mainAnim = &RuneMechGfx::Instance().GetElement(level, ContentDisplay());
    _mainAnim->PlayOnce("damage", [](M3GfxAnimation& rune) { rune.PlayLoopFromPos("idle", 0); });
    // The effect is centred on a cell even if the rune is between two; without a model the view's
    // own position picks the cell.
    const match3::GridCell cell =
        Model() ? Model()->NearestGridCell() : BoardView::GetNearestCellPos(Display().LocalPosition());
    PlayElementFx(RuneMechGfx::Instance().damageFx, BoardView::GetCellCenter(cell), RUNE_DAMAGE_FX_DELAY);
    PlayElementSound(SoundNames::M3RuneHit1, MAX_SOUND_COPIES);
}

void RuneTileView::ShowDefaultDestroy() {
    M3GfxAnimation* element = DetachElement();
    if (!element)
        return;
    const Vec3 position = element->Display().LocalPosition();
    element->PlayOnceAndRelease("destroy");
    RuneMechGfx& gfx = RuneMechGfx::Instance();
    PlayElementFx(gfx.destroyFx, position);
    // By then this view may show another rune, so the action holds a copy of the position and not
    // the view.
    M3TimeLineScheduler::AddAction(RUNE_DESTROY_DELAY,
                                   [position] { PlayElementFx(RuneMechGfx::Instance().destroy, position); });
    PlayElementSound(SoundNames::M3RuneDamage, MAX_SOUND_COPIES);
}

void TotemTileView::PerformLoad() {
    _mainAnim = &TotemMechGfx::Instance().GetElement(ContentDisplay());
    _mainAnim->GotoAndStop("idle");
}

void TotemTileView::ShowDefaultDestroy() {
    M3GfxAnimation* element = DetachElement();
    if (!element)
        return;
    const Vec3 position = element->Display().LocalPosition();
    element->PlayOnceAndRelease("destroy");
    PlayElementFx(TotemMechGfx::Instance().destroyFx, position, TOTEM_DESTROY_FX_DELAY);
    PlayElementSound(SoundNames::M3TotemDamage, 1);
}

// The model has to change the level before it reports, since ShowDamage reads it from there.
void RuneMechView::OnRuneLevelChanged(match3::RuneTile& rune) {
    if (auto* view = TilesView::Instance().GetTileViewByModel<RuneTileView>(rune))
        view->ShowDamage();
}

} // namespace tallowby::game
