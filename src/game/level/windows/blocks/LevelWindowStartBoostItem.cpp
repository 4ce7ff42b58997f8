/*
 * Runs one booster slot as a state machine. Load picks the first state from the replay, debug
 * mode, lock level and stock. After BeginWork, taps go through OnButtonClick and stock events
 * through OnPlayerBoostsChanged, and a change of state ends in SwitchState, which redraws the
 * whole slot. BeginWork relies on the mode flags set by Load, so Load must come first, and EndWork
 * must follow to drop the subscriptions.
 */
#include "game/level/windows/blocks/LevelWindowStartBoostItem.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/app/buttons/GameButton.h"
#include "game/data/library/BoostLibrary.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/player/BoostsController.h"
#include "game/data/player/Player.h"
#include "match3/rules/Replay.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "services/utils/TimeUtil.h"

namespace tallowby::game {

using enum LevelWindowStartBoostItem::StateType;

REGISTER_COMPONENT(LevelWindowStartBoostItem);

void LevelWindowStartBoostItem::Load(BoostType boostType, bool debugMode, const ReplayPtr& replay) {
    _boostType = boostType;
    _debugMode = debugMode;
    _replayMode = replay != nullptr;
    _boostImage->sprite = GameAssetsController::Instance().GetBoostSprite256X256(boostType);
    SwitchState(FirstState(replay));
}

void LevelWindowStartBoostItem::BeginWork(BuyAction buyAction) {
    _buyAction = std::move(buyAction);
    // Without a listener, taps cannot alter the choice taken from the replay.
    if (!_replayMode)
        _button->AddClickListener(this, &LevelWindowStartBoostItem::OnButtonClick);
    // In debug mode the stock is ignored; a stock event would otherwise turn a chosen booster into
    // NeedBuy when the player owns none.
    if (!_debugMode) {
        BoostsController& boosts = Player::Instance().Boosts();
        boosts.onTick.Subscribe(this, &LevelWindowStartBoostItem::OnPlayerBoostsChanged);
        boosts.onInternalDataChanged.Subscribe(this, &LevelWindowStartBoostItem::OnPlayerBoostsChanged);
    }
}

void LevelWindowStartBoostItem::EndWork() {
    BoostsController& boosts = Player::Instance().Boosts();
    boosts.onTick.Unsubscribe(this);
    boosts.onInternalDataChanged.Unsubscribe(this);
    _button->RemoveAllListeners();
}

void LevelWindowStartBoostItem::Bind(Fields& fields) {
    fields("button", _button)("bg", _bg)("selectedGlow", _selectedGlow)("boostImage", _boostImage)("lock", _lock);
    fields("timerBlock", _timerBlock)("timer", _timer);
    fields("counterBg", _counterBg)("counterIcon", _counterIcon)("counterCount", _counterCount);
    fields.Required("notSelectedBgSprite", _notSelectedBgSprite)
        .Required("selectedBgSprite", _selectedBgSprite)
        .Required("numCounterBgSprite", _numCounterBgSprite)
        .Required("iconCounterBgSprite", _iconCounterBgSprite)
        .Required("counterPlusIconSprite", _counterPlusIconSprite)
        .Required("counterCheckIconSprite", _counterCheckIconSprite)
        .Required("counterInfinityIconSprite", _counterInfinityIconSprite);
}

// The limit itself is open: with a line limit of 5, order 4 is locked and order 5 is not. Types
// other than these three count as locked.
bool LevelWindowStartBoostItem::IsLock() const {
    const int order = Player::Instance().GetData().level.currentLevelOrder;
    const auto& enableLevel = ControlLibrary::Client().boostEnableLevel;
    switch (_boostType) {
    case BoostType::Line: return order < enableLevel.line;
    case BoostType::Bomb: return order < enableLevel.bomb;
    case BoostType::ColorBomb: return order < enableLevel.colorBomb;
    default: return true;
    }
}

// The order of the checks sets the priority: a replay outranks debug mode, and both skip the lock
// and the stock.
LevelWindowStartBoostItem::StateType LevelWindowStartBoostItem::FirstState(const ReplayPtr& replay) const {
    if (replay) {
        // The replay stores match-3 booster types, so the library type is converted before the
        // search.
        const auto type =
            static_cast<match3::StartBoostType>(BoostLibrary::GetM3StartBoostTypeByLibBoostType(_boostType));
        return std::ranges::count(replay->startBoosts, type) > 0 ? Selected : NotSelected;
    }
    if (_debugMode)
        return NotSelected;
    if (IsLock())
        return Locked;
    const BoostsController& boosts = Player::Instance().Boosts();
    // An unlimited booster starts out chosen, and a tap cannot undo that.
    if (boosts.IsBoostUnlimited(_boostType))
        return SelectedInfinity;
    return boosts.GetCount(_boostType) != 0 ? NotSelected : NeedBuy;
}

// Keeps the player's choice where the stock allows it. When unlimited time runs out on a
// SelectedInfinity slot, a count of 2 gives Selected and a count of 0 gives NeedBuy.
LevelWindowStartBoostItem::StateType LevelWindowStartBoostItem::StateForStock() const {
    const BoostsController& boosts = Player::Instance().Boosts();
    if (boosts.IsBoostUnlimited(_boostType))
        return _state == SelectedInfinity ? SelectedInfinity : Infinity;
    if (boosts.GetCount(_boostType) != 0)
        return IsSelected() ? Selected : NotSelected;
    return NeedBuy;
}

void LevelWindowStartBoostItem::SwitchState(StateType state) {
    // Must be set before the drawing below, because IsSelected reads it.
    _state = state;
    const bool isLocked = state == Locked;

    _bg->sprite = IsSelected() ? _selectedBgSprite : _notSelectedBgSprite;
    _selectedGlow->SetActive(IsSelected());
    _boostImage->GetNode().SetActive(!isLocked);
    _lock->SetActive(isLocked);
    if (isLocked)
        _button->Lock();
    else
        _button->Unlock();

    _timerBlock->SetActive(state == Infinity || state == SelectedInfinity);
    // onTick leads back here, which keeps the remaining time current even when the state stays the
    // same.
    const int secondsLeft = Player::Instance().Boosts().GetUnlimitedTimeLeft(_boostType);
    _timer->SetText(utils::TimeUtil::SecondsToTime(secondsLeft, false, false, true, true));

    _counterBg->GetNode().SetActive(!isLocked);
    // The counter shows the number for NotSelected, an infinity sign for Infinity, a check for
    // both selected states and a plus for NeedBuy.
    _counterBg->sprite = state == NotSelected || state == Infinity ? _numCounterBgSprite : _iconCounterBgSprite;
    _counterCount->GetNode().SetActive(state == NotSelected);
    _counterCount->SetText(CountText());
    _counterIcon->GetNode().SetActive(state != NotSelected);
    if (IsSelected())
        _counterIcon->sprite = _counterCheckIconSprite;
    else
        _counterIcon->sprite = state == Infinity ? _counterInfinityIconSprite : _counterPlusIconSprite;
}

// A replay shows a dash and debug mode a fixed 99, so neither shows the player's own count.
std::string LevelWindowStartBoostItem::CountText() const {
    if (_replayMode)
        return "-";
    return _debugMode ? "99" : std::to_string(Player::Instance().Boosts().GetCount(_boostType));
}

void LevelWindowStartBoostItem::OnPlayerBoostsChanged() {
    // A locked slot ignores stock changes, so the lock lasts until the next Load, even if boosters
    // arrive.
    if (_state != Locked)
        SwitchState(StateForStock());
}

void LevelWindowStartBoostItem::OnButtonClick() {
    switch (_state) {
    // BeginWork stores the action before it adds the click listener, so the action is in place by
    // the time a tap arrives.
    case NeedBuy: return _buyAction(_boostType);
    case NotSelected: return SwitchState(Selected);
    case Selected: return SwitchState(NotSelected);
    case Infinity: return SwitchState(SelectedInfinity);
    case SelectedInfinity:
    case Locked: return;
    }
}

} // namespace tallowby::game
