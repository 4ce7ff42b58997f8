/*
 * Creates the shared list in temporary storage, fills its permanent rows at once, and keeps the
 * place and level that purchase rows read when a buy button is clicked.
 */
#include "game/ui/bank/BankContentController.h"

#include "game/app/AppContent.h"
#include "game/app/assets/GameAssetsController.h"

namespace tallowby::game {

BankContentController::BankContentController()
    : _content(GameAssetsController::Instance().MainUi().Instantiate<BankContent>("BankContent",
                                                                                  AppContent::Instance().tempStorage)) {
    _content->Init();
}

void BankContentController::AttachToOwner(const Ref<Node>& newParent, LibPtr<IM3LevelLibItem> relatedLevel) {
    // Goes first because it throws while the list is taken, which leaves the current owner's
    // related level untouched.
    _content->AttachToOwner(newParent);
    _content->UpdateOffers();
    _relatedLevel = std::move(relatedLevel);
}

void BankContentController::DetachFromOwner() {
    _content->DetachFromOwner();
    _relatedLevel = nullptr;
}

void BankContentController::BeginWork(PaymentPlace place) {
    _paymentPlace = place;
    _content->BeginWork();
}

} // namespace tallowby::game
