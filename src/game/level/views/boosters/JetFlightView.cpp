/*
 * Draws a jet and its shadow and keeps both on a JetFlightPath by the level's clock.
 * JetFlightHelper joins the juggler at the first flight, and from then on UpdateM3 advances the
 * path and passes its state to the client. The view is pooled: Load takes its animations and
 * ClearForPool gives them back, so positions can be set or read only in between.
 */
#include "game/level/views/boosters/JetFlightView.h"

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3EngineUpdater.h"
#include "game/level/views/boosters/BoostTileMechGfx.h"
#include "platform/core/Random.h"

namespace tallowby::game {

void JetFlightHelper::Load(match3::GridCell startCell) {
    // A fresh path also resets the flight count, so a view reused from the pool begins with a
    // take-off again.
    _path = JetFlightPath(BoardView::GetCellCenter(startCell));
    _client.ApplyJetFlightState(_path.State());
}

void JetFlightHelper::StartSubFlight(match3::GridPoint toPoint, int duration) {
    // A jet may make several flights in a row; the flag makes sure it is added to the juggler only
    // once.
    if (!std::exchange(_isAddedToJuggler, true))
        M3Juggler::Add(this);
    _path.StartSubFlight(BoardView::GetLocalPosition(toPoint), static_cast<float>(duration),
                         M3EngineUpdater::Instance().passedTime, Random::Shared());
}

// Leaves the juggler only if it was joined, as a jet may be released before its first flight.
void JetFlightHelper::Clear() {
    if (std::exchange(_isAddedToJuggler, false))
        M3Juggler::Remove(this);
}

void JetFlightHelper::UpdateM3() {
    _path.Advance(M3EngineUpdater::Instance().passedTime);
    _client.ApplyJetFlightState(_path.State());
}

void JetFlightView::Load(match3::GridCell startCell) {
    BoostTileMechGfx& gfx = BoostTileMechGfx::Instance();
    const Ref<Node>& sky = Match3ScreenCore::Layers().highSky;
    _flyAnim = &gfx.jetTileFly.GetInstance(sky);
    _flyAnim->PlayLoop("fly");
    _flyShadowAnim = &gfx.jetTileFlyShadow.GetInstance(sky);
    _flyShadowAnim->PlayLoop("fly");
    // Comes last because it applies the resting state at once, which needs both animations.
    _flightHelper.Load(startCell);
}

Vec3 JetFlightView::JetPosition() const {
    return _flyAnim->Display().LocalPosition();
}

void JetFlightView::ApplyJetFlightState(const JetFlightState& state) {
    _flyAnim->Display().SetLocalPosition(state.pos);
    _flyAnim->Display().SetLocalScale(state.Scale());
    _flyShadowAnim->Display().SetLocalPosition(state.ShadowPos());
    _flyShadowAnim->Display().SetLocalScale(state.Scale());
}

// Updates stop first, since UpdateM3 would otherwise write to animations that this view no longer
// holds.
void JetFlightView::ClearForPool() {
    _flightHelper.Clear();
    ReleaseAndForget(_flyAnim);
    ReleaseAndForget(_flyShadowAnim);
}

} // namespace tallowby::game
