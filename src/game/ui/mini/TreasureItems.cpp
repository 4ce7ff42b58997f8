/*
 * Animates a chest that pops in, opens and shrinks away, and a key that appears and flies to a
 * given point. The movements are mostly chains of scale steps built by ScaleThrough, with effects
 * made beside them. Each chest animation first sets the scale of what it animates, so it does not
 * depend on how the previous one ended. The key's effects are removed by PlayWithEffect, while
 * those of an opened chest stay under its bubble.
 */
#include "game/ui/mini/TreasureItems.h"

#include "game/app/assets/GameAssetsController.h"
#include "platform/async/Wait.h"
#include "platform/core/Guarded.h"
#include "platform/core/ScopeGuard.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace tallowby::game {
namespace {

struct ScaleStep {
    Vec3 scale;
    float seconds;
};

// Each step starts from the scale the one before it reached, so the duration is the sum of the
// steps.
Sequence ScaleThrough(const Ref<Node>& node, std::initializer_list<ScaleStep> steps) {
    const Sequence sequence = tween::NewSequence();
    for (const auto& [scale, seconds] : steps)
        sequence.Append(tween::Scale(node, scale, seconds));
    return sequence;
}

/// An effect plays as soon as it is made.
Ref<Node> MakeEffect(std::string_view name, const Ref<Node>& parent) {
    return GameAssetsController::Instance().MainUi().Instantiate(name, parent);
}

/// Shows an effect for as long as `animation` lasts.
Task<> PlayWithEffect(Tween animation, Ref<Node> effect, CancellationToken token) {
    // The guard runs at a normal end and also when cancellation throws out of the await. The
    // effect may have been destroyed by then, hence the test.
    const ScopeGuard remove([&] {
        if (effect)
            effect->Destroy();
    });
    co_await animation.Await(token);
}

} // namespace

REGISTER_COMPONENT(ChestItem);
REGISTER_COMPONENT(KeyAnimator);

Task<> ChestItem::PlayIn() {
    constexpr float BEAT = 0.13f;
    const Ref<Node> chest = _chestImage->GetNode();
    GetNode().SetActive(true);
    _bubble->SetLocalScale(0);
    chest->SetLocalScale(0);
    // Insert at 0 runs the chest's steps beside the bubble's instead of after them, so both finish
    // at 0.39 s.
    return ScaleThrough(_bubble, {{{0.95f, 1.0625f, 1}, BEAT}, {{1.0375f, 0.96f, 1}, BEAT}, {Vec3(1), BEAT}})
        .Insert(0, ScaleThrough(chest, {{{1.05f, 1.05f, 1}, BEAT}, {{0.95f, 0.95f, 1}, BEAT}, {Vec3(1), BEAT}}))
        .Await(_token);
}

Task<> ChestItem::PlayChestOpen(bool treasureFound) {
    const Ref<Node> chest = _chestImage->GetNode();
    const auto opened = GameAssetsController::Instance().MainUi().Get<Sprite>("chest_opened");
    Ref<ParticleSystem> coins;
    if (treasureFound) {
        MakeEffect("TreasureChestOpenedFx", _bubble);
        coins = MakeEffect("TreasureCoinsFx", _bubble)->Get<ParticleSystem>();
        // The coins are made in advance but held back until the callback below shows them together
        // with the open chest.
        coins->GetNode().SetActive(false);
    }

    chest->SetLocalScale(1);
    // The chest is squeezed for 0.1 s, changes its sprite at that moment and settles over another
    // 0.34 s. The callback holds copies of what it needs, so it does not reach into this
    // coroutine's frame.
    const Sequence opening =
        ScaleThrough(chest, {{{0.9f, 1.12f, 1}, 0.1f}})
            .AppendCallback([image = _chestImage, opened, coins] {
                image->sprite = opened;
                if (coins)
                    coins->GetNode().SetActive(true);
            })
            .Append(ScaleThrough(chest, {{{1.13f, 0.9f, 1}, 0.12f}, {{0.94f, 1.06f, 1}, 0.12f}, {Vec3(1), 0.1f}}));
    if (!treasureFound) {
        // With no treasure, a cancellation is passed on to the caller.
        co_await opening.Await(_token);
        co_return;
    }
    // The treasure is out: leaving the screen now ends the opening quietly, with its effects left to the view.
    try {
        co_await opening.Await(_token);
        // The coins usually outlast the chest's movement, so the opening counts as done only when
        // they stop. The reference is tested again on each frame because the effect can be
        // destroyed meanwhile.
        while (coins && coins->IsPlaying())
            co_await NextFrame(_token);
    } catch (const CancelledError&) {
    }
}

Task<> ChestItem::PlayOut() {
    _bubble->SetLocalScale(1);
    // The bubble swells, collapses into a narrow upright shape and vanishes, 0.28 s in all. The
    // node goes inactive only afterwards.
    co_await ScaleThrough(_bubble, {{{1.09f, 1.09f, 1}, 0.08f}, {{0.28f, 0.66f, 1}, 0.1f}, {Vec3(0), 0.1f}})
        .Await(_token);
    GetNode().SetActive(false);
}

void ChestItem::Bind(Fields& fields) {
    IslandMarker::Bind(fields);
    fields("bubble", _bubble)("chestImage", _chestImage);
}

Task<> KeyAnimator::PlayIn(CancellationToken token) {
    GetNode().SetActive(true);
    _key->SetLocalScale(0);
    const Sequence appear = tween::NewSequence().AppendInterval(0.06f).Append(
        ScaleThrough(_key, {{{1.05f, 1.05f, 1}, 0.15f}, {Vec3(1), 0.25f}}));
    // The effect is made at once, while the key itself waits 0.06 s. It is removed when the key
    // has settled, at 0.46 s.
    return PlayWithEffect(appear, MakeEffect("TreasureKeyFx", GetNode()), token);
}

Task<> KeyAnimator::PlayUnlock(Vec3 toPosition, CancellationToken token) {
    constexpr float LIFT_SECONDS = 0.21f;
    constexpr float FLIGHT_SECONDS = 0.42f;
    // A lift of 0.21 s, then a flight of 0.42 s in which the key shrinks. Positions are read while
    // the sequence is built, so the path's first waypoint lies one unit to the right of where the
    // key rested before the lift.
    const Sequence flight =
        tween::NewSequence()
            .Append(tween::AnchoredY(_key, GetNode().AnchoredPosition().y + 300, LIFT_SECONDS))
            .Join(tween::Rotate(_key, {0, 0, -16}, LIFT_SECONDS))
            .Join(tween::Scale(_key, {1.47f, 1.47f, 1}, LIFT_SECONDS))
            .Append(tween::Scale(_key, {0.5f, 0.5f, 1}, FLIGHT_SECONDS))
            .Join(tween::Path(_key, {_key->Position() + Vec3(1, 0, 0), toPosition}, FLIGHT_SECONDS, PathType::Linear));
    // The trail is a child of the key and so travels with it.
    co_await PlayWithEffect(flight, MakeEffect("TreasureKeyTrailFx", _key), token);
    GetNode().SetActive(false);
}

void KeyAnimator::Bind(Fields& fields) {
    fields("key", _key);
}

} // namespace tallowby::game
