/*
 * Flies a jet and the booster it carries as one pair. The merge end hands both tile views to the
 * flight view, whose flight helper then reports a state of the path again and again, and each
 * state places the two views and their shadows on opposite sides of it. Landing stops the flight
 * before the tile views are released. The calls must come as merge begin, merge end, one or more
 * sub flights, then landing.
 */
#include "game/level/views/combos/JetAndBoostComboMechViewHelper.h"

#include <cmath>

#include "game/level/Match3ScreenCore.h"
#include "game/level/clock/M3EngineUpdater.h"
#include "game/level/views/boosters/BoostTileMechGfx.h"
#include "game/level/views/boosters/BoostTileView.h"
#include "match3/boosters/combos/ComboEffect.h"
#include "match3/core/board/BoardCell.h"

namespace tallowby::game {
namespace {

// Radians a millisecond.
constexpr float ORBIT_SPEED = 0.01f;
// Slower than the orbit: a full bob takes about 2.1 s, a full circle about 0.63 s.
constexpr float BOB_SPEED = 0.003f;

// At full height.
constexpr float ORBIT_RADIUS = 0.85f;
constexpr float BOB_HEIGHT = 0.15f;
constexpr float NEAR_SIDE_GROWTH = 0.15f;
constexpr float TILT_DEGREES = 12;

} // namespace

void JetAndBoostFlightView::Flyer::Load(BoostTileView& tileView) {
    view = &tileView;
    view->PlayJetAndBoostCombo();
    shadow = view->GetFlightShadowObj(Match3ScreenCore::Layers().highSky);
}

void JetAndBoostFlightView::Flyer::Place(const JetFlightState& state, float time, float side) const {
    // Elevation scales every offset, so on the ground both flyers sit exactly on the path and they
    // part as they climb. The sign of `side` mirrors them. At elevation 1 and 157 ms the sine is
    // about 1, so the lead is 0.85 to one side and the slave 0.85 to the other.
    const float spread = side * state.elevation;
    const float sideways = spread * std::sin(ORBIT_SPEED * time);
    const float nearness = spread * std::cos(ORBIT_SPEED * time);
    const Vec3 offset{ORBIT_RADIUS * sideways, BOB_HEIGHT * spread * std::sin(BOB_SPEED * time), 0};
    view->Display().SetLocalPosition(state.pos + offset);
    shadow->Display().SetLocalPosition(state.ShadowPos() + offset);

    const float scale = state.Scale() + NEAR_SIDE_GROWTH * nearness;
    for (Node* node : {&view->ContentDisplay(), &shadow->Display()}) {
        node->SetLocalScale({scale, scale, 1});
        node->SetLocalEuler({0, 0, TILT_DEGREES * sideways});
    }

    const BoardLayers& layers = Match3ScreenCore::Layers();
    // At zero the flyers are neither near nor far, so each keeps its layer. At the start that is
    // the one set in Load, with the lead in front.
    if (nearness != 0)
        view->Display().SetParent(nearness > 0 ? layers.highSky2 : layers.highSky);
}

void JetAndBoostFlightView::Load(match3::GridCell startCell, BoostTileView& lead, BoostTileView& slave) {
    _startTime.reset();
    lead.Display().SetParent(Match3ScreenCore::Layers().highSky2);
    slave.Display().SetParent(Match3ScreenCore::Layers().highSky);
    _lead.Load(lead);
    _slave.Load(slave);
    _flightHelper.Load(startCell);
}

void JetAndBoostFlightView::StartSubFlight(match3::GridPoint toPoint, int duration) {
    // Only the first sub flight sets the start, so the circling runs on without a jump when the
    // jet gets a new target.
    if (!_startTime)
        _startTime = M3EngineUpdater::Instance().passedTime;
    _flightHelper.StartSubFlight(toPoint, duration);
}

void JetAndBoostFlightView::Clear() {
    _flightHelper.Clear();
    ReleaseAndForget(_lead.shadow);
    ReleaseAndForget(_slave.shadow);
}

void JetAndBoostFlightView::ApplyJetFlightState(const JetFlightState& state) {
    // Until the first sub flight the time stays 0, which holds the pair at the start of its
    // circle.
    const float time = _startTime ? M3EngineUpdater::Instance().passedTime - *_startTime : 0;
    _lead.Place(state, time, 1);
    _slave.Place(state, time, -1);
}

void JetAndBoostComboMechViewHelper::Land() {
    ShakeBoard(LANDING_SHAKE);
    // The flight goes first, since it still moves the tile views and holds their shadows. The
    // views themselves belong to the merge and are released after it.
    _flightView.Clear();
    ReleaseMergeViews();
    _flySound.reset();
}

void JetAndBoostComboMechViewHelper::OnEffectMergeBegin(const match3::ComboEffect& effect) {
    BaseComboMechViewHelper::OnEffectMergeBegin(effect);
    PlayBoardSound(SoundNames::M3BoostGemJetIn);
    _flySound.emplace();
}

void JetAndBoostComboMechViewHelper::OnEffectMergeEnd(const match3::ComboEffect& effect) {
    // From here the flight sets the positions, so the merge motion must be over before Load.
    FinishMergeMotion();
    PlayBoardFx(BoostTileMechGfx::Instance().jetPlusHitFx, effect.mergeToCell->pos);
    _flightView.Load(effect.mergeToCell->pos, *_mergeLeadTileView, *_mergeSlaveTileView);
}

} // namespace tallowby::game
