/*
 * Gathers one match from several model calls and shows it at the end. OnMatch records the tile
 * ids, TryShowDestroyTile then claims the views of those tiles, and a booster may be reported
 * along the way. OnMatchEnded takes the whole record and either slides the views into the
 * booster's cell or bursts them. OnMatch has to come before the tiles are destroyed, or their ids
 * are not found and their views are not claimed.
 */
#include "game/level/views/moves/MatchMechView.h"

#include <cmath>

#include "game/app/audio/GameAudioController.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/gfx/SharedGfx.h"
#include "game/level/views/boosters/BoostTileView.h"
#include "match3/rules/MechApi.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

constexpr float TRANSFORM_DURATION = 0.2f;
// Earlier than TRANSFORM_DURATION: with the linear slide, tiles have covered 0.165 / 0.2, or
// 82.5%, of their way when the booster appears.
constexpr float BOOST_SHOW_TIME = 0.165f;
/// A tile this near to the booster's cell is already there.
constexpr float STANDING_DISTANCE = 0.01f;

// MatchSound casts the model's colorId to this, so the numbers must agree with the model's. An id
// outside 1 to 5 throws.
enum class ColorId { Red = 1, Yellow, Green, Blue, Purple };

SoundNames MatchSound(int colorId, bool isPvp) {
    switch (static_cast<ColorId>(colorId)) {
    case ColorId::Red:
    case ColorId::Yellow:
    case ColorId::Purple: return isPvp ? SoundNames::M3PvpGemDestroy1 : SoundNames::M3GemDestroy1;
    case ColorId::Green:
    case ColorId::Blue: return isPvp ? SoundNames::M3PvpGemDestroy2 : SoundNames::M3GemDestroy2;
    }
    throw std::out_of_range("unknown colorId: " + std::to_string(colorId));
}

/// The effect is drawn for a move upwards, and is turned to the nearest main direction.
void TryShowSpeedLines(Vec3 from, Vec3 to) {
    const Vec3 way = to - from;
    if (std::abs(way.x) < STANDING_DISTANCE && std::abs(way.y) < STANDING_DISTANCE)
        return;
    // Counted from the right: right is 0, up 1, down -1. Taking 1 off makes up the zero rotation,
    // so a move to the right turns the effect by -90 degrees.
    const float quarterTurns = std::nearbyint(glm::degrees(std::atan2(way.y, way.x)) / 90);
    M3GfxAnimation& fx = SharedGfx::Instance().moveFx.PlayAt(Match3ScreenCore::Layers().explosion.fx, from);
    fx.Display().SetLocalEuler({0, 0, 90 * (quarterTurns - 1)});
}

/// The booster stays hidden until the tiles have all but met.
void InsertBoostAppearance(const Sequence& sequence, const match3::Tile& boostTile) {
    auto* const view = TilesView::Instance().GetTileViewByModel<BoostTileView>(boostTile);
    if (!view)
        return;
    view->Display().SetActive(false);
    // Captures the id by value and compares it later, because within the delay the view may lose
    // its model or be given another tile, which must not be shown as a new booster.
    sequence.InsertCallback(BOOST_SHOW_TIME, [view, tileId = boostTile.id] {
        if (!view->Model() || view->Model()->id != tileId)
            return;
        view->Display().SetActive(true);
        view->ShowMatchSpawn();
        GameAudioController::Instance().PlayM3Sfx(SoundNames::M3BoostSpawn);
    });
}

} // namespace

REGISTER_MECH_VIEW(MatchMechView, match3::MechId::MATCH);

ITileDestroyingMechView::Answer MatchMechView::TryShowDestroyTile(match3::Tile& tile, TileView& tileView) {
    if (std::ranges::find(_match.tileIds, tile.id) == _match.tileIds.end())
        return {};
    // The view is cut from its tile and held in _match, so it can outlive the tile. From here this
    // class must release it, which both endings do.
    tileView.UnlinkFromModel();
    _match.tileViews.push_back(&tileView);
    return {.shown = true, .kept = true};
}

void MatchMechView::OnMatch(const match3::MatchDetectionData& data) {
    _match.colorId = data.colorId;
    // Ids are kept instead of pointers, so the later lookup needs nothing from the cells. Each
    // involved cell must still have its fixed tile at this point.
    for (const match3::BoardCell* cell : data.involvedCells)
        _match.tileIds.push_back(cell->fixedTile->id);
}

void MatchMechView::OnMatchTriedToGenerateBoostTile(match3::Tile* boostTile, match3::BoardCell* spawnCell) {
    _match.boostTile = boostTile;
    _match.spawnCell = spawnCell;
}

void MatchMechView::OnMatchEnded() {
    // Resets the member before anything is shown, so that the next match starts with no ids, views
    // or booster left over.
    const Match match = std::exchange(_match, {});
    if (match.boostTile)
        ShowBoostTransform(match);
    else
        ShowDestroy(match);
}

void MatchMechView::ShowBoostTransform(const Match& match) {
    const Vec3 target = BoardView::GetCellCenter(match.spawnCell->pos);
    const Sequence sequence = M3TweenManager::GetNewSequence();
    for (TileView* view : match.tileViews) {
        sequence.Insert(0, tween::LocalMove(view->Display(), target, TRANSFORM_DURATION).SetEase(Ease::Linear));
        TryShowSpeedLines(view->Display().LocalPosition(), target);
    }
    InsertBoostAppearance(sequence, *match.boostTile);
    // The views are released only after the slide, since they are what is moving. The list is
    // copied because match is gone by then.
    sequence.OnComplete([views = match.tileViews] {
        for (TileView* view : views)
            view->Release();
    });
}

void MatchMechView::ShowDestroy(const Match& match) const {
    for (TileView* view : match.tileViews) {
        view->ShowDefaultDestroy();
        view->Release();
    }
    const bool isPvp = _mech->api->HasMech(match3::MechId::SEA_BATTLE);
    GameAudioController::Instance().PlayM3Sfx(MatchSound(match.colorId, isPvp));
}

} // namespace tallowby::game
