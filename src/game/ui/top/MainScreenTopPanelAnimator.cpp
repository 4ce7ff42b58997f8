/*
 * Moves the top bar into view and makes its currency icons beat. PlayIn starts a tween and returns
 * at once, while PlayExchange is a task that beats until it is cancelled and then tidies up the
 * icon and its shine.
 */
#include "game/ui/top/MainScreenTopPanelAnimator.h"

#include <stdexcept>

#include "game/app/assets/GameAssetsController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Fields.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

constexpr float HIDDEN_Y = 350;
constexpr float SLIDE_DELAY = 0.2f;
constexpr float SLIDE_SECONDS = 0.35f;

// Join starts the shrinking together with the shine, and the two later steps follow in turn. A
// round takes 0.08 + 0.05 + 0.1 = 0.23 seconds, and the shine is played anew in each.
Sequence EndlessBeat(const Ref<Node>& icon, const Ref<ParticleSystem>& shine) {
    return tween::NewSequence()
        .AppendCallback([shine] { shine->Play(); })
        .Join(tween::Scale(icon, {0.88f, 0.88f, 1}, 0.08f))
        .Append(tween::Scale(icon, {1.03f, 1.03f, 1}, 0.05f))
        .Append(tween::Scale(icon, 1, 0.1f))
        .SetLoops(ENDLESS)
        .SetTarget(icon);
}

} // namespace

REGISTER_COMPONENT(MainScreenTopPanelAnimator);

void MainScreenTopPanelAnimator::PlayIn() const {
    // The bar is put above its place at once, because the tween waits 0.2 seconds before it moves.
    // It arrives after 0.55 seconds in all, running slightly past its goal and back.
    _content->SetAnchoredPosition({0, HIDDEN_Y});
    tween::AnchoredY(_content, 0, SLIDE_SECONDS).SetEase(Ease::OutBack).SetDelay(SLIDE_DELAY);
}

Task<> MainScreenTopPanelAnimator::PlayExchange(ExchangeType type, CancellationToken token) {
    const Ref<Node> icon = IconOf(type);
    const auto shine =
        GameAssetsController::Instance().MainUi().Instantiate<ParticleSystem>("MoneyDropShineEffect", icon);
    icon->SetLocalScale(1);
    co_await EndlessBeat(icon, shine).Await(token);

    // Cancelling can stop the beat midway, with the icon at 0.88, say, so its full size is
    // restored here.
    icon->SetLocalScale(1);
    // One last shine, which takes the effect with it.
    shine->destroyWhenDone = true;
    shine->Play();
}

void MainScreenTopPanelAnimator::Bind(Fields& fields) {
    fields("coinsIcon", _coinsIcon)("crystalsIcon", _crystalsIcon)("livesIcon", _livesIcon)("content", _content);
}

Ref<Node> MainScreenTopPanelAnimator::IconOf(ExchangeType type) const {
    switch (type) {
    case ExchangeType::Coins: return _coinsIcon;
    case ExchangeType::Crystals: return _crystalsIcon;
    case ExchangeType::Lives: return _livesIcon;
    }
    throw std::out_of_range("unknown exchange type");
}

} // namespace tallowby::game
