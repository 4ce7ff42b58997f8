/*
 * Runs the life of one special offer: restoring it, starting it, timing its showing and its pause,
 * loading its art and counting shows and purchases. The lasting state is the entry for this
 * offer's type in the shared `SpecialOfferData`, while the main bank item and the art are kept in
 * the object. `Init` restores the main item from the stored id, and `TryActivate` replaces it for
 * a new showing. Derived classes take part through `PerformInit` and `PerformActivate`.
 */
#include "game/data/offers/BaseSpecialOffer.h"

#include <algorithm>

#include "game/data/common/Entries.h"
#include "game/data/common/Saturating.h"
#include "game/data/hosts/IAssetHost.h"
#include "game/data/hosts/IWindowHost.h"
#include "game/data/library/BankLibrary.h"
#include "services/logging/Debug.h"

namespace tallowby::game {

BaseSpecialOffer::BaseSpecialOffer(BankType type, SpecialOfferData& stored) : _type(type), _stored(stored) {
    // Creates the entry for this type if there is none yet. `_stored` is a reference, so the data
    // must outlive the offer.
    Stored();
}

BaseSpecialOffer::~BaseSpecialOffer() {
    Deactivate();
}

OfferItem& BaseSpecialOffer::Stored() const {
    return FindOrAddEntry(_stored.offers, _type, &OfferItem::type);
}

int BaseSpecialOffer::GetLeftTime(std::int64_t now) const {
    // Stays at 0 once the showing is over: an end of 100 at time 130 gives 0 and not -30.
    return std::max(0, SaturatingDifference(ShowEndTime(), now));
}

// Passes on the art held at this moment, so the art has to be loaded beforehand if the window is
// to have it.
void BaseSpecialOffer::ShowUiWindow(BankType type, std::function<void()> onDone) const {
    IWindowHost::Instance().OpenSpecialOfferWindow(WindowName(), _assetFactory, type, std::move(onDone));
}

void BaseSpecialOffer::Init(std::int64_t now, bool isOnline) {
    OfferItem& data = Stored();
    // Offline, the stored state is taken as it is. Online, an inconsistent entry is replaced as a
    // whole, purchase and show counts included; only the type and the time of the last window
    // survive.
    if (isOnline && !TestDataIsConsistent(now)) {
        data = {.type = _type, .lastWindowShowTimeStamp = data.lastWindowShowTimeStamp};
        onDataChanged.Invoke();
    }
    // Set before `PerformInit`, so that the derived class finds the main item in place.
    _mainBankItem = data.bankId != 0 ? BankLibrary::Instance().GetItem(data.bankId) : nullptr;
    PerformInit();
}

bool BaseSpecialOffer::TestDataIsConsistent(std::int64_t now) const {
    const OfferItem& data = Data();
    const auto isOwnItem = [&](int id) {
        const auto item = BankLibrary::Instance().GetItem(id);
        return item && item->type == _type;
    };
    // A stored start later than `now` means that the clock and the data disagree: a start of 500
    // at time 400 fails. A `beginBuyTime` of 0, meaning no purchase, passes.
    const bool beganInThePast = data.beginShowTime != 0 && data.beginShowTime < now && data.beginBuyTime < now;
    return (data.bankId == 0 || (isOwnItem(data.bankId) && beganInThePast)) &&
           std::ranges::all_of(data.bankIds, isOwnItem);
}

std::int64_t BaseSpecialOffer::ShowEndTime() const {
    // Without a main item the duration counts as 0, so the end equals the start.
    return SaturatingAdd64(Data().beginShowTime, _mainBankItem ? _mainBankItem->duration : 0);
}

std::int64_t BaseSpecialOffer::NextStartTime() const {
    const OfferItem& data = Data();
    // Needs a main item. The pause depends on how the showing ended. Shown at 1000 with a duration
    // of 600 and a `cdTimeout` of 300, an unbought offer returns at 1900. Bought at 1200 with a
    // `cdShop` of 900, it returns at 2100.
    return data.beginBuyTime < data.beginShowTime ? SaturatingAdd64(ShowEndTime(), _mainBankItem->cdTimeout)
                                                  : SaturatingAdd64(data.beginBuyTime, _mainBankItem->cdShop);
}

bool BaseSpecialOffer::NeedToDeactivate(std::int64_t now) const {
    // A purchase time at or after the start means that this showing was bought, which ends it
    // early.
    return !_mainBankItem || Data().beginBuyTime >= Data().beginShowTime || now >= ShowEndTime();
}

bool BaseSpecialOffer::TryActivate(std::int64_t now) {
    // The pause belongs to the previous main item; without one there is nothing to wait for.
    if (_mainBankItem && now < NextStartTime())
        return false;
    auto mainItem = PerformActivate();
    if (!mainItem)
        return false;

    _mainBankItem = std::move(mainItem);
    OfferItem& data = Stored();
    data.bankId = _mainBankItem->id;
    data.beginShowTime = now;
    // Marks the new showing as unbought. An old purchase time would not do for that if it were not
    // earlier than `now`.
    data.beginBuyTime = 0;
    data.windowShown = false;
    onDataChanged.Invoke();
    return true;
}

// Needs a main item. An item without a bundle counts as success, with no art loaded. False means
// that loading gave nothing, and `_assetFactory` is then null.
Task<bool> BaseSpecialOffer::LoadAssetFactoryAsync(CancellationToken token) {
    const auto bundle = _mainBankItem->Bundle();
    if (!bundle)
        co_return true;
    auto art = co_await IAssetHost::Instance().LoadOfferArt(bundle, token);
    // Checked after the wait and before the member is set, so a cancelled load does not replace
    // the current art.
    token.ThrowIfCancelled();
    _assetFactory = std::move(art);
    if (!_assetFactory)
        Debug::LogError("Special offer: can't load the art of bankLibItem id: {}", _mainBankItem->id);
    co_return _assetFactory != nullptr;
}

void BaseSpecialOffer::Deactivate() {
    // Emptying the member first makes a repeated call harmless, such as the one from the
    // destructor after an earlier `Deactivate`. The host may already be gone at that point, hence
    // `TryInstance`.
    const auto art = std::exchange(_assetFactory, nullptr);
    if (auto* assets = IAssetHost::TryInstance(); assets && art)
        assets->ReleaseOfferArt(art);
}

BaseSpecialOffer::BankItems BaseSpecialOffer::StoredBankItems() const {
    BankItems items;
    for (const int id : Data().bankIds)
        if (auto item = BankLibrary::Instance().GetItem(id))
            items.push_back(std::move(item));
    return items;
}

// The ids are replaced, but the show counts add up over calls; an item listed twice is counted
// twice.
void BaseSpecialOffer::ShowBankItems(const BankItems& items) {
    Stored().bankIds.clear();
    for (const auto& item : items) {
        Stored().bankIds.push_back(item->id);
        Increment(StateOf(ItemType::Bank, item->id).showCount);
    }
}

std::vector<ItemState>& BaseSpecialOffer::States(ItemType kind) const {
    // Despite their names, these lists hold show counts too, so an entry does not prove a
    // purchase.
    return kind == ItemType::Bank ? Stored().boughtBankItems : Stored().boughtMarketItems;
}

const ItemState* BaseSpecialOffer::FindState(ItemType kind, int id) const {
    return FindEntry(States(kind), id, &ItemState::itemId);
}

ItemState& BaseSpecialOffer::StateOf(ItemType kind, int id) {
    return FindOrAddEntry(States(kind), id, &ItemState::itemId);
}

bool BaseSpecialOffer::CheckLimits(ItemType kind, int id, const BankLibItem& limits) const {
    // A limit of 0 or less means no limit. With a limit of 2, a count of 1 passes and a count of 2
    // does not. An item without a state has not been counted yet and passes.
    const auto isWithin = [](int count, int limit) { return limit <= 0 || count < limit; };
    const ItemState* state = FindState(kind, id);
    return !state || (isWithin(state->buyCount, limits.limitShop) && isWithin(state->showCount, limits.limitShow));
}

} // namespace tallowby::game
