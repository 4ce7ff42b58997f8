/*
 * Maps each running move process to its tile's view and places that view every update at the
 * position the process expects for the engine's time. The entry and the position lock begin in
 * Register and end together when the process finishes.
 */
#include "game/level/views/moves/GravityMechView.h"

#include "game/app/audio/GameAudioController.h"
#include "game/level/board/TilesView.h"
#include "game/level/clock/M3EngineUpdater.h"
#include "game/level/views/boosters/BoostTileView.h"

namespace tallowby::game {

REGISTER_MECH_VIEW(GravityMechView, match3::MechId::GRAVITY);

void GravityMechView::PerformLoad() {
    _mech->listener = this;
    M3Juggler::Add(this);
    // Picks up moves already running at load, for which no start call will come. Register
    // dereferences the tile, so processes without one are skipped.
    for (const match3::GravityMoveProcess* process : _mech->moveProcesses)
        if (process->tile)
            Register(*process);
}

void GravityMechView::PerformClear() {
    _mech->listener = nullptr;
    M3Juggler::Remove(this);
}

void GravityMechView::UpdateM3() {
    const float time = M3EngineUpdater::Instance().passedTime;
    for (const auto& [process, view] : _tileViewsByMoveProcess)
        view->Move(process->GetExpectedTilePosition(time));
}

void GravityMechView::OnGravityMoveProcessStarted(const match3::GravityMoveProcess& process) {
    TileView* const view = Register(process);
    moveProcessStartedEvent.Invoke(process);
    if (auto* const booster = dynamic_cast<BoostTileView*>(view))
        booster->ShowMoveStart();
}

void GravityMechView::OnGravityMoveProcessFinished(const match3::GravityMoveProcess& process) {
    if (!process.isVertical)
        GameAudioController::Instance().PlayM3Sfx(SoundNames::M3GemSlide);
    // There is no entry if Register found no view; the finished event is still sent then.
    if (const auto entry = _tileViewsByMoveProcess.extract(&process)) {
        TileView& view = *entry.mapped();
        // Settles the view on the tile's final cell before the landing effect, as the last update
        // may have left it short.
        view.Move(process.tile->pos);
        view.ShowFall(process.TargetDist());
        view.RemovePositionUpdatingLock();
    }
    moveProcessFinishedEvent.Invoke(process);
}

TileView* GravityMechView::Register(const match3::GravityMoveProcess& process) {
    TileView* const view = TilesView::Instance().GetTileViewByModel(*process.tile);
    if (view) {
        view->AddPositionUpdatingLock();
        _tileViewsByMoveProcess[&process] = view;
    }
    return view;
}

} // namespace tallowby::game
