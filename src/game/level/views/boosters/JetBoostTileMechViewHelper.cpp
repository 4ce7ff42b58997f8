/*
 * Turns the model's jet events into flying views, hit effects and a hum for each jet. TakeOff
 * makes an entry in _flights, StartSubFlight moves its view any number of times, and one of the
 * two landings ends it. The entry is keyed by the jet's address, and at() throws for a jet that
 * has not taken off.
 */
#include "game/level/views/boosters/JetBoostTileMechViewHelper.h"

#include "game/level/views/boosters/BoostTileMechGfx.h"
#include "match3/boosters/effects/JetEffect.h"
#include "match3/core/board/BoardCell.h"

namespace tallowby::game {
namespace {

constexpr int READY_FLIGHT_COUNT = 16;

} // namespace

// Fills the pool ahead of time, so that the first jets need not wait for their views to be built.
JetBoostTileMechViewHelper::JetBoostTileMechViewHelper() {
    _jetFlightViewPool.Populate(READY_FLIGHT_COUNT);
}

// Start hit types other than Default and Single show no hit here; the sound and the take-off
// follow in every case.
void JetBoostTileMechViewHelper::OnEffectAdded(const match3::JetEffect& effect) {
    const match3::GridCell cell = effect.epicenterCell->pos;
    if (effect.StartHitType() == match3::JetStartHitType::Default)
        PlayBoardFx(BoostTileMechGfx::Instance().jetPlusHitFx, cell);
    else if (effect.StartHitType() == match3::JetStartHitType::Single)
        PlayBoardFx(BoostTileMechGfx::Instance().jetFinalHitFx, cell);
    PlayBoardSound(SoundNames::M3BoostGemJetIn);
    TakeOff(effect.GetActiveSubEffect(), cell);
}

// The new entry constructs its JetFlySound, which starts the hum. The view rests on the start cell
// until StartSubFlight is called.
void JetBoostTileMechViewHelper::TakeOff(const match3::JetSubEffect& jet, match3::GridCell startCell) {
    JetFlightView& view = _jetFlightViewPool.GetInstance();
    view.Load(startCell);
    _flights[&jet].view = &view;
}

void JetBoostTileMechViewHelper::StartSubFlight(const match3::JetSubEffect& jet, match3::GridPoint toPoint,
                                                int duration) {
    _flights.at(&jet).view->StartSubFlight(toPoint, duration);
}

void JetBoostTileMechViewHelper::LandOnBoard(const match3::JetSubEffect& jet, match3::GridCell landCell) {
    PlayBoardFx(BoostTileMechGfx::Instance().jetFinalHitFx, landCell);
    EndFlight(jet);
}

// The hit is placed where the jet is drawn, so the position must be read before EndFlight releases
// the view.
void JetBoostTileMechViewHelper::LandAtSea(const match3::JetSubEffect& jet) {
    PlayBoardFx(BoostTileMechGfx::Instance().jetSeaBattleHitFx, _flights.at(&jet).view->JetPosition());
    EndFlight(jet);
}

// Releases the view while the entry can still be found; erasing the entry then destroys its sound
// and ends the hum.
void JetBoostTileMechViewHelper::EndFlight(const match3::JetSubEffect& jet) {
    ShakeBoard(LANDING_SHAKE);
    _flights.at(&jet).view->Release();
    _flights.erase(&jet);
}

} // namespace tallowby::game
