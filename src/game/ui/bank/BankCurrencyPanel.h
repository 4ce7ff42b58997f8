#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {
class Text;
}

namespace tallowby::game {

/// The player's crystals beside the bank's list, kept up to date while it is displayed.
class BankCurrencyPanel final : public Component {
public:
    void BeginDisplaying();
    void EndDisplaying() { _onMoneyChanged.Reset(); }

    void Bind(Fields& fields) override;

private:
    void OnDestroy() override { EndDisplaying(); }
    void Refresh();

    Ref<Text> _countText;
    Subscription _onMoneyChanged;
};

} // namespace tallowby::game
