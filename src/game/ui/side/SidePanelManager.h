#pragma once

#include <map>
#include <vector>

#include "game/data/library/LibraryFwd.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Node.h"

namespace tallowby::game {

class BaseSidePanel;

/// Keeps a side panel for every running offer that wants one, and one for the background download while that runs or
/// has failed. The panels belong to the container.
class SidePanelManager final : public Object {
public:
    explicit SidePanelManager(Ref<Node> container) : _container(std::move(container)) {}

    /// Catches up with the offers and the download, and then follows them.
    void BeginDisplaying();
    /// The panels stay as they are.
    void EndDisplaying();

private:
    Task<> ProcessUpdate(CancellationToken token);
    void SetOfferPanel(BankType type, bool isShown);
    void SetDownloadPanel(bool isShown);
    void Add(const Ref<BaseSidePanel>& panel);
    void Remove(Ref<BaseSidePanel>& panel);

    Ref<Node> _container;
    Ref<BaseSidePanel> _downloadSidePanel;
    std::map<BankType, Ref<BaseSidePanel>> _specialOfferSidePanels;
    /// The highest priority first, and among equals the oldest.
    std::vector<Ref<BaseSidePanel>> _sidePanels;
    std::vector<Subscription> _subscriptions;
    CancellationSource _updating;
};

} // namespace tallowby::game
