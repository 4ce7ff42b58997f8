/*
 * Keeps one view for each clouded cell and stirs it while a falling tile passes over. The gravity
 * view's events fill and empty _failTails, and UpdateM3 compares the tiles held there with the
 * cells of the remaining views. PerformLoad sets up the listener, the views, the subscriptions and
 * the updates, and PerformClear undoes all four.
 */
#include "game/level/views/elements/CloudMechView.h"

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/views/elements/ElementFx.h"
#include "game/level/views/moves/GravityMechView.h"
#include "match3/rules/gravity/GravityMoveProcess.h"
#include "platform/render/SpriteRenderer.h"

namespace tallowby::game {
namespace {

constexpr int MAX_SOUND_COPIES = 3;

} // namespace

REGISTER_GFX_BLOCK(CloudMechGfx);
REGISTER_MECH_VIEW(CloudMechView, match3::MechId::CLOUD);

// Child 0 holds the main picture and child 1 the puffs. The smaller of the two counts wins: with 5
// puff nodes and 3 pictures, the last 2 nodes keep the sprites they had.
void CloudMechGfx::SetImages(M3GfxAnimation& element, const match3::CloudLook& look) const {
    Node& display = element.Display();
    display.Child(0)->Get<SpriteRenderer>()->sprite = _mainCloudSprites.at(look.mainSprite);
    const Ref<Node> puffs = display.Child(1);
    const int count = std::min(puffs->ChildCount(), static_cast<int>(look.puffSprites.size()));
    for (int i = 0; i < count; ++i)
        puffs->Child(i)->Get<SpriteRenderer>()->sprite = _cloudSprites.at(look.puffSprites[i]);
}

CloudView::CloudView(const match3::CloudMech& mech, const match3::BoardCell& cell) : _viewCell(cell) {
    const match3::CloudLook& look = mech.GetLook(cell);
    CloudMechGfx& gfx = CloudMechGfx::Instance();
    _mainAnim = &gfx.GetElement(look.isFirstVariant, Match3ScreenCore::Layers().front);
    _mainAnim->Display().SetLocalPosition(BoardView::GetCellCenter(cell.pos));
    gfx.SetImages(*_mainAnim, look);
    PlayIdle();
}

CloudView::~CloudView() {
    ReleaseAndForget(_mainAnim);
}

// UpdateM3 asks again at each update while the tile is over the cell, so the flag lets only the
// first call through; otherwise "fall" would restart each time. PlayIdle lowers the flag when the
// animation ends, and a tile still there starts another.
void CloudView::TryPlayFailAnim() {
    if (!_mainAnim || std::exchange(_failAnimPlayed, true))
        return;
    _mainAnim->PlayOnce("fall", [this](M3GfxAnimation&) { PlayIdle(); });
}

void CloudView::Destroy() {
    PlayElementFx(CloudMechGfx::Instance().destroyFx, BoardView::GetCellCenter(_viewCell.pos));
    ReleaseAndForget(_mainAnim);
}

void CloudView::PlayIdle() {
    _failAnimPlayed = false;
    _mainAnim->PlayOnce("idle");
}

// Falls without a tile are left out, since UpdateM3 dereferences each stored tile.
void CloudMechView::OnGravityMoveProcessStarted(const match3::GravityMoveProcess& process) {
    if (process.tile)
        _failTails[&process] = process.tile;
}

void CloudMechView::OnGravityMoveProcessFinished(const match3::GravityMoveProcess& process) {
    _failTails.erase(&process);
}

void CloudMechView::PerformLoad() {
    _mech->listener = this;
    for (const match3::BoardCell* cell : _mech->ElementCells())
        _viewsByCell[cell] = std::make_unique<CloudView>(*_mech, *cell);
    GravityMechView& gravityView = GravityMechView::Instance();
    _fallStarted = gravityView.moveProcessStartedEvent.Subscribe(
        [this](const match3::GravityMoveProcess& process) { OnGravityMoveProcessStarted(process); });
    _fallFinished = gravityView.moveProcessFinishedEvent.Subscribe(
        [this](const match3::GravityMoveProcess& process) { OnGravityMoveProcessFinished(process); });
    M3Juggler::Add(this);
}

void CloudMechView::PerformClear() {
    _viewsByCell.clear();
    _mech->listener = nullptr;
    _failTails.clear();
    _fallStarted.Reset();
    _fallFinished.Reset();
    M3Juggler::Remove(this);
}

void CloudMechView::OnCloudElementDestroyed(match3::BoardCell& cell) {
    const auto found = _viewsByCell.find(&cell);
    if (found == _viewsByCell.end())
        return;
    // Destroy comes before the erase, because the destructor gives the element back without the
    // burst effect.
    found->second->Destroy();
    _viewsByCell.erase(found);
    PlayElementSound(SoundNames::M3CloudDestroy, MAX_SOUND_COPIES);
}

void CloudMechView::UpdateM3() {
    for (const auto& [process, tile] : _failTails) {
        // The nearest cell is worked out anew at each update, so one fall stirs its clouds in
        // turn.
        const match3::GridCell nearest = tile->NearestGridCell();
        for (const auto& [cell, view] : _viewsByCell)
            if (cell->pos == nearest)
                view->TryPlayFailAnim();
    }
}

} // namespace tallowby::game
