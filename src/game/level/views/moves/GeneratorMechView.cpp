#include "game/level/views/moves/GeneratorMechView.h"

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/gfx/M3Gfx.h"
#include "match3/rules/MechApi.h"
#include "platform/render/Masks.h"

namespace tallowby::game {
namespace {

struct GeneratorMechGfx final : MechGfx<GeneratorMechGfx> {
    void Populate(const match3::LevelRound& levelRound) override {
        tileMaskGroups.Populate(static_cast<int>(levelRound.Api().generatorMech->generators.size()));
    }

    /// A clip on a node of no size at the layer's origin, so that a tile keeps its coordinates inside it.
    M3GfxImagePool tileMaskGroups{GetPrefab("Generator_TileMaskGroup")};
};

} // namespace

REGISTER_GFX_BLOCK(GeneratorMechGfx);
REGISTER_MECH_VIEW(GeneratorMechView, match3::MechId::GENERATOR);

void GeneratorMechView::OnStartTileFallToGeneratorCell(match3::Tile& tile, match3::BoardCell& toCell) {
    M3GfxImage& group = GeneratorMechGfx::Instance().tileMaskGroups.GetInstance(Match3ScreenCore::Layers().fig1);
    // Tiles enter along their column, so one clip suits the whole row, whose tiles are then drawn together.
    const Rect row = BoardView::GetLocalRect({toCell.pos.row, -1, 1, _mech->api->BoardArea().colCount + 2});
    group.Display().Get<ClipRect>()->padding = {
        .left = row.min.x, .bottom = row.min.y, .right = -row.max.x, .top = -row.max.y};
    TilesView::Instance().GetTileViewByModel(tile)->Display().SetParent(group.Display());
    _tileMaskGroupsByTile[&tile] = &group;
}

void GeneratorMechView::OnEndTileFallToGeneratorCell(match3::Tile& tile, match3::BoardCell&) {
    // A tile that set off while the round was starting has no group.
    const auto entry = _tileMaskGroupsByTile.extract(&tile);
    if (!entry)
        return;
    M3GfxImage& group = *entry.mapped();
    if (group.Display().ChildCount() > 0)
        group.Display().Child(0)->SetParent(group.Display().Parent());
    group.Release();
}

} // namespace tallowby::game
