/*
 * Slides a row's content in from the left, and wires the button that leads to the full list only
 * between BeginWork and EndWork.
 */
#include "game/ui/bank/BankContentItem.h"

#include "game/app/OffScreen.h"
#include "game/app/buttons/GameButton.h"
#include "platform/scene/Fields.h"
#include "platform/tween/Tweens.h"

namespace tallowby::game {
namespace {

constexpr float SLIDE_TIME = 0.42f;

} // namespace

REGISTER_COMPONENT(BankContentItem);
REGISTER_COMPONENT(BankMoreOffersItem);

void BankContentItem::SlideIn(float delay) {
    // A mode switch can come in mid-slide, and two tweens would pull the same content about. With
    // a delay of 0.04 the slide ends after 0.46 seconds.
    StopSliding();
    _content->SetAnchoredPosition({OffScreenLeftX(*_content), 0});
    _slide = tween::AnchoredX(_content, 0, SLIDE_TIME).SetDelay(delay).SetEase(Ease::OutBack);
}

void BankContentItem::Bind(Fields& fields) {
    fields("content", _content);
}

void BankMoreOffersItem::BeginWork(CancellationToken) {
    _button->AddClickListener(this, onClick);
}

void BankMoreOffersItem::EndWork() {
    _button->RemoveAllListeners();
}

void BankMoreOffersItem::Bind(Fields& fields) {
    BankContentItem::Bind(fields);
    fields("button", _button);
}

} // namespace tallowby::game
