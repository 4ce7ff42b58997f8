#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"
#include "game/level/windows/PurchaseData.h"

namespace tallowby::platform {
class Image;
}

namespace tallowby::game {

class OfferMoneyBlock;
class TextWithPriceButton;

/// Sells one pack of a booster. Its opener is told once, even if the player goes to the bank in between.
class BoostBuyWindow final : public WindowWith<BoostBuyParams> {
public:
    /// Throws for a booster that the market does not sell.
    void Load(BoostBuyParams params) override;
    void Bind(Fields& fields) override;

private:
    void PerformBeginWork() override;
    void PerformOnClosed() override { InvokeOnce(_params.onDone, _purchaseData); }

    void OnBuyButtonClick();
    void Buy();
    void GoToBank();

    Ref<OfferMoneyBlock> _moneyBlock;
    Ref<Image> _boostImage;
    Ref<Text> _amountText;
    Ref<Text> _message;
    Ref<TextWithPriceButton> _buyButton;
    BoostBuyParams _params{};
    LibPtr<MarketLibItem> _offer;
    PurchaseData _purchaseData;
};

} // namespace tallowby::game
