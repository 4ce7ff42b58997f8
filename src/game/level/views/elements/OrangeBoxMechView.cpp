/*
 * Draws each orange box as a pooled crate and turns the model's reports into animation. The gfx
 * block fills its pools when the round has boxes, and the mech view registers as listener and
 * keeps a view for each box. Cover and count reports go to the view of that box. The view holds a
 * reference to the model's box and reads its count after the model has lowered it, so one number
 * decides between shaking and bursting and also picks the orange that flies.
 */
#include "game/level/views/elements/OrangeBoxMechView.h"

#include "game/level/Match3ScreenCore.h"
#include "game/level/clock/M3TweenManager.h"
#include "game/level/views/elements/ElementFx.h"
#include "match3/rules/LevelRound.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

constexpr int ORANGES_CHILD = 3;
constexpr float COVER_HIDE_DELAY = 0.1f;
constexpr float ORANGE_HIDE_DELAY = 0.13f;
/// The flying orange starts below the one in the crate, where its particles are born.
constexpr float FLY_FX_DROP = 0.8f;
constexpr float FLY_SPIN_BASE = 380;
constexpr int MAX_SOUND_COPIES = 3;

// The lambda keeps its own Ref and not the view, so the call can still run after the view that
// asked for it is gone.
void DeactivateLater(const Ref<Node>& node, float delay) {
    M3TweenManager::AddTween(tween::DelayedCall(delay, [node] {
        if (node)
            node->SetActive(false);
    }));
}

} // namespace

REGISTER_GFX_BLOCK(OrangeBoxMechGfx);
REGISTER_MECH_VIEW(OrangeBoxMechView, match3::MechId::ORANGE_BOX);

void OrangeBoxMechGfx::Populate(const match3::LevelRound& levelRound) {
    const auto* mech = levelRound.FindMech<match3::OrangeBoxMech>();
    if (!mech || mech->Boxes().empty())
        return;
    _elementPool.Populate(1);
    destroyCoverFx.Populate(1);
    orangeFlyFx.Populate(1);
    boxBlowFx.Populate(1);
}

OrangeBoxView::OrangeBoxView(const match3::OrangeBox& box) : _box(box) {
    _mainAnim = &OrangeBoxMechGfx::Instance().GetElement(Match3ScreenCore::Layers().fig2);
    _mainAnim->Display().SetLocalPosition(GetSquareCenter(box.rect));
    const Ref<Node> crate = _mainAnim->Display().Child(0);
    _cover = crate->Child(0);
    // Written both for on and for off, as are the oranges below, since a crate from the pool may
    // come back with children that an earlier box had hidden.
    _cover->SetActive(box.hasCover);
    const Ref<Node> oranges = crate->Child(ORANGES_CHILD);
    for (int i = 0; i < match3::OrangeBox::MAX_ORANGE_COUNT; ++i) {
        const Ref<Node> orange = oranges->Child(i);
        // Hides the surplus from the front, so the last orangeCount children stay. A box one short
        // of the maximum hides only child 0, and its first hit then sends child 1 flying.
        orange->SetActive(i >= match3::OrangeBox::MAX_ORANGE_COUNT - box.orangeCount);
        _orangesByPriority.push_back(orange);
    }
    _mainAnim->PlayOnce("idle");
}

OrangeBoxView::~OrangeBoxView() {
    ReleaseAndForget(_mainAnim);
}

void OrangeBoxView::CoverOff() {
    DeactivateLater(_cover, COVER_HIDE_DELAY);
    PlayElementFx(OrangeBoxMechGfx::Instance().destroyCoverFx, GetSquareCenter(_box.rect));
    PlayDamage();
}

void OrangeBoxView::Damage() {
    if (_box.orangeCount != 0)
        PlayDamage();
    else
        PlayDestroy();

    // The count is already the lowered one. From a full box the first hit leaves MAX_ORANGE_COUNT
    // - 1, which gives index 0; the last hit leaves 0, which gives the last child.
    const int index = match3::OrangeBox::MAX_ORANGE_COUNT - 1 - _box.orangeCount;
    if (index < 0 || index >= static_cast<int>(_orangesByPriority.size()))
        return;
    const Ref<Node>& orange = _orangesByPriority[index];
    const Ref<Node>& layer = Match3ScreenCore::Layers().explosion.fx;
    const Vec3 position = layer->WorldToLocal(orange->Position()) - Vec3(0, FLY_FX_DROP, 0);

    M3GfxAnimation& fx = OrangeBoxMechGfx::Instance().orangeFlyFx.GetInstance(layer, position);
    const auto particles = fx.Display().Get<ParticleSystem>();
    if (const auto sprite = orange->Get<SpriteRenderer>())
        particles->sprites = {sprite->sprite};
    // The orange's own tilt is taken off the base angle: one turned by 20 starts at 360.
    particles->rotation = FLY_SPIN_BASE - orange->LocalEuler().z;
    // The model has chosen the side, from the box's place and, in the middle, from the round's generator.
    particles->velocityX = _box.lastOrangeFliesRight ? FloatRange{2, 5} : FloatRange{-5, -2};
    particles->velocityY = FloatRange{1, 3};
    fx.PlayOnceAndRelease();
    DeactivateLater(orange, ORANGE_HIDE_DELAY);
}

void OrangeBoxView::PlayDamage() {
    if (_mainAnim)
        _mainAnim->PlayOnce("damage", [](M3GfxAnimation& crate) { crate.PlayOnce("idle"); });
}

void OrangeBoxView::PlayDestroy() {
    // Emptying the pointer keeps the destructor from releasing a crate that is still playing its
    // burst, and turns later PlayDamage calls into no-ops.
    if (M3GfxAnimation* crate = std::exchange(_mainAnim, nullptr))
        crate->PlayOnceAndRelease("blow");
    PlayElementFx(OrangeBoxMechGfx::Instance().boxBlowFx, GetSquareCenter(_box.rect));
}

void OrangeBoxMechView::PerformLoad() {
    _mech->listener = this;
    for (const match3::OrangeBox* box : _mech->Boxes())
        _views.Add(*box, *box);
}

void OrangeBoxMechView::PerformClear() {
    _views.Clear();
    _mech->listener = nullptr;
}

void OrangeBoxMechView::OnOrangeBoxCoverDestroyed(const match3::OrangeBox& box) {
    if (OrangeBoxView* view = _views.Find(box))
        view->CoverOff();
    PlayElementSound(SoundNames::M3OrangeBoxHit2, MAX_SOUND_COPIES);
}

void OrangeBoxMechView::OnOrangeBoxOrangeCountChanged(const match3::OrangeBox& box) {
    if (OrangeBoxView* view = _views.Find(box))
        view->Damage();
    PlayElementSound(SoundNames::M3OrangeBoxHit1, MAX_SOUND_COPIES);
}

// Sound alone, because Damage has already started the burst when the count reached zero.
void OrangeBoxMechView::OnOrangeBoxDestroyed(const match3::OrangeBox&) {
    PlayElementSound(SoundNames::M3OrangeBoxDamage, MAX_SOUND_COPIES);
}

} // namespace tallowby::game
