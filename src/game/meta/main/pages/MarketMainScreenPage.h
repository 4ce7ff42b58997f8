#pragma once

#include "game/meta/main/MainScreenPage.h"
#include "game/meta/main/pages/PageUi.h"

namespace tallowby::game {

class BankCurrencyPanel;

class MarketMainScreenPageUi final : public TiledPageUi {
public:
    void Bind(Fields& fields) override;

    Ref<Node> contentContainer;
    Ref<BankCurrencyPanel> currencyPanel;
};

/// Holds the bank's list for as long as it is displayed.
class MarketMainScreenPage final : public MainScreenPage {
public:
    MarketMainScreenPage() : MainScreenPage("MarketMainScreenPage") {}

private:
    void PerformBeginDisplaying() override;
    void PerformBeginWork() override;
    void PerformEndWork() override;
    void PerformEndDisplaying() override;

    /// The rows slide in once for each display, however often work begins.
    bool _hasShownRows = false;
};

} // namespace tallowby::game
