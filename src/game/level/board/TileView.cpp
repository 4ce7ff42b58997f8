/*
 * Ties a pooled view to one tile at a time and undoes every trace of it before reuse. The tile's
 * position changes move the outer node, while impulses go to the pulsator, which wobbles the
 * content node below, so the two motions add up. Following means being the tile's position
 * listener, which locks, unlinking and clearing all end through StopFollowing.
 */
#include "game/level/board/TileView.h"

#include "game/level/board/BoardView.h"
#include "game/level/gfx/SharedGfx.h"
#include "match3/core/utils/M3Exception.h"

namespace tallowby::game {
namespace {

constexpr float LONG_FALL_CELLS = 1.5f;

} // namespace

TileView::TileView()
    : M3PoolableGo(BaseM3GoPool::container->CreateChild("TileView")),
      _contentDisplayAnimation(SharedGfx::Instance().tileContentPrefab->Instantiate(Display())),
      _pulsator(ContentDisplay()) {
    ContentDisplay().Child(0)->Destroy();
}

void TileView::Load(match3::Tile& tile) {
    _tile = &tile;
    _tileId = tile.id;
    Move(tile.pos);
    // A lock taken before loading still counts: the view is placed once but does not follow.
    if (_positionUpdatingLockCount == 0)
        tile.positionListener = this;
    M3Juggler::Add(&_pulsator);
    _pulsator.Reset();
    PerformLoad();
    _contentDisplayAnimation.GotoAndStop("stay");
}

void TileView::UnlinkFromModel() {
    // The hook runs while Model() still gives the tile, and StopFollowing needs the pointer too,
    // so it is nulled last.
    PerformUnlinkFromModel();
    StopFollowing();
    _tile = nullptr;
}

void TileView::AddPositionUpdatingLock() {
    ++_positionUpdatingLockCount;
    StopFollowing();
}

void TileView::RemovePositionUpdatingLock() {
    if (--_positionUpdatingLockCount < 0)
        throw match3::M3Exception("TileView", "position updating lock count error!");
    // The tile object may have been reused under another id while the lock was held; the view must
    // not follow that one.
    if (_positionUpdatingLockCount == 0 && _tile && _tile->id == _tileId)
        _tile->positionListener = this;
}

void TileView::Move(match3::GridPoint pos) {
    // The half cells centre it: row 2, column 3 is shown at x = 3.5 * 1.12 = 3.92, y = -2.8.
    Display().SetLocalPosition(BoardView::GetLocalPosition(pos, 0.5f, 0.5f));
}

void TileView::ShowFall(float fallDist) {
    const PulsatorSettings& settings = PulsatorSettings::Instance();
    AddImpulse(match3::GridDir::UP, fallDist < LONG_FALL_CELLS ? settings.landVel2 : settings.landVel);
    PerformShowFall();
}

void TileView::AddImpulse(match3::GridDir dir, float vel) {
    _pulsator.AddImpulse(BoardView::GetVectorFromDir(dir) * vel);
}

void TileView::AddImpulse(float impulseVelX, float impulseVelY) {
    if (_tile)
        _pulsator.AddImpulse({impulseVelX, impulseVelY});
}

void TileView::OnTilePositionChanged() {
    if (_tile)
        Move(_tile->pos);
}

void TileView::ClearForPool() {
    PerformClear();
    Display().SetActive(true);
    M3Juggler::Remove(&_pulsator);
    // The pulsator may have been stopped in mid-swing, so the node is put back by hand.
    ContentDisplay().SetLocalPosition(Vec3(0));
    ContentDisplay().SetLocalScale(1);
    ContentDisplay().SetLocalEuler(Vec3(0));
    _positionUpdatingLockCount = 0;
    StopFollowing();
    _tile = nullptr;
}

void TileView::StopFollowing() {
    // Another view may have become the listener since, and must not be cut off.
    if (_tile && _tile->positionListener == this)
        _tile->positionListener = nullptr;
}

} // namespace tallowby::game
