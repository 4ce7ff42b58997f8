/*
 * Keeps one pooled animation for each box of the model and changes it as the box is hit. Loading
 * fills a map from box to animation, through which taps, hits and the final break all find their
 * element. A box that is missing from the map is quietly skipped, which is how late actions and
 * taps on broken boxes come to nothing. The gfx block fills its burst pools ahead of play
 * according to the boxes of the level.
 */
#include "game/level/views/elements/BoxMechView.h"

#include <algorithm>

#include "game/level/Match3ScreenCore.h"
#include "game/level/board/BoardView.h"
#include "game/level/clock/M3TimeLineScheduler.h"
#include "game/level/views/elements/ElementFx.h"
#include "match3/rules/LevelRound.h"
#include "platform/render/SpriteRenderer.h"

namespace tallowby::game {
namespace {

constexpr float CROSSFADE = 0.1f;
/// The new picture shows in the middle of the shake.
constexpr float LEVEL_CHANGE_DELAY = 0.1f;
constexpr int MAX_PREWARM = 7;
constexpr int MAX_SOUND_COPIES = 3;

} // namespace

REGISTER_GFX_BLOCK(BoxMechGfx);
REGISTER_MECH_VIEW(BoxMechView, match3::MechId::BOX);

void BoxMechGfx::Populate(const match3::LevelRound& levelRound) {
    const auto* mech = levelRound.FindMech<match3::BoxMech>();
    if (!mech)
        return;
    const auto& boxes = mech->Boxes();
    offFx.Populate(std::min(static_cast<int>(boxes.size()), MAX_PREWARM));
    for (int level = FIRST_HIT_LEVEL; level <= match3::BaseBoxMech::MAX_BOX_LEVEL; ++level) {
        // A box bursts once at each level it passes on the way down, so a pool must serve the
        // boxes that start at its level or higher. With boxes of levels 1, 2 and 2, the pool of
        // level 2 gets two instances and the breaking burst three. No pool is filled beyond seven.
        const auto count =
            std::ranges::count_if(boxes, [level](const match3::Box* box) { return box->level >= level; });
        HitFx(level).Populate(std::min(static_cast<int>(count), MAX_PREWARM));
    }
}

void BoxMechGfx::SetElementLevel(M3GfxAnimation& element, int level) const {
    // Levels count from 1 and sprites from 0. A level of 0 or less shows the first picture.
    const int shown = std::clamp(level, 1, match3::BaseBoxMech::MAX_BOX_LEVEL);
    element.Display().Child(0)->Get<SpriteRenderer>()->sprite = _boxSprites[shown - 1];
}

M3GfxAnimationPool& BoxMechGfx::HitFx(int level) {
    // Level 2 uses the first pool. Level 1 needs none, as a box hit at that level breaks and plays
    // `offFx`.
    const int shown = std::clamp(level, FIRST_HIT_LEVEL, match3::BaseBoxMech::MAX_BOX_LEVEL);
    return _hitFxPools[shown - FIRST_HIT_LEVEL];
}

bool BoxMechView::TryShowTapEffectAtCell(match3::BoardCell& cell, match3::GridPoint) {
    M3GfxAnimation* element = cell.box ? FindElement(*cell.box) : nullptr;
    if (!element)
        return false;
    element->PlayOnce("hit", {}, 1, CROSSFADE);
    return true;
}

void BoxMechView::PerformLoad() {
    _mech->listener = this;
    BoxMechGfx& gfx = BoxMechGfx::Instance();
    for (const match3::Box* box : _mech->Boxes()) {
        M3GfxAnimation& element = gfx.GetElement(Match3ScreenCore::Layers().fig2);
        // A pooled element may have played "off" in its last use, so it is set back to an intact
        // pose.
        element.GotoAndStop("hit");
        element.Display().SetLocalPosition(BoardView::GetCellCenter(box->cell->pos));
        gfx.SetElementLevel(element, box->level);
        _boxAnimsByModel[box] = &element;
    }
}

void BoxMechView::PerformClear() {
    _mech->listener = nullptr;
    // The map is emptied before the elements are released, so a level change that is still waiting
    // finds nothing to draw on.
    for (auto& [box, element] : std::exchange(_boxAnimsByModel, {}))
        element->Release();
}

void BoxMechView::OnBoxLevelChanged(const match3::Box& box) {
    M3GfxAnimation* element = FindElement(box);
    if (!element)
        return;
    element->PlayOnce("hit", {}, 1, CROSSFADE);
    // The level is copied at the hit, so two quick hits each show their own. The element is looked
    // up again because the box may have been broken during the delay, and the box serves only as a
    // key.
    M3TimeLineScheduler::AddAction(LEVEL_CHANGE_DELAY, [this, &box, level = box.level] {
        if (M3GfxAnimation* shown = FindElement(box))
            BoxMechGfx::Instance().SetElementLevel(*shown, level);
    });
    // The model has already lowered the level, so one is added to get the level that was hit: a
    // box going from 3 to 2 plays the burst of level 3.
    PlayElementFx(BoxMechGfx::Instance().HitFx(box.level + 1), element->Display().LocalPosition());
    PlayElementSound(SoundNames::M3BoxDamage1, SoundNames::M3BoxDamage2, MAX_SOUND_COPIES);
}

void BoxMechView::OnBoxDestroyed(const match3::Box& box) {
    const auto found = _boxAnimsByModel.find(&box);
    if (found == _boxAnimsByModel.end())
        return;
    M3GfxAnimation& element = *found->second;
    // Taken out of the map first, since the element returns itself to the pool after "off" and
    // must not be used again from here.
    _boxAnimsByModel.erase(found);
    element.PlayOnceAndRelease("off", 1, CROSSFADE);
    PlayElementFx(BoxMechGfx::Instance().offFx, element.Display().LocalPosition());
    PlayElementSound(SoundNames::M3BoxDamage1, SoundNames::M3BoxDamage2, MAX_SOUND_COPIES);
}

M3GfxAnimation* BoxMechView::FindElement(const match3::Box& box) const {
    const auto found = _boxAnimsByModel.find(&box);
    return found == _boxAnimsByModel.end() ? nullptr : found->second;
}

} // namespace tallowby::game
