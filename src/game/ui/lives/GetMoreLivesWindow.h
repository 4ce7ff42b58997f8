#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::game {

class TextWithPriceButton;

/// Shows the lives and the time to the next one, and sells a refill. It closes once lives are full. `onDone` runs
/// once, even if the player goes to the bank in between.
class GetMoreLivesWindow final : public WindowWith<GetMoreLivesParams> {
public:
    /// Throws when the market sells no refill.
    void Load(GetMoreLivesParams params) override;
    void Bind(Fields& fields) override;

private:
    void PerformBeginWork() override;
    void PerformOnClosed() override { InvokeOnce(_params.onDone); }

    void Refresh();
    Task<> RunTimer(CancellationToken token);
    void OnRefillButtonClick();
    void GoToBank();

    Ref<Text> _livesAmount;
    Ref<Text> _timerAmount;
    Ref<TextWithPriceButton> _refillButton;
    GetMoreLivesParams _params{};
    CurrencyItem _priceForLives;
};

} // namespace tallowby::game
