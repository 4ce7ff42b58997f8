#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::game {

class CascadeOfferItem;

/// Shows the chain offer from its present step on, and sells that step. It closes when the offer ends.
class CascadeSpecialOfferWindow final : public WindowWith<SpecialOfferParams> {
public:
    /// Throws unless the offer is a running chain with art and at least one step.
    void Load(SpecialOfferParams params) override;
    void Bind(Fields& fields) override;

private:
    bool CloseByHiderClickEnabled() const override { return false; }
    bool HasOwnVisualHider() const override { return true; }

    void PerformBeginWork() override;
    void PerformEndWork() override { _subscriptions.clear(); }
    void PerformOnClosed() override { InvokeOnce(_params.onDone); }

    void SetUpItems();
    Task<> RunTimer(CancellationToken token);

    Ref<Text> _description;
    Ref<Text> _timer;
    std::vector<Ref<CascadeOfferItem>> _items;
    SpecialOfferParams _params{};
    std::vector<Subscription> _subscriptions;
};

} // namespace tallowby::game
