#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::game {

class BankCurrencyPanel;

/// Borrows the bank's list for as long as it is open. Loading it throws while the market page has the list.
class BankWindow final : public WindowWith<BankParams> {
public:
    void Load(BankParams params) override;
    void Bind(Fields& fields) override;

private:
    bool CloseByHiderClickEnabled() const override { return false; }

    void PerformBeginWork() override;
    void PerformEndWork() override;
    void PerformOnClosed() override;

    Ref<Node> _contentContainer;
    Ref<BankCurrencyPanel> _currencyPanel;
    BankParams _params{};
};

} // namespace tallowby::game
