/*
 * Stages the replacement of a tile by a booster in two steps. At once the old view is cut off from
 * its model and the booster is raised to the front layer; after SHOW_FX_DELAY the old tile bursts
 * and the booster moves to the layer fig1 with an effect.
 */
#include "game/level/views/round/StartBoostMechView.h"

#include "game/app/audio/GameAudioController.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/gfx/M3Gfx.h"
#include "game/level/views/boosters/BoostTileView.h"

namespace tallowby::game {
namespace {

constexpr float SHOW_FX_DELAY = 0.15f;

struct StartBoostMechGfx final : MechGfx<StartBoostMechGfx> {
    void Populate(const match3::LevelRound&) override { appear.Populate(3); }

    ByActivationM3GfxAnimationPool appear{GetPrefab("StartBoost_Appear"), 2};
};

} // namespace

REGISTER_GFX_BLOCK(StartBoostMechGfx);
REGISTER_MECH_VIEW(StartBoostMechView, match3::MechId::START_BOOST);

void StartBoostMechView::OnKillTileForSpawnPlace(match3::BoardCell&, match3::Tile& tile, match3::BoostTileType) {
    TileView& view = TilesView::Instance().UnlinkTileView(tile);
    view.UnlinkFromModel();
    // TilesView no longer links this view to a tile, so the delayed action has to release it.
    M3TimeLineScheduler::AddAction(SHOW_FX_DELAY, [&view] {
        view.ShowDefaultDestroy();
        view.Release();
    });
}

void StartBoostMechView::OnStartBoostSpawn(match3::BoardCell& cell, match3::BoostTile& boostTile) {
    BoostTileView& view = *TilesView::Instance().GetTileViewByModel<BoostTileView>(boostTile);
    view.PlayShowOnStart();
    // The layer also serves as a mark: the delayed action takes a booster found elsewhere as
    // already moved and leaves it alone.
    view.Display().SetParent(Match3ScreenCore::Layers().front);
    M3TimeLineScheduler::AddAction(SHOW_FX_DELAY, [&view, pos = cell.pos] {
        const BoardLayers& layers = Match3ScreenCore::Layers();
        // It may have been swiped or fired meanwhile.
        if (view.Display().Parent() != layers.front)
            return;
        view.Display().SetParent(layers.fig1);
        StartBoostMechGfx::Instance().appear.PlayAt(layers.explosion.fx, BoardView::GetCellCenter(pos));
    });
    GameAudioController::Instance().PlayM3Sfx(SoundNames::M3BoostSpawn);
}

} // namespace tallowby::game
