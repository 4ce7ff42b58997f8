/*
 * Builds a chain from the packs that share a bundle and that bundle's market items, and lays both
 * out as one list of steps. Progress is not stored as a position: a step is taken while its item's
 * buyCount is above its fullBuyCount. PerformActivate picks a new chain and PerformInit rebuilds
 * the stored one from its ids. Both lay it out through OrderItems, so the steps follow the same
 * rule after a restart.
 */
#include "game/data/offers/CascadeSpecialOffer.h"

#include <algorithm>

#include "game/data/common/Saturating.h"
#include "game/data/library/BankLibrary.h"
#include "game/data/library/MarketLibrary.h"
#include "game/data/player/DropController.h"
#include "game/data/player/Player.h"
#include "services/logging/Debug.h"

namespace tallowby::game {
namespace {

constexpr int FREE_STEPS_AT_START = 3;
constexpr int FREE_STEPS_AFTER_PAID = 5;

} // namespace

int CascadeSpecialOffer::Step::Id() const {
    return bankItem ? bankItem->id : marketItem->id;
}

const Drop& CascadeSpecialOffer::Step::Drop() const {
    return bankItem ? bankItem->Drop() : marketItem->Drop();
}

int CascadeSpecialOffer::GetOrderOffset() const {
    // Answers 0 for an empty chain too, and when no step is left to take.
    const auto next = std::ranges::find_if_not(_orderedItems, [&](const Step& step) { return IsTaken(step); });
    return next == _orderedItems.end() ? 0 : static_cast<int>(next - _orderedItems.begin());
}

void CascadeSpecialOffer::BuyItem(ItemType kind, int id) {
    // The id alone is not enough, since it may come from either the bank or the market library.
    const auto taken =
        std::ranges::find_if(_orderedItems, [&](const Step& step) { return step.Type() == kind && step.Id() == id; });
    if (taken == _orderedItems.end())
        return;
    if (kind == ItemType::Market)
        Player::Instance().Drop().ApplyDrop(taken->Drop());
    Increment(StateOf(kind, id).buyCount);

    // Raising every fullBuyCount makes the chain start over. A step with counts 2 and 2 is open;
    // buying makes them 3 and 2, so it is taken; the last step of the chain makes them 3 and 3,
    // and it is open again.
    if (std::ranges::all_of(_orderedItems, [&](const Step& step) { return IsTaken(step); }))
        for (const Step& step : _orderedItems)
            Increment(StateOf(step.Type(), step.Id()).fullBuyCount);
    // Raised after the restart above, so that listeners already see the new offset.
    onDataChanged.Invoke();
}

void CascadeSpecialOffer::PerformInit() {
    Chain chain{StoredBankItems()};
    // Ids that the market library no longer has are skipped, which moves later free steps forward.
    for (const int id : Data().marketIds)
        if (auto item = MarketLibrary::Instance().GetItem(id))
            chain.marketItems.push_back(std::move(item));
    OrderItems(chain);
}

LibPtr<BankLibItem> CascadeSpecialOffer::PerformActivate() {
    const Chain chain = FindNextChain();
    if (chain.bankItems.empty())
        return nullptr;

    ShowBankItems(chain.bankItems);
    Stored().marketIds.clear();
    for (const auto& item : chain.marketItems) {
        Stored().marketIds.push_back(item->id);
        Increment(StateOf(ItemType::Market, item->id).showCount);
    }
    OrderItems(chain);
    // An earlier run may have stopped halfway. Setting buyCount back, say from 3 to a fullBuyCount
    // of 2, opens its taken steps again. The loop walks the new steps, so OrderItems has to come
    // first.
    for (const Step& step : _orderedItems) {
        ItemState& state = StateOf(step.Type(), step.Id());
        state.buyCount = state.fullBuyCount;
    }
    return chain.bankItems.front();
}

CascadeSpecialOffer::Chain CascadeSpecialOffer::FindNextChain() const {
    BankItems packs = BankLibrary::Instance().EnumerateItemsByType(Type());
    // The scan below compares a pack only with the current main item, so packs of one bundle must
    // be neighbours. The stable sort keeps the library's order among equals, and with it the
    // choice of main item.
    std::ranges::stable_sort(packs, [](auto& a, auto& b) { return BankLibItem::CompareByBundleId(*a, *b); });
    std::erase_if(packs, [](const auto& pack) { return !Player::Instance().CheckTargeting(pack->targeting); });

    Chain chain;
    // With packs A1, A2, B1, B2, A1 opens a chain and A2 joins it, and B1 ends the search. If A2
    // finds the chain used up, the chain is dropped and B1 opens the next one.
    for (const auto& pack : packs) {
        if (!chain.bankItems.empty()) {
            const BankLibItem& main = *chain.bankItems.front();
            if (pack->bundle == main.bundle) {
                if (IsUsedUp(chain, *pack))
                    chain = {};
                else
                    chain.bankItems.push_back(pack);
                continue;
            }
            if (chain.bankItems.size() > 1)
                break;
            Debug::LogError("Cascade offer: didn't find pair for bankLibItem id: {}", main.id);
        }
        chain = {{pack}, MarketLibrary::Instance().EnumerateItemsByBundle(pack->bundle)};
        if (chain.marketItems.empty()) {
            Debug::LogError("Cascade offer: didn't find marketItem for bankLibItem id: {}", pack->id);
            chain = {};
        }
    }
    return chain;
}

bool CascadeSpecialOffer::IsUsedUp(const Chain& chain, const BankLibItem& pairItem) const {
    const BankLibItem& main = *chain.bankItems.front();
    // One pack that can still be sold keeps the chain alive. Market items are checked against the
    // main item's limits.
    return !CheckLimits(ItemType::Bank, main.id, main) && !CheckLimits(ItemType::Bank, pairItem.id, pairItem) &&
           std::ranges::any_of(chain.marketItems,
                               [&](const auto& item) { return !CheckLimits(ItemType::Market, item->id, main); });
}

// Two packs and ten market items give 3 free, paid, 5 free, paid, 2 free. With only four market
// items it is 3 free, paid, 1 free, paid: when the free ones run out, paid steps follow each
// other.
void CascadeSpecialOffer::OrderItems(const Chain& chain) {
    _orderedItems.clear();
    auto free = chain.marketItems.begin();
    int freeSteps = FREE_STEPS_AT_START;
    for (const auto& paid : chain.bankItems) {
        for (; freeSteps > 0 && free != chain.marketItems.end(); --freeSteps)
            _orderedItems.push_back({.marketItem = *free++});
        _orderedItems.push_back({.bankItem = paid});
        freeSteps = FREE_STEPS_AFTER_PAID;
    }
    while (free != chain.marketItems.end())
        _orderedItems.push_back({.marketItem = *free++});
}

bool CascadeSpecialOffer::IsTaken(const Step& step) const {
    // An item without a stored state has never been taken.
    const ItemState* state = FindState(step.Type(), step.Id());
    return state && state->buyCount > state->fullBuyCount;
}

} // namespace tallowby::game
