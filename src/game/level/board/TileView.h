#pragma once

#include "game/level/board/TileViewPulsator.h"
#include "game/level/gfx/M3GfxObjects.h"
#include "match3/core/board/Tile.h"
#include "match3/core/grid/GridDir.h"
#include "platform/render/SpriteRenderer.h"

namespace tallowby::game {

/// Shows one tile. `Display()` stands at the centre of the tile's cell and follows the tile; `ContentDisplay()`, below
/// it, wobbles and carries the looks. Derive from `TileViewOf`, and see TileViewFactory.h.
class TileView : public M3PoolableGo, private match3::ITilePositionListener {
public:
    Node& ContentDisplay() const { return _contentDisplayAnimation.Display(); }
    /// Null once the view has been unlinked.
    match3::Tile* Model() const { return _tile; }

    void Load(match3::Tile& tile);
    /// Lets go of the tile and stays on screen, for whoever shows its end and then releases the view.
    void UnlinkFromModel();

    /// While any of these is held, the view does not follow its tile. Removing the last does not move it.
    void AddPositionUpdatingLock();
    void RemovePositionUpdatingLock();
    /// To where a tile with that `pos` is shown.
    void Move(match3::GridPoint pos);
    void Move(match3::GridCell cell) { Move(match3::GridPoint(cell.TopLeftNode())); }

    /// The wobble after a fall of that many cells.
    void ShowFall(float fallDist);
    /// Only the four main directions push it.
    void AddImpulse(match3::GridDir dir, float vel);
    /// Ignored once the view has been unlinked.
    void AddImpulse(float impulseVelX, float impulseVelY);
    void AddScaleImpulse(float impulseVelX, float impulseVelY) {
        _pulsator.AddScaleImpulse({impulseVelX, impulseVelY});
    }

    /// The view goes back to its pool right afterwards, so the effects must be moved out of it.
    virtual void ShowDefaultDestroy() = 0;

protected:
    TileView();

    /// Takes the looks of the tile, under `ContentDisplay()`.
    virtual void PerformLoad() = 0;
    /// Gives back what `PerformLoad` took.
    virtual void PerformClear() = 0;
    virtual void PerformShowFall() {}
    virtual void PerformUnlinkFromModel() {}

private:
    void OnTilePositionChanged() override;
    void ClearForPool() override;
    void StopFollowing();

    M3GfxSubAnimator _contentDisplayAnimation;
    TileViewPulsator _pulsator;
    match3::Tile* _tile = nullptr;
    /// Tiles are reused, so the pointer alone does not say that it is still the same one.
    int _tileId = 0;
    int _positionUpdatingLockCount = 0;
};

/// The view of one class of tile.
template <class T>
class TileViewOf : public TileView {
public:
    /// Null once the view has been unlinked.
    T* Model() const { return TileView::Model() ? &dynamic_cast<T&>(*TileView::Model()) : nullptr; }
};

} // namespace tallowby::game
