#pragma once

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Component.h"

namespace tallowby::game {

/// The motions of the main screen's top panel.
class MainScreenTopPanelAnimator final : public Component {
public:
    enum class ExchangeType { Coins, Crystals, Lives };

    /// Drops the panel in from above.
    void PlayIn() const;
    /// Beats an icon, with a shine, until the token is cancelled.
    Task<> PlayExchange(ExchangeType type, CancellationToken token);

    void Bind(Fields& fields) override;

private:
    Ref<Node> IconOf(ExchangeType type) const;

    Ref<Node> _coinsIcon;
    Ref<Node> _crystalsIcon;
    Ref<Node> _livesIcon;
    Ref<Node> _content;
};

} // namespace tallowby::game
