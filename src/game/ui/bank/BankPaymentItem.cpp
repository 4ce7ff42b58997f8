/*
 * Fills the rows that sell packs, animates their gems and starts purchases. Init sets what depends
 * on the pack; BeginWork then enables the button and starts the gem loop. The loop outlives
 * EndWork and stops when the token given to BeginWork is cancelled, when BeginWork runs again or
 * when the row is destroyed.
 */
#include "game/ui/bank/BankPaymentItem.h"

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/LevelEvents.h"
#include "game/app/buttons/Buttons.h"
#include "game/data/library/BankLibrary.h"
#include "game/data/library/LevelLibItems.h"
#include "game/ui/bank/BankContentController.h"
#include "game/ui/bank/PackPurchase.h"
#include "game/ui/drop/RewardIcon.h"
#include "platform/animation/Animator.h"
#include "platform/async/Wait.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Template.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace tallowby::game {
namespace {

constexpr float GEMS_PERIOD = 5.5f;
constexpr float HIDDEN_GEMS_PERIOD = 0.5f;

// Covers only the places tied to a level, so a purchase with a related level has to come from one
// of these three.
LevelEvent::PlaceType ConvertPlaceToLevelType(PaymentPlace place) {
    switch (place) {
    case PaymentPlace::StartLevel: return LevelEvent::PlaceType::StartLevel;
    case PaymentPlace::InsideLevel: return LevelEvent::PlaceType::InsideLevel;
    case PaymentPlace::FailLevel: return LevelEvent::PlaceType::FailLevel;
    default: throw std::logic_error("invalid paymentPlace!");
    }
}

/// Holds on to nothing of the row or the list, since the store may answer after both have moved on.
Task<> Purchase(LibPtr<BankLibItem> pack, PaymentPlace place, LibPtr<IM3LevelLibItem> relatedLevel) {
    // A failed or refused purchase ends here, with no level event and no reward window.
    if (!co_await BuyPack(pack, place))
        co_return;
    if (relatedLevel)
        AnalyticsService::LogEvent(BankBuyEvent(*relatedLevel, pack->id, ConvertPlaceToLevelType(place)));
    PresentPurchase(pack->Drop());
}

} // namespace

REGISTER_COMPONENT(BankPaymentItem);
REGISTER_COMPONENT(BankBundleItem);

void BankPaymentItem::Picture::Bind(Fields& fields) {
    fields("fromCrystals", fromCrystals).Required("sprite", sprite);
}

void BankPaymentItem::Init(LibPtr<BankLibItem> pack) {
    _pack = std::move(pack);
    _buyButton->SetText(PriceText(*_pack));
    const int crystals = _pack->Drop().GetMoneyDropByCurrencyType(CurrencyType::Crystal);
    _moneyDropText->SetText(std::to_string(crystals));
    // Pictures go from the smallest threshold up and the last match wins: with thresholds 0, 100
    // and 500, a pack of 250 crystals gets the second. Below the first threshold the image stays
    // as it was.
    for (const Picture& picture : _pictures)
        if (crystals >= picture.fromCrystals)
            _gemsImage->sprite = picture.sprite;
}

void BankPaymentItem::BeginWork(CancellationToken token) {
    _buyButton->AddClickListener(this, [this] { OnBuyButtonClick(); });
    // Work may begin several times during one display, and EndWork leaves the loop running;
    // without this, two loops would drive one animator.
    _gemsLoop.Cancel();
    _gemsLoop = CancellationSource::Linked({std::move(token)});
    AnimateGems(_gemsLoop.Token()).Forget();
}

void BankPaymentItem::EndWork() {
    _buyButton->RemoveAllListeners();
}

void BankPaymentItem::Bind(Fields& fields) {
    BankContentItem::Bind(fields);
    fields("buyButton", _buyButton)("moneyDropText", _moneyDropText)("gemsImage", _gemsImage)("pictures", _pictures);
    fields("gemsAnimator", _gemsAnimator).Required("gemsState", _gemsState);
}

Task<> BankPaymentItem::AnimateGems(CancellationToken token) {
    SetAnimatedChildrenState(false);
    // The random wait gives each row its own phase; until it is over the animated children stay
    // hidden.
    co_await DelaySeconds(Random::Shared().Value(), token);
    SetAnimatedChildrenState(true);
    while (true) {
        const bool isShown = GetNode().IsActive();
        if (isShown)
            _gemsAnimator->Play(_gemsState);
        // A hidden row plays nothing but checks again every half second, so it starts to glitter
        // soon after a mode switch shows it.
        co_await DelaySeconds(isShown ? GEMS_PERIOD : HIDDEN_GEMS_PERIOD, token);
    }
}

void BankPaymentItem::SetAnimatedChildrenState(bool active) {
    for (const auto& child : _gemsAnimator->GetNode().Children())
        child->SetActive(active);
}

void BankPaymentItem::OnBuyButtonClick() const {
    // Place and level are read at the click, as the shared controller may serve another owner by
    // the time the store answers.
    const BankContentController& bank = BankContentController::Instance();
    Purchase(_pack, bank.Place(), bank.RelatedLevel()).Forget();
}

void BankBundleItem::Init(LibPtr<BankLibItem> pack) {
    BankPaymentItem::Init(pack);
    _title->SetText(pack->title);

    const std::vector<BoostItem>& boosts = pack->Drop().Boosts();
    // Up to two boosters share the first line. From three on, the first line takes half, rounded
    // down: three split into 1 and 2, five into 2 and 3.
    const size_t firstLineCount = boosts.size() < 3 ? boosts.size() : boosts.size() / 2;
    for (size_t i = 0; i < boosts.size(); ++i)
        _dropItemTemplate->Instantiate<RewardIcon>(_boostDropContainers[i < firstLineCount ? 0 : 1])->Load(boosts[i]);
    // Hides a line that got no booster, such as the second one when there are two or fewer.
    for (const Ref<Node>& line : _boostDropContainers)
        line->SetActive(line->ChildCount() > 0);
}

void BankBundleItem::Bind(Fields& fields) {
    BankPaymentItem::Bind(fields);
    fields("title", _title).Required("boostDropContainers", _boostDropContainers);
    fields.Required("dropItemTemplate", _dropItemTemplate);
}

} // namespace tallowby::game
