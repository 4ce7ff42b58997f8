#pragma once

#include <unordered_map>

#include "game/level/board/TileViewFactory.h"
#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

/// A mech view that may show the end of a tile in place of the tile's own view.
class ITileDestroyingMechView {
public:
    struct Answer {
        /// Nobody else is asked, and the default destruction is left out.
        bool shown = false;
        /// The mech view has taken the tile view over, and will release it.
        bool kept = false;
    };

    virtual ~ITileDestroyingMechView() = default;

    /// Lower orders are asked first.
    virtual int ViewDestroyOrder() const = 0;
    virtual Answer TryShowDestroyTile(match3::Tile& tile, TileView& tileView) = 0;
};

/// The registry of tile views: one for each tile on the board.
class TilesView final : public Singleton<TilesView> {
public:
    void PopulateGfx(const match3::LevelRound& levelRound) { _tileViewFactory.Populate(levelRound); }
    void Load(const std::vector<match3::Tile*>& tiles, std::vector<ITileDestroyingMechView*> destroyingViews);
    /// Releases the registered views, without events.
    void Clear();

    /// Each does nothing if the tile is, or is not, registered already.
    void AddTileView(match3::Tile& tile);
    void RemoveTileView(match3::Tile& tile, bool isSilent);

    /// Null for a tile without a view, and for a view that is not a `View`.
    template <class View = TileView>
    View* GetTileViewByModel(const match3::Tile& tile) const {
        const auto found = _tileViewsByModel.find(&tile);
        return found == _tileViewsByModel.end() ? nullptr : dynamic_cast<View*>(found->second);
    }

    /// Hands a registered view over to the caller, who must release or link it. It still follows its tile.
    TileView& UnlinkTileView(const match3::Tile& targetTile);
    /// Throws if the tile has a view.
    void LinkTileView(match3::Tile& tile, TileView& tileView);
    /// A loaded view that is the caller's to release or link.
    TileView& CreateUnlinkedTileView(match3::Tile& tile, const Ref<Node>& parent);

    Event<match3::Tile&, TileView&> tileViewAddedEvent;
    /// Before the destruction is shown; for a silent removal too.
    Event<match3::Tile&, TileView&> tileViewRemoveEvent;

private:
    /// Whether a mech view has kept the tile view.
    bool ShowDestroy(match3::Tile& tile, TileView& tileView) const;

    TileViewFactory _tileViewFactory;
    std::unordered_map<const match3::Tile*, TileView*> _tileViewsByModel;
    std::vector<ITileDestroyingMechView*> _destroyingViews;
};

} // namespace tallowby::game
