/*
 * Tweens the coin counter from the last requested total to the new one, and replays a particle
 * effect in a loop until its token is cancelled.
 */
#include "game/meta/mini/MetaCurrencyPanel.h"

#include "platform/async/Wait.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {

REGISTER_COMPONENT(MetaCurrencyPanel);

void MetaCurrencyPanel::AddMoney(int total, float time, CancellationToken token) {
    // The previous target, not the number on display, is the start: 50 and then 80 counts from 50
    // even if the first tween still runs.
    const auto from = static_cast<float>(std::exchange(_pendingCount, total));
    const auto show = [text = _moneyText](int count) { text->SetText(std::to_string(count)); };
    tween::FromTo(from, static_cast<float>(total), time, [show](float count) { show(static_cast<int>(count)); })
        .SetEase(Ease::Linear)
        .SetTarget(this)
        .OnComplete([this, show] { show(_pendingCount); })
        .Await(token, OnCancel::Complete)
        .Forget();
}

Task<> MetaCurrencyPanel::ShowExchangeParticles(CancellationToken token) {
    _moneyShine->GetNode().SetActive(true);
    for (; !token.IsCancelled(); co_await Delay(200))
        _moneyShine->Play();
    // The delay takes no token, so cancellation is noticed up to 200 ms late, and the reference is
    // tested again by then.
    if (_moneyShine)
        _moneyShine->GetNode().SetActive(false);
}

void MetaCurrencyPanel::Bind(Fields& fields) {
    fields("moneyText", _moneyText)("hudDrop", _hudDrop)("moneyShine", _moneyShine)("tutorialRect", _tutorialRect);
}

} // namespace tallowby::game
