/*
 * Shows one quest with its title, price, reward and picture, and passes taps on its buy button to
 * the window. Load fills in the texts, then BeginWork starts loading the picture and accepts taps
 * until EndWork. The picture arrives later from the bundle of the location that the quest's decor
 * belongs to. PlayExchange animates the button while a price is landing on it.
 */
#include "game/ui/quests/QuestItem.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/app/buttons/Buttons.h"
#include "game/data/library/DecorLibrary.h"
#include "game/data/library/LocationLibrary.h"
#include "game/data/library/QuestLibrary.h"
#include "platform/core/ScopeGuard.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "services/logging/Debug.h"

namespace tallowby::game {
namespace {

/// The sparkle plays on the first pulse and on every third after it.
constexpr int PULSES_PER_EFFECT = 3;

// Each link may be null, and a break anywhere in the chain gives null, which LoadIcon reports.
assets::BundleItemPtr DecorsBundleOf(const QuestLibItem& quest) {
    const auto decor = quest.Decor();
    const auto location = decor ? decor->Location() : nullptr;
    return location ? location->DecorsBundle() : nullptr;
}

} // namespace

REGISTER_COMPONENT(QuestItem);

void QuestItem::Load(LibPtr<QuestLibItem> quest) {
    _questLibItem = std::move(quest);
    _description->SetText(_questLibItem->title);
    _buyButton->SetPrice(_questLibItem->Price());
    // An item is reused for other quests, so the picture stays off until the right one has loaded.
    // If that load fails, it remains off.
    _icon->SetEnabled(false);

    const auto& rewards = _questLibItem->Drop().Currency();
    _rewardBlock->SetActive(!rewards.empty());
    if (!rewards.empty()) {
        // Only the first currency of the reward is shown; an amount of 50 reads "+50".
        _rewardValue->SetText(fmt::format("+{}", rewards.front().Count()));
        _priceIcon->sprite = GameAssetsController::Instance().GetCurrencySprite100X100(rewards.front().CurrencyId());
    }
}

void QuestItem::BeginWork(std::function<void()> onClick, CancellationToken token) {
    LoadIcon(std::move(token)).Forget();
    _buyButton->AddClickListener(this, std::move(onClick));
    // Set before the event, so that a handler which checks the flag already finds it true.
    _isReadyForInteraction = true;
    onReadyForInteraction.Invoke();
}

void QuestItem::EndWork() {
    // Drops the subscribers too, so whoever waits for the item must subscribe again for the next
    // opening. The window also calls this on items that never began work.
    onReadyForInteraction.Clear();
    _isReadyForInteraction = false;
    _buyButton->RemoveClickListener(this);
}

Task<> QuestItem::PlayExchange(CancellationToken token) {
    const Ref<Node> button = _buyButton->GetNode();
    const auto effect =
        GameAssetsController::Instance().MainUi().Instantiate<ParticleSystem>("MoneyDropShineEffect", button);
    // The effect is a child of the button, so while it exists the button does too. The scale is
    // put back because a cancellation can come in the middle of a pulse.
    const ScopeGuard tidyUp([&] {
        if (effect) {
            effect->GetNode().Destroy();
            button->SetLocalScale(1);
        }
    });

    button->SetLocalScale(1);
    // One pulse lasts 0.06 + 0.16 = 0.22 seconds. The counter lives in the callback and goes on
    // across loops, so the sparkle plays on pulses 0, 3, 6 and so on, every 0.66 seconds.
    co_await tween::NewSequence()
        .AppendCallback([effect, pulse = 0]() mutable {
            if (pulse++ % PULSES_PER_EFFECT == 0)
                effect->Play();
        })
        .Join(tween::Scale(button, {0.95f, 0.95f, 1}, 0.06f))
        .Append(tween::Scale(button, 1, 0.16f))
        .SetLoops(ENDLESS)
        // The effect goes with the button, when the window is taken down before the exchange has played.
        .SetTarget(button)
        .Await(token);
}

void QuestItem::Bind(Fields& fields) {
    fields("buyButton", _buyButton)("icon", _icon)("description", _description)("priceReceiver", _priceReceiver);
    fields("rewardBlock", _rewardBlock)("rewardValue", _rewardValue)("priceIcon", _priceIcon);
    fields("buyButtonTutorialRect", _buyButtonTutorialRect);
}

Task<> QuestItem::LoadIcon(CancellationToken token) {
    const int questId = _questLibItem->id;
    const auto bundle = DecorsBundleOf(*_questLibItem);
    if (!bundle) {
        Debug::LogError("Quest id {} has no decor, location or decors bundle", questId);
        co_return;
    }

    // The island shares this factory, so its load is not ours to cancel.
    const auto decors = co_await GameAssetsController::Instance().GetAssetFactoryAsync(bundle);
    // The wait itself takes no token, so the window may have closed meanwhile. This check keeps a
    // late answer from setting the picture on an item that is no longer at work.
    token.ThrowIfCancelled();
    if (decors->Status() != assets::LoadingStatus::Success)
        co_return;
    // The sprite is named after the quest, as "quest_12" for id 12.
    _icon->sprite = decors->Get<Sprite>(fmt::format("quest_{}", questId));
    _icon->SetEnabled(true);
}

} // namespace tallowby::game
