/*
 * Draws sand as two stacked layers of pieces, where each piece sits on a grid node and not in a
 * cell. A layer keeps the set of cells it covers and a map from node to piece; the code computed
 * from that set for a node chooses the sprite. When a cell changes, the set is updated first and
 * the nodes of that cell are then redrawn, which also corrects the edges toward its neighbours.
 * The mech view translates levels into layers: level 1 is the lower layer alone, level 2 is both.
 */
#include "game/level/views/elements/SandMechView.h"

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/views/elements/ElementFx.h"
#include "match3/core/grid/ViewsDotCoder.h"
#include "match3/rules/MechApi.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"

namespace tallowby::game {
namespace {

struct SandLayerLook {
    Color color;
    int sortingOrder;
};

/// Thin sand is darker than thick sand, which lies over it.
constexpr SandLayerLook LAYER_LOOKS[] = {
    {{0.8274511f, 0.5450981f, 0.2470588f, 1}, 100},
    {{0.9686275f, 0.7803922f, 0.4196079f, 1}, 110},
};

constexpr int MAX_SOUND_COPIES = 3;

} // namespace

REGISTER_GFX_BLOCK(SandMechGfx);
REGISTER_MECH_VIEW(SandMechView, match3::MechId::SAND);

M3GfxImage& SandMechGfx::GetElement(int level, int nodeCode, const Ref<Node>& parent) {
    // Level 1 takes the first look and any other level the second, whose higher sorting order puts
    // it on top.
    const SandLayerLook& look = LAYER_LOOKS[level == 1 ? 0 : 1];
    M3GfxImage& image = _elementPool.GetInstance(parent);
    const auto piece = image.Display().Child(0)->Get<SpriteRenderer>();
    // Code 0 means no piece and never gets here from PlacePiece, so code 1 is sprite 0. Sprite,
    // colour and order are set every time, as a pooled image may come from the other layer.
    piece->sprite = _sandSprites.at(nodeCode - 1);
    piece->color = look.color;
    image.Display().GetOrAdd<SortingGroup>()->sortingOrder = look.sortingOrder;
    return image;
}

void SandElementView::Load(const std::vector<match3::GridCell>& cells, match3::GridRect boardArea) {
    // All cells go in before the first piece is placed, because a node's code depends on the cells
    // around it.
    _sandPoses.insert(cells.begin(), cells.end());
    for (match3::GridNode node : boardArea.Nodes())
        PlacePiece(node);
}

void SandElementView::DestroyElement(const match3::SandElement& element) {
    const match3::GridCell pos = element.cell->pos;
    // The cell must leave the set before its nodes are redrawn, or their codes would still count
    // it.
    _sandPoses.erase(pos);
    for (match3::GridNode node : pos.EnumerateNodes())
        FadeOutNodeElement(node);
    PlayElementFx(SandMechGfx::Instance().SandDestroyFx(_level), BoardView::GetCellCenter(pos));
}

void SandElementView::OnElementSpawn(match3::GridCell cell) {
    _sandPoses.insert(cell);
    for (match3::GridNode node : cell.EnumerateNodes())
        FadeInNodeElement(node);
}

void SandElementView::Clear() {
    // The map is emptied as it is walked, so no entry is left pointing to a released image.
    for (auto& [node, image] : std::exchange(_elementsByNode, {}))
        image->Release();
    _sandPoses.clear();
}

// Expects the node to have no entry: writing over one would lose the pointer to the old image, and
// it would never be released. Both callers that redraw a node erase the entry first.
void SandElementView::PlacePiece(match3::GridNode node) {
    const int code = match3::ViewsDotCoder::GetDotCodeInArea(_sandPoses, node);
    if (code == 0)
        return;
    M3GfxImage& image = SandMechGfx::Instance().GetElement(_level, code, Match3ScreenCore::Layers().back);
    image.Display().SetLocalPosition(
        BoardView::GetLocalPosition(static_cast<float>(node.row), static_cast<float>(node.col)));
    _elementsByNode[node] = &image;
}

void SandElementView::FadeOutNodeElement(match3::GridNode node) {
    // Sand of no level in a level file is in neither layer, and so has no pieces of its own.
    if (const auto found = _elementsByNode.find(node); found != _elementsByNode.end()) {
        found->second->Release();
        _elementsByNode.erase(found);
    }
    // Neighbouring cells may still have sand at this node, in which case a piece with the new code
    // takes the old one's place.
    PlacePiece(node);
}

void SandElementView::FadeInNodeElement(match3::GridNode node) {
    M3GfxImage* old = nullptr;
    if (const auto found = _elementsByNode.find(node); found != _elementsByNode.end()) {
        old = found->second;
        _elementsByNode.erase(found);
    }
    // The new piece is placed before the old one is released, so the node isn't left bare and the
    // pool can't return the same image.
    PlacePiece(node);
    if (old)
        old->Release();
}

void SandMechView::PerformLoad() {
    _mech->listener = this;
    std::vector<match3::GridCell> lower;
    std::vector<match3::GridCell> upper;
    // An element of level 2 goes into both lists and one of level 1 only into the lower, so losing
    // the upper layer uncovers sand that is already drawn.
    for (const match3::SandElement* element : _mech->Elements()) {
        if (element->level > 0)
            lower.push_back(element->cell->pos);
        if (element->level > 1)
            upper.push_back(element->cell->pos);
    }
    const match3::GridRect area = _mech->api->BoardArea();
    _bgView1.Load(lower, area);
    _bgView2.Load(upper, area);
}

void SandMechView::PerformClear() {
    _mech->listener = nullptr;
    _bgView1.Clear();
    _bgView2.Clear();
}

void SandMechView::OnSandElementLevelChanged(const match3::SandElement& element) {
    // Level 1 is taken as a drop from 2, so the upper layer loses the cell and the lower stays.
    // Level 2 is growth and adds the upper layer without a sound.
    if (element.level == 1) {
        _bgView2.DestroyElement(element);
        PlayElementSound(SoundNames::M3SandHit, MAX_SOUND_COPIES);
    } else if (element.level == 2) {
        _bgView2.OnElementSpawn(element.cell->pos);
    }
}

// Only the lower layer is cleared, since the upper one went when the level fell to 1.
void SandMechView::OnSandElementDestroyed(const match3::SandElement& element) {
    _bgView1.DestroyElement(element);
    PlayElementSound(SoundNames::M3SandDamage, MAX_SOUND_COPIES);
}

void SandMechView::OnSandElementSpawned(const match3::SandElement& element) {
    _bgView1.OnElementSpawn(element.cell->pos);
    _bgView2.OnElementSpawn(element.cell->pos);
}

} // namespace tallowby::game
