/*
 * Builds the bank's scrolling list and carries it through its owners' calls. Rows for bundles and
 * plain packs are made once and kept in one container; rows for the booster offer live in another
 * and are brought up to date by UpdateOffers. AllItems joins both, and the calls that show, start
 * or stop rows walk that joined list. Work and display end separately: EndWork takes away input,
 * while EndDisplaying also ends what rows were still doing.
 */
#include "game/ui/bank/BankContent.h"

#include "game/app/AppContent.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/BankLibrary.h"
#include "game/data/offers/BoostsSpecialOffer.h"
#include "game/data/offers/SpecialOffersController.h"
#include "game/data/player/Player.h"
#include "game/ui/bank/BankPaymentItem.h"
#include "platform/scene/Fields.h"
#include "platform/ui/ScrollArea.h"

namespace tallowby::game {
namespace {

/// How many bundles, and how many plain packs, the short list shows.
constexpr int SHORT_COUNT = 2;
constexpr float SLIDE_INTERVAL = 0.02f;

// Null before the player is loaded, while the offer is not among the active ones, or if the offer
// found is of another class; UpdateOffers takes each of these as no offer.
const BoostsSpecialOffer* RunningBoostsOffer() {
    if (!Player::Instance().IsLoaded())
        return nullptr;
    const SpecialOffersController& offers = Player::Instance().SpecialOffers();
    if (std::ranges::count(offers.ActiveOfferTypes(), BankType::BoostsOffer) == 0)
        return nullptr;
    return dynamic_cast<const BoostsSpecialOffer*>(offers.GetOffer(BankType::BoostsOffer));
}

assets::IAssetFactory& MainUi() {
    return GameAssetsController::Instance().MainUi();
}

} // namespace

REGISTER_COMPONENT(BankContent);

template <class Item>
Ref<Item> BankContent::AddItem(std::string_view templateName, bool isInShortList, bool isInFullList) {
    const auto item = MainUi().Instantiate<Item>(templateName, _itemsContainer);
    item->isVisibleInShortList = isInShortList;
    item->isVisibleInFullList = isInFullList;
    _items.push_back(item);
    return item;
}

void BankContent::Init() {
    AddItem<BankContentItem>("BankSubTitleItem", false, true);
    AddPacks(BankType::Bundle, "BankBundleItem");
    AddPacks(BankType::SimpleBank, "BankSimpleItem");
    // The handler has to be set before BeginWork, which hands it to the button. Switching to the
    // full list hides this row too, as it is visible in the short one only.
    AddItem<BankMoreOffersItem>("BankMoreOffersItem", true, false)->onClick = [this] { SwitchToMode(BankMode::Full); };
}

void BankContent::UpdateOffers() {
    const BoostsSpecialOffer* offer = RunningBoostsOffer();
    if (!offer)
        return RemoveOfferItems();
    // Adds just the packs that have no row yet, so repeated calls make no duplicates: with rows
    // for A and B and an offer of A, B and C, only C is added.
    for (const auto& pack : offer->CurrentBankItems())
        if (std::ranges::none_of(_offerItems, [&](const auto& item) { return item->Pack() == pack; }))
            AddOfferItem(pack);
}

void BankContent::AttachToOwner(const Ref<Node>& newParent) {
    // The temporary storage node marks the list as free, so an owner must detach it before the
    // next one attaches.
    if (GetNode().Parent() != AppContent::Instance().tempStorage)
        throw std::logic_error("bank content still attached to another owner!");
    GetNode().SetParent(newParent);
    _scrollArea->vertical = false;
}

void BankContent::DetachFromOwner() {
    GetNode().SetParent(AppContent::Instance().tempStorage);
}

void BankContent::SwitchToMode(BankMode mode) {
    const auto items = AllItems();
    for (const auto& item : items)
        item->GetNode().SetActive(item->IsVisibleIn(mode));
    // Position 1 is the top of the list.
    _scrollArea->SetVerticalPosition(1);

    // Only rows visible in this mode add to the delay, so hidden ones leave no gap: three visible
    // rows start after 0.02, 0.04 and 0.06 seconds.
    float delay = 0;
    for (const auto& item : items)
        if (item->IsVisibleIn(mode))
            item->SlideIn(delay += SLIDE_INTERVAL);
}

void BankContent::BeginDisplaying() {
    for (const auto& item : AllItems())
        item->GetNode().SetActive(false);
}

void BankContent::BeginWork() {
    for (const auto& item : AllItems())
        item->BeginWork(_work.Token());
    _scrollArea->vertical = true;
}

void BankContent::EndWork() {
    for (const auto& item : AllItems())
        item->EndWork();
    _scrollArea->vertical = false;
}

void BankContent::EndDisplaying() {
    // Rows took this source's token in BeginWork and may run on past EndWork, so their remaining
    // loops end here and the next BeginWork needs a fresh token.
    _work.Restart();
    for (const auto& item : AllItems())
        item->StopSliding();
}

void BankContent::Bind(Fields& fields) {
    fields("offerItemsContainer", _offerItemsContainer)("itemsContainer", _itemsContainer)("scrollArea", _scrollArea);
}

void BankContent::AddPacks(BankType type, std::string_view templateName) {
    // Counts per type, so the short list gets up to two bundles and up to two plain packs, while
    // the full list gets them all.
    int index = 0;
    for (const auto& pack : BankLibrary::Instance().EnumerateItemsByType(type))
        AddItem<BankPaymentItem>(templateName, index++ < SHORT_COUNT, true)->Init(pack);
}

void BankContent::AddOfferItem(const LibPtr<BankLibItem>& pack) {
    // The heading comes with the first pack, so an offer without packs shows none.
    if (!_subtitleSpecialOfferItem)
        _subtitleSpecialOfferItem =
            MainUi().Instantiate<BankContentItem>("BankSubTitleSpecialOfferItem", _offerItemsContainer);
    _offerItems.push_back(MainUi().Instantiate<BankPaymentItem>("BankBoostsOfferItem", _offerItemsContainer));
    _offerItems.back()->Init(pack);
    _offerItemsContainer->SetActive(true);
}

void BankContent::RemoveOfferItems() {
    _offerItemsContainer->SetActive(false);
    _offerItemsContainer->DestroyChildren();
    _offerItems.clear();
    _subtitleSpecialOfferItem = nullptr;
}

std::vector<Ref<BankContentItem>> BankContent::AllItems() const {
    std::vector<Ref<BankContentItem>> all;
    if (_subtitleSpecialOfferItem)
        all.push_back(_subtitleSpecialOfferItem);
    all.insert(all.end(), _offerItems.begin(), _offerItems.end());
    all.insert(all.end(), _items.begin(), _items.end());
    return all;
}

} // namespace tallowby::game
