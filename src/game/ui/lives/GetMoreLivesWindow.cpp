/*
 * Keeps the lives and countdown up to date and sells a refill. Load stores the price and the
 * callback, then PerformBeginWork starts two things side by side: the button's listener and a
 * polling loop that closes the window once lives are full. The button ends in a purchase, a trip
 * to the bank or a plain close.
 */
#include "game/ui/lives/GetMoreLivesWindow.h"

#include <fmt/format.h>

#include "game/app/buttons/Buttons.h"
#include "game/app/windows/CurrentBankMode.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/library/MarketLibrary.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/MoneyController.h"
#include "game/data/player/Player.h"
#include "game/meta/main/MainScreen.h"
#include "platform/async/Wait.h"
#include "platform/scene/Fields.h"
#include "platform/text/Text.h"

namespace tallowby::game {
namespace {

constexpr float TIMER_PERIOD = 0.2f;

LivesController& Lives() {
    return Player::Instance().Lives();
}

} // namespace

REGISTER_COMPONENT(GetMoreLivesWindow);

void GetMoreLivesWindow::Load(GetMoreLivesParams params) {
    _params = std::move(params);
    const auto refill = MarketLibrary::Instance().GetItem(MarketLibrary::ID_REFILL_LIVES);
    if (!refill)
        throw std::runtime_error("the market has no item for refilling lives");
    // Kept for the click handler, so the sum charged is the one shown on the button.
    _priceForLives = refill->Price().Currency();
    _refillButton->SetPrice(refill->Price());

    const auto& texts = LocaleLibrary::Locale().windows.moreLives;
    SetTitle(_params.titleType == GetMoreLivesParams::TitleType::NoLives ? texts.titleNoLives : texts.titleMoreLives);
    Refresh();
}

void GetMoreLivesWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("livesAmount", _livesAmount)("timerAmount", _timerAmount)("refillButton", _refillButton);
}

void GetMoreLivesWindow::PerformBeginWork() {
    Listen(_refillButton, [this] { OnRefillButtonClick(); });
    RunTimer(WorkToken()).Forget();
}

void GetMoreLivesWindow::Refresh() {
    const int seconds = Lives().TimeToNextLife();
    // 125 seconds read as "2:05". There is no hours part, so an hour reads as "60:00".
    _timerAmount->SetText(fmt::format("{}:{:02}", seconds / 60, seconds % 60));
    _livesAmount->SetText(std::to_string(Lives().Count()));
}

Task<> GetMoreLivesWindow::RunTimer(CancellationToken token) {
    // With lives already full the loop is skipped, and this wait keeps Close from running inside
    // PerformBeginWork.
    co_await NextFrame(token);
    while (!Lives().IsFull()) {
        Refresh();
        co_await DelaySeconds(TIMER_PERIOD, token);
    }
    Close();
}

void GetMoreLivesWindow::OnRefillButtonClick() {
    // Lives can fill up between two polls of the timer, so this check comes before the money is
    // touched. Without it the player could pay for nothing.
    if (Lives().IsFull())
        return Close();
    MoneyController& money = Player::Instance().Money();
    if (!money.HasEnough(_priceForLives.CurrencyId(), _priceForLives.Count()))
        return GoToBank();

    // The charge and the refill have no suspension between them, so the polling loop cannot run
    // with only one of them done.
    money.ChangeData(_priceForLives.CurrencyId(), -_priceForLives.Count());
    Lives().Refill();
    MainScreen::UpdateCurrencyIfCurrent();
    Close();
}

void GetMoreLivesWindow::GoToBank() {
    // The capture copies `_params` together with `onDone`, so the window reopened after the bank
    // carries the callback on.
    WindowManager::Instance().OpenBankWindow(CurrentBankMode(), PaymentPlace::LivesWindow, [params = _params] {
        WindowManager::Instance().OpenGetMoreLivesWindow(params.titleType, params.onDone);
    });
    // Has to follow the capture above. If the callback stayed here, PerformOnClosed would run it
    // now and the reopened window would run it again.
    _params.onDone = nullptr;
    Close();
}

} // namespace tallowby::game
