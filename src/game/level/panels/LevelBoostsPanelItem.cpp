/*
 * Runs one button of the booster bar: locked, counted or free. `Load` settles the lock for the
 * round and shows the matching parts, and `BeginWork` then connects an unlocked button to taps and
 * to changes in the player's stock. A tap either asks the owner to start aiming or, with nothing
 * in stock, opens the purchase window, whose closing brings the count up to date. The stock is not
 * reduced here.
 */
#include "game/level/panels/LevelBoostsPanelItem.h"

#include "game/analytics/AnalyticsService.h"
#include "game/analytics/events/MetaEvents.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/buttons/GameButton.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/Player.h"
#include "game/level/windows/PurchaseData.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace tallowby::game {

REGISTER_COMPONENT(LevelBoostsPanelItem);

namespace {

constexpr int DEBUG_COUNT = 99;

} // namespace

void LevelBoostsPanelItem::Load(BoostType boostType, LibPtr<IM3LevelLibItem> level, bool debugMode) {
    _boostType = boostType;
    _level = std::move(level);
    _debugMode = debugMode;
    // Must follow the type and debug mode, which `IsLockState` reads, and precede
    // `SwitchFreeMode`, which reads the result. The value is kept, so it does not change until the
    // next `Load`.
    _isLockState = IsLockState();

    _lock->SetActive(_isLockState);
    _boostImage->GetNode().SetActive(!_isLockState);
    _boostImage->sprite = GameAssetsController::Instance().GetBoostSprite256X256(boostType);
    SwitchFreeMode(false);
    RefreshState();
}

void LevelBoostsPanelItem::BeginWork() {
    // A locked button gets neither a click listener nor a subscription.
    if (_isLockState) {
        _button->Lock();
        return;
    }
    _button->Unlock();
    _button->AddClickListener(this, &LevelBoostsPanelItem::OnButtonClick);
    // In debug mode the shown count is a constant, so there is nothing to follow.
    if (!_debugMode)
        _boostsChanged = Player::Instance().Boosts().onInternalDataChanged.Subscribe([this] { RefreshState(); });
}

void LevelBoostsPanelItem::EndWork() {
    _boostsChanged.Reset();
    _button->RemoveAllListeners();
}

void LevelBoostsPanelItem::SwitchFreeMode(bool enabled) {
    _freeMode = enabled;
    // An unlocked button shows either the counter or the free mark, a locked one neither.
    _counter->SetActive(!_isLockState && !enabled);
    _freeMark->SetActive(!_isLockState && enabled);
}

void LevelBoostsPanelItem::Bind(Fields& fields) {
    fields("button", _button)("lock", _lock)("boostImage", _boostImage);
    fields("counter", _counter)("counterCount", _counterCount)("freeMark", _freeMark);
}

bool LevelBoostsPanelItem::IsLockState() const {
    if (_debugMode)
        return false;
    const auto& enableLevels = ControlLibrary::Client().boostEnableLevel;
    const int order = Player::Instance().GetData().level.currentLevelOrder;
    switch (_boostType) {
    // The configured level itself is open: with 5, order 4 is locked and order 5 is not.
    case BoostType::Shovel: return order < enableLevels.shovel;
    case BoostType::Saber: return order < enableLevels.saber;
    case BoostType::Anchor: return order < enableLevels.anchor;
    // Boosters without an entry of their own stay locked, except in debug mode, which has returned
    // above.
    default: return true;
    }
}

void LevelBoostsPanelItem::RefreshState() {
    _counterCount->SetText(std::to_string(_debugMode ? DEBUG_COUNT : Player::Instance().Boosts().GetCount(_boostType)));
}

void LevelBoostsPanelItem::OnButtonClick() {
    // Debug and free mode allow a use with an empty stock. The owner learns from the argument
    // whether this one is free.
    if (_debugMode || _freeMode || Player::Instance().Boosts().GetCount(_boostType) != 0) {
        useRequested.Invoke(_freeMode);
    } else {
        // The window may close after this item is gone, so the callback holds a `Ref` and tests it
        // first.
        WindowManager::Instance().OpenBoostBuyWindow(_boostType, PaymentPlace::InsideLevel, _level,
                                                     [self = Ref(this)](const PurchaseData& purchase) {
                                                         if (self)
                                                             self->OnBoostBuyWindowClosed(purchase);
                                                     });
    }
    // Raised for both outcomes, after the request or the opening of the window.
    buttonClickEvent.Invoke();
}

void LevelBoostsPanelItem::OnBoostBuyWindowClosed(const PurchaseData& purchase) {
    if (purchase.isBought)
        AnalyticsService::LogEvent(BoostBuyInsideLevelEvent(purchase.updateData));
    // Done after a cancelled purchase too, where it simply writes the current count again.
    RefreshState();
}

} // namespace tallowby::game
