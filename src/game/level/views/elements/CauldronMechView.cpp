/*
 * Shows cauldrons that throw a bottle each time they are triggered and go out together at the end.
 * Each cauldron cell has its own view, which the mech view finds by cell. A throw runs in two
 * stages: the bottle's own animation, then a goal flight that starts where the bottle ended. The
 * view tracks bottles still in the first stage so that it can release them if it is destroyed
 * early.
 */
#include "game/level/views/elements/CauldronMechView.h"

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/views/elements/ElementFx.h"
#include "game/level/views/round/GoalMechView.h"

namespace tallowby::game {
namespace {

/// Bottles from the left part of the board fly to the right, the others to the left.
constexpr int FIRST_LEFT_THROW_COLUMN = 6;
// Counted from the throw, as is the bottle's own animation.
constexpr float HIT_FX_DELAY = 0.1f;
/// The cauldrons go out after the last bottle has left.
constexpr float OFF_DELAY = 0.55f;
// Counted from the same moment as OFF_DELAY, so the smoke comes 0.33 s after the cauldron starts
// to go out.
constexpr float OFF_SMOKE_DELAY = 0.88f;

} // namespace

REGISTER_GFX_BLOCK(CauldronMechGfx);
REGISTER_MECH_VIEW(CauldronMechView, match3::MechId::CAULDRON);

CauldronView::CauldronView(const match3::CauldronMech& mech, const match3::BoardCell& cell)
    : _mech(mech), _viewCell(cell) {
    _mainAnim = &CauldronMechGfx::Instance().GetElement(Match3ScreenCore::Layers().fig1);
    _mainAnim->Display().SetLocalPosition(BoardView::GetCellCenter(cell.pos));
    PlayIdle();
}

// Covers only bottles still being thrown, as StartFlyGoal takes the others off the list.
CauldronView::~CauldronView() {
    ReleaseAndForget(_mainAnim);
    for (M3GfxAnimation* bottle : std::exchange(_bottles, {}))
        bottle->Release();
}

void CauldronView::Damage() {
    _mainAnim->PlayOnce("hint", [this](M3GfxAnimation&) { PlayIdle(); });

    std::shared_ptr<GoalFlightView> flight;
    // Without a goal view or a goal the flight stays null. The bottle is thrown all the same and
    // simply vanishes at the end.
    if (GoalMechView* goalView = GoalMechView::TryInstance(); goalView && _mech.goal)
        flight = goalView->PrepareGoalFlight(*_mech.goal, 1);

    const Ref<Node>& layer = Match3ScreenCore::Layers().explosion.fx;
    M3GfxAnimation& bottle = CauldronMechGfx::Instance().GetBottle(layer, BoardView::GetCellCenter(_viewCell.pos));
    _bottles.push_back(&bottle);
    // Column 5 throws to the right and column 6 to the left. The callback holds a share of the
    // flight, which keeps it alive until the bottle is done.
    bottle.PlayOnce(_viewCell.pos.col < FIRST_LEFT_THROW_COLUMN ? "fly_right" : "fly_left",
                    [this, flight](M3GfxAnimation& thrown) { StartFlyGoal(thrown, flight); });

    PlayElementFx(CauldronMechGfx::Instance().hitFx, BoardView::GetLocalPosition(_viewCell.pos, 0.65f, 0.5f),
                  HIT_FX_DELAY);
}

void CauldronView::Off() {
    _mainAnim->PlayOnce("off", {}, 1, 0, OFF_DELAY);
    PlayElementFx(CauldronMechGfx::Instance().smokeFx, BoardView::GetCellCenter(_viewCell.pos), OFF_SMOKE_DELAY);
}

void CauldronView::PlayIdle() {
    _mainAnim->PlayLoop("idle", 1, true);
}

void CauldronView::StartFlyGoal(M3GfxAnimation& bottle, const std::shared_ptr<GoalFlightView>& flight) {
    // Off the list before its release, or the destructor would release it a second time.
    std::erase(_bottles, &bottle);
    const Ref<Node>& layer = Match3ScreenCore::Layers().explosion.fx;
    // Read before the release, after which the pool may reuse the bottle. The child's world
    // position is turned into the layer's space, where the flight object is placed.
    const Vec3 from = layer->WorldToLocal(bottle.Display().Child(0)->Position());
    bottle.Release();
    if (!flight)
        return;
    M3GfxImage& flightObject = CauldronMechGfx::Instance().GetGoalFlightObject(layer);
    // Landing switches the object off, so a reused one has to be switched on again.
    flightObject.Display().SetActive(true);
    flight->Start(from, flightObject, [](M3GfxObject& landed) { landed.Display().SetActive(false); });
}

void CauldronMechView::PerformLoad() {
    _mech->listener = this;
    for (const match3::BoardCell* cell : _mech->CauldronCells())
        _views.Add(*cell, *_mech, *cell);
}

void CauldronMechView::PerformClear() {
    _views.Clear();
    _mech->listener = nullptr;
}

void CauldronMechView::OnCauldronTriggered(match3::BoardCell& cell) {
    if (CauldronView* view = _views.Find(cell))
        view->Damage();
    // Plays even when no view was found for the cell.
    PlayElementSound(SoundNames::M3CauldronHit, 2);
}

void CauldronMechView::OnCauldronsTurnedOff() {
    _views.ForEach([](CauldronView& view) { view.Off(); });
    PlayElementSound(SoundNames::M3CauldronOff, 3);
}

} // namespace tallowby::game
