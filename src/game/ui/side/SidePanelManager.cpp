/*
 * Makes, orders, refreshes and removes the side panels as offers and the content download change.
 * Each panel is held twice: in a slot that tells whether it exists, and in _sidePanels, which
 * serves the order and the refresh. Add and Remove keep the two in step. BeginDisplaying first
 * applies the present state and then subscribes to changes, and a loop updates the contents once a
 * second until EndDisplaying cancels it.
 */
#include "game/ui/side/SidePanelManager.h"

#include <algorithm>

#include "game/app/assets/GameAssetsController.h"
#include "game/app/assets/PreloadingBundlesHelper.h"
#include "game/data/offers/BaseSpecialOffer.h"
#include "game/data/offers/SpecialOffersController.h"
#include "game/data/player/Player.h"
#include "game/ui/side/SidePanels.h"
#include "platform/async/Wait.h"
#include "platform/core/Log.h"
#include "services/assets/WebAssetBundleLoadingGroup.h"

namespace tallowby::game {
namespace {

constexpr float REFRESH_SECONDS = 1;

} // namespace

// Panels left from an earlier display are no obstacle: a filled slot is not filled twice, and
// offers that have since ended lose theirs.
void SidePanelManager::BeginDisplaying() {
    SpecialOffersController& offers = Player::Instance().SpecialOffers();
    for (const BankType type : offers.ActiveOfferTypes())
        SetOfferPanel(type, true);
    for (const BankType type : offers.InactiveOfferTypes())
        SetOfferPanel(type, false);

    assets::WebAssetBundleLoadingGroup& download = PreloadingBundlesHelper::ContentGroup();
    SetDownloadPanel(download.IsLoading() || download.IsError());

    _subscriptions.push_back(offers.onStateChanged.Subscribe(
        [this](SpecialOffersController::OfferState state) { SetOfferPanel(state.type, state.isActive); }));
    _subscriptions.push_back(
        download.onLoadingStatusChanged.Subscribe([this](bool isLoading) { SetDownloadPanel(isLoading); }));
    ProcessUpdate(_updating.Restart()).Forget();
}

void SidePanelManager::EndDisplaying() {
    _subscriptions.clear();
    _updating.Cancel();
}

Task<> SidePanelManager::ProcessUpdate(CancellationToken token) {
    // The loop has no exit of its own and ends through the token given to the delay. It waits only
    // between passes, so the vector does not change while it is being walked.
    for (;;) {
        for (const auto& panel : _sidePanels)
            panel->UpdateContent();
        co_await DelaySeconds(REFRESH_SECONDS, token);
    }
}

void SidePanelManager::SetOfferPanel(BankType type, bool isShown) {
    Ref<BaseSidePanel>& slot = _specialOfferSidePanels[type];
    if (!isShown)
        return Remove(slot);

    // An offer that wants no panel is passed over silently, while a missing offer goes on to the
    // error below.
    const BaseSpecialOffer* offer = Player::Instance().SpecialOffers().GetOffer(type);
    if (slot || (offer && !offer->NeedShowSidePanel()))
        return;
    if (!offer || !offer->AssetFactory())
        return Log::Error("Invalid creation of special offer side panel");

    const auto panel = offer->AssetFactory()->Instantiate<SpecialOfferSidePanel>("SpecialOfferSidePanel", _container);
    // Load gives the panel its type and first text before Add puts it within reach of the refresh
    // loop. Without it, the panel would look up an offer for BankType::None.
    panel->Load(type);
    slot = panel;
    Add(panel);
}

void SidePanelManager::SetDownloadPanel(bool isShown) {
    if (!isShown) {
        Remove(_downloadSidePanel);
    } else if (!_downloadSidePanel) {
        _downloadSidePanel =
            GameAssetsController::Instance().MainUi().Instantiate<DownloadSidePanel>("DownloadSidePanel", _container);
        _downloadSidePanel->UpdateContent();
        Add(_downloadSidePanel);
    }
}

void SidePanelManager::Add(const Ref<BaseSidePanel>& panel) {
    _sidePanels.push_back(panel);
    // Each panel in turn is moved to the front, so the last one handled ends up first. Offers A
    // and B with priority 1 and the download with 0 are sorted as A, B, download, and stand in the
    // column as download, B, A.
    std::ranges::stable_sort(_sidePanels, std::greater(), [](const auto& each) { return each->Priority(); });
    for (const auto& each : _sidePanels)
        each->GetNode().SetAsFirstSibling();
}

// The argument is the slot itself. It is compared with the list before it is emptied, as a null
// would match no panel. An empty slot changes nothing.
void SidePanelManager::Remove(Ref<BaseSidePanel>& panel) {
    std::erase(_sidePanels, panel);
    if (const auto removed = std::exchange(panel, nullptr))
        removed->GetNode().Destroy();
}

} // namespace tallowby::game
