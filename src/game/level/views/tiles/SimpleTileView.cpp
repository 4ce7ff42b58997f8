/*
 * Shows a tile's gem from loading to its burst, with the instances coming from
 * `SimpleTileMechGfx`. The colour is copied from the model at load, and highlighting and bursting
 * use that copy.
 */
#include "game/level/views/tiles/SimpleTileView.h"

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/gfx/SharedGfx.h"
#include "game/level/views/tiles/SimpleTileMechGfx.h"

namespace tallowby::game {
namespace {

constexpr int SPARE_VIEW_COUNT = 20;
constexpr float BLOW_CROSSFADE = 0.1f;
/// The gem swells for this long before it bursts.
constexpr float BLOW_FX_DELAY = 0.05f;
constexpr float LANDING_SQUASH = 0.9f;

} // namespace

REGISTER_TILE_VIEW(SimpleTileView, match3::MechId::SIMPLE_TILE, SPARE_VIEW_COUNT);

void SimpleTileView::SwitchHighlight(bool on) {
    if (_mainAnim)
        SimpleTileMechGfx::Instance().SwitchElementHighlight(*_mainAnim, on, _tileColorId);
}

void SimpleTileView::ShowDefaultDestroy() {
    if (!_mainAnim)
        return;
    SwitchHighlight(false);
    // Forgetting the gem first makes a later highlight or second burst do nothing, and leaves its
    // release to `PlayOnceAndRelease` alone.
    M3GfxAnimation& element = *std::exchange(_mainAnim, nullptr);
    BoardView::TransferToTileLayer(element.Display());
    element.PlayOnceAndRelease("blow", 1, BLOW_CROSSFADE);

    const Ref<Node>& layer = Match3ScreenCore::Layers().explosion.fx;
    // Read after the transfer, so it is relative to the gem's new parent and not to the content of
    // this view.
    const Vec3 position = element.Display().LocalPosition();
    SharedGfx::Instance().tileBlowFx.PlayAt(layer, position, BLOW_FX_DELAY);
    SimpleTileMechGfx::Instance().GetBlowFx(_tileColorId, layer, position).PlayOnceAndRelease(BLOW_FX_DELAY);
}

void SimpleTileView::PerformLoad() {
    _tileColorId = Model()->colorId;
    _mainAnim = &SimpleTileMechGfx::Instance().GetElement(_tileColorId, ContentDisplay());
}

void SimpleTileView::PerformShowFall() {
    // Equal and opposite impulses on the two axes, so the gem flattens as it lands.
    AddScaleImpulse(LANDING_SQUASH, -LANDING_SQUASH);
}

} // namespace tallowby::game
