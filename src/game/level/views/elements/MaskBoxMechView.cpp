/*
 * Draws each mask box as a pooled crate and plays its damage as the model reports it. The mech
 * view finds the box's view and passes the report on; the view hides the cover or the mask, starts
 * the effect and animates the crate. The view reads the model's list of remaining masks to tell a
 * hit from the burst, so the model must update that list before it reports.
 */
#include "game/level/views/elements/MaskBoxMechView.h"

#include <algorithm>

#include "game/level/Match3ScreenCore.h"
#include "game/level/views/elements/ElementFx.h"
#include "match3/core/BaseM3.h"
#include "match3/rules/LevelRound.h"

namespace tallowby::game {
namespace {

/// Where each colour's mask hangs among the crate's children.
constexpr std::pair<int, int> MASK_CHILDREN[] = {{1, 5}, {2, 4}, {3, 6}, {4, 7}};
constexpr float BLOW_FX_DELAY = 0.1f;
constexpr int MAX_SOUND_COPIES = 3;

} // namespace

REGISTER_GFX_BLOCK(MaskBoxMechGfx);
REGISTER_MECH_VIEW(MaskBoxMechView, match3::MechId::MASK_BOX);

// The engine has to exist and know every mask colour by now, as both lookups are dereferenced
// here.
MaskBoxMechGfx::MaskBoxMechGfx() {
    const match3::BaseM3& engine = *match3::BaseM3::Instance();
    for (int colorId : match3::MaskBox::MASK_COLOR_IDS)
        _blowPoolsByColorId.try_emplace(colorId, GetPrefab("crash_mask_" + engine.FindColorById(colorId)->name), 3);
}

void MaskBoxMechGfx::Populate(const match3::LevelRound& levelRound) {
    const auto* mech = levelRound.FindMech<match3::MaskBoxMech>();
    if (!mech || mech->Boxes().empty())
        return;
    _elementPool.Populate(1);
    destroyCoverFx.Populate(1);
    boxBlowFx.Populate(1);
    for (auto& [colorId, pool] : _blowPoolsByColorId)
        pool.Populate(1);
}

M3GfxAnimationPool* MaskBoxMechGfx::MaskDestroyFx(int colorId) {
    const auto found = _blowPoolsByColorId.find(colorId);
    return found == _blowPoolsByColorId.end() ? nullptr : &found->second;
}

MaskBoxView::MaskBoxView(const match3::MaskBox& box) : _maskBox(box) {
    _mainAnim = &MaskBoxMechGfx::Instance().GetElement(Match3ScreenCore::Layers().fig2);
    _mainAnim->Display().SetLocalPosition(GetSquareCenter(box.rect));
    const Ref<Node> crate = _mainAnim->Display().Child(0);
    _cover = crate->Child(0);
    _cover->SetActive(box.hasCover);
    // A pooled crate may come with masks hidden by its last box, so each is set either way. With
    // colours 1 and 3 left, children 5 and 6 are shown and 4 and 7 are hidden.
    for (const auto [colorId, child] : MASK_CHILDREN) {
        const Ref<Node> mask = crate->Child(child);
        mask->SetActive(std::ranges::find(box.maskColorIds, colorId) != box.maskColorIds.end());
        _masksByColorId[colorId] = mask;
    }
    _mainAnim->PlayOnce("idle");
}

MaskBoxView::~MaskBoxView() {
    ReleaseAndForget(_mainAnim);
}

void MaskBoxView::CoverOff() {
    _cover->SetActive(false);
    PlayElementFx(MaskBoxMechGfx::Instance().destroyCoverFx, GetSquareCenter(_maskBox.rect));
    PlayDamage();
}

void MaskBoxView::Damage(int maskColorId) {
    // When the last mask breaks, its colour is already off the list, so an empty list means the
    // burst.
    if (_maskBox.maskColorIds.empty())
        PlayDestroy();
    else
        PlayDamage();
    const auto found = _masksByColorId.find(maskColorId);
    if (found == _masksByColorId.end())
        return;
    // After PlayDestroy the crate pointer is null, but the stored node still reaches the mask on
    // the bursting crate.
    const Ref<Node>& mask = found->second;
    mask->SetActive(false);
    if (M3GfxAnimationPool* pool = MaskBoxMechGfx::Instance().MaskDestroyFx(maskColorId))
        PlayElementFx(*pool, Match3ScreenCore::Layers().explosion.fx->WorldToLocal(mask->Position()));
}

void MaskBoxView::PlayDamage() {
    if (_mainAnim)
        _mainAnim->PlayOnce("damage", [](M3GfxAnimation& crate) { crate.PlayOnce("idle"); });
}

// The pointer is cleared first, so the crate returns to its pool through the animation and not
// again through the destructor.
void MaskBoxView::PlayDestroy() {
    if (M3GfxAnimation* crate = std::exchange(_mainAnim, nullptr))
        crate->PlayOnceAndRelease("blow");
    PlayElementFx(MaskBoxMechGfx::Instance().boxBlowFx, GetSquareCenter(_maskBox.rect), BLOW_FX_DELAY);
}

void MaskBoxMechView::PerformLoad() {
    _mech->listener = this;
    for (const match3::MaskBox* box : _mech->Boxes())
        _views.Add(*box, *box);
}

void MaskBoxMechView::PerformClear() {
    _views.Clear();
    _mech->listener = nullptr;
}

void MaskBoxMechView::OnMaskBoxCoverDestroyed(const match3::MaskBox& box) {
    if (MaskBoxView* view = _views.Find(box))
        view->CoverOff();
    PlayElementSound(SoundNames::M3MaskBoxHit2, MAX_SOUND_COPIES);
}

void MaskBoxMechView::OnMaskBoxMaskRemoved(const match3::MaskBox& box, int maskColorId) {
    if (MaskBoxView* view = _views.Find(box))
        view->Damage(maskColorId);
    PlayElementSound(SoundNames::M3MaskBoxHit1, MAX_SOUND_COPIES);
}

// Damage bursts the crate on its last mask, so only the sound is played here.
void MaskBoxMechView::OnMaskBoxDestroyed(const match3::MaskBox&) {
    PlayElementSound(SoundNames::M3MaskBoxDamage, MAX_SOUND_COPIES);
}

} // namespace tallowby::game
