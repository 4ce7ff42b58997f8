#pragma once

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {
class ParticleSystem;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

/// The counter of the coins won on a meta screen. It starts at 0.
class MetaCurrencyPanel final : public Component {
public:
    /// Counts up from the previous total to this one.
    void AddMoney(int total, float time, CancellationToken token);
    /// Sparkles until the token is cancelled.
    Task<> ShowExchangeParticles(CancellationToken token);

    /// Where flying coins land.
    const Ref<Node>& HudDrop() const { return _hudDrop; }
    const Ref<Node>& TutorialRect() const { return _tutorialRect; }

    void Bind(Fields& fields) override;

private:
    Ref<Text> _moneyText;
    Ref<Node> _hudDrop;
    Ref<ParticleSystem> _moneyShine;
    Ref<Node> _tutorialRect;
    int _pendingCount = 0;
};

} // namespace tallowby::game
