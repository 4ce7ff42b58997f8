/*
 * Holds the link between each tile on the board and its view, and decides who releases a view at
 * the end. Adding a tile takes a view from the factory, loads it and registers it. Removing one
 * raises the event, lets the mech views or the tile's own view show the destruction, and then
 * releases the view unless a mech view kept it. Unlinking and linking let a caller take a view out
 * of this cycle and put it back.
 */
#include "game/level/board/TilesView.h"

#include <algorithm>
#include <stdexcept>

#include "game/level/Match3ScreenCore.h"
#include "match3/core/utils/M3Exception.h"

namespace tallowby::game {

void TilesView::Load(const std::vector<match3::Tile*>& tiles, std::vector<ITileDestroyingMechView*> destroyingViews) {
    for (match3::Tile* tile : tiles)
        AddTileView(*tile);
    _destroyingViews = std::move(destroyingViews);
    // Mech views of equal order are asked in the order in which they were passed in.
    std::ranges::stable_sort(_destroyingViews, {}, &ITileDestroyingMechView::ViewDestroyOrder);
}

void TilesView::Clear() {
    _destroyingViews.clear();
    // The registry is emptied before the first release, so nothing that runs during one can find a
    // view on its way to the pool.
    for (const auto& [tile, view] : std::exchange(_tileViewsByModel, {}))
        view->Release();
}

void TilesView::AddTileView(match3::Tile& tile) {
    if (_tileViewsByModel.contains(&tile))
        return;
    TileView& view = _tileViewFactory.GetTileViewInstanceForTileModel(tile, Match3ScreenCore::Layers().fig1);
    view.Load(tile);
    LinkTileView(tile, view);
}

void TilesView::RemoveTileView(match3::Tile& tile, bool isSilent) {
    TileView* const view = GetTileViewByModel(tile);
    if (!view)
        return;
    tileViewRemoveEvent.Invoke(tile, *view);
    // A silent removal asks no mech view and shows nothing. The view stays registered through the
    // event and the destruction, so lookups by the tile still find it.
    const bool isKept = !isSilent && ShowDestroy(tile, *view);
    _tileViewsByModel.erase(&tile);
    if (!isKept)
        view->Release();
}

TileView& TilesView::UnlinkTileView(const match3::Tile& targetTile) {
    // Throws std::out_of_range for a tile without a view.
    TileView& view = *_tileViewsByModel.at(&targetTile);
    _tileViewsByModel.erase(&targetTile);
    return view;
}

void TilesView::LinkTileView(match3::Tile& tile, TileView& tileView) {
    if (!_tileViewsByModel.emplace(&tile, &tileView).second)
        throw std::logic_error("tile already has a view!");
    tileViewAddedEvent.Invoke(tile, tileView);
}

TileView& TilesView::CreateUnlinkedTileView(match3::Tile& tile, const Ref<Node>& parent) {
    try {
        TileView& view = _tileViewFactory.GetTileViewInstanceForTileModel(tile, parent);
        view.Load(tile);
        return view;
    } catch (const std::exception& error) {
        throw match3::M3Exception("TilesView", "CreateUnlinkedTileView error!", error.what());
    }
}

bool TilesView::ShowDestroy(match3::Tile& tile, TileView& tileView) const {
    // Both flags start false, so without mech views the default destruction plays and the view is
    // released.
    ITileDestroyingMechView::Answer answer;
    for (ITileDestroyingMechView* mechView : _destroyingViews) {
        answer = mechView->TryShowDestroyTile(tile, tileView);
        if (answer.shown)
            return answer.kept;
    }
    tileView.ShowDefaultDestroy();
    return answer.kept;
}

} // namespace tallowby::game
