/*
 * Plays each swap process as two independent tweens, kept in a map under the process from its
 * start to its finish. The model sets the pace: finishing completes both tweens, and a tile killed
 * midway stops only its own. Finish and kill look the process up with at(), so a start must have
 * come before them.
 */
#include "game/level/views/moves/SwapMechView.h"

#include "game/app/audio/GameAudioController.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/gfx/M3Gfx.h"
#include "game/level/views/boosters/BoostTileView.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

struct SwapMechGfx final : MechGfx<SwapMechGfx> {
    void Populate(const match3::LevelRound&) override { fx.Populate(3); }

    /// Drawn for a swipe upwards.
    ByActivationM3GfxAnimationPool fx{GetPrefab("Swap_Fx"), 0.25f};
};

/// One tile's way through one leg of a swap.
struct Leg {
    // Null when that side of the swap has no tile.
    match3::Tile* tile;
    match3::GridCell from;
    match3::GridCell to;
    bool isLifted;
};

Tween StartMove(const Leg& leg, float duration, bool endsWithRecoil) {
    // With no tile or no view the result is an empty Tween, which is stored like any other.
    TileView* const view = leg.tile ? TilesView::Instance().GetTileViewByModel(*leg.tile) : nullptr;
    if (!view)
        return {};
    // The swiped tile goes to a higher layer to pass over the other. It is placed on its cell
    // again after the change of parent, because the move works in local coordinates.
    if (leg.isLifted) {
        view->Display().SetParent(Match3ScreenCore::Layers().highFig);
        view->Move(leg.from);
    }
    if (auto* const booster = dynamic_cast<BoostTileView*>(view))
        booster->ShowMoveStart();

    return M3TweenManager::AddTween(tween::LocalMove(view->Display(), BoardView::GetCellCenter(leg.to), duration))
        .SetEase(Ease::InQuad)
        .OnComplete([=] {
            if (leg.isLifted)
                BoardView::TransferToTileLayer(view->Display());
            // On a swap back, the tile is pushed on in its direction of travel as it arrives, so
            // it seems to bump to a stop.
            if (endsWithRecoil)
                view->AddImpulse(match3::GridDir::FromTo(leg.from, leg.to), PulsatorSettings::Instance().swapBackVel);
        });
}

void ShowSwapFx(match3::GridCell from, match3::GridCell to) {
    const Vec3 middle = (BoardView::GetCellCenter(from) + BoardView::GetCellCenter(to)) / 2.0f;
    M3GfxAnimation& fx = SwapMechGfx::Instance().fx.PlayAt(Match3ScreenCore::Layers().explosion.fx, middle);
    // The difference from UP is the turn needed: an upward swipe gives 0 and leaves the effect as
    // drawn.
    fx.Display().SetLocalEuler({0, 0, match3::GridDir::FromTo(from, to).DegAngle() - match3::GridDir::UP.DegAngle()});
}

} // namespace

REGISTER_GFX_BLOCK(SwapMechGfx);
REGISTER_MECH_VIEW(SwapMechView, match3::MechId::SWAP);

void SwapMechView::OnSwapProcessStarted(const match3::SwapProcess& process, bool isBackSwap) {
    const match3::GridCell from = process.fromCell->pos;
    const match3::GridCell to = process.toCell->pos;
    const float duration = static_cast<float>(process.duration) / 1000;
    // The two legs mirror each other: the lead tile goes from, to and is lifted; the slave tile
    // goes to, from and stays in its layer. Duration comes in milliseconds, so 250 would be 0.25 s
    // here.
    _animationsByProcess[&process] = {StartMove({process.leadTile, from, to, true}, duration, isBackSwap),
                                      StartMove({process.slaveTile, to, from, false}, duration, isBackSwap)};
    if (!isBackSwap)
        ShowSwapFx(from, to);
    GameAudioController::Instance().PlayM3Sfx(SoundNames::M3Swipe);
}

void SwapMechView::OnSwapProcessFinished(const match3::SwapProcess& process) {
    // Copied because the erase destroys the stored entry, and erased first so that the map no
    // longer lists the process while its tweens complete.
    const SwapAnimation animation = _animationsByProcess.at(&process);
    _animationsByProcess.erase(&process);
    animation.leadMove.Complete();
    animation.slaveMove.Complete();
}

void SwapMechView::OnSwapProcessTileKilled(const match3::SwapProcess& process) {
    const SwapAnimation& animation = _animationsByProcess.at(&process);
    // The process has a null tile on the side that was killed. The entry stays, as the finish call
    // still needs it for the other tile.
    if (!process.leadTile)
        animation.leadMove.Kill();
    if (!process.slaveTile)
        animation.slaveMove.Kill();
}

} // namespace tallowby::game
