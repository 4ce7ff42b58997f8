/*
 * Turns the model's question about a lost round into windows and sends the answer back.
 * OnProlongDecisionRequested opens the notice, the notice's callback calls ShowOffer, and
 * ShowOffer either opens the offer window or declines by itself. Answers leave through Answer as
 * input actions. The windows' callbacks share one cancellation source, restarted for each question
 * and cancelled when it is closed, so a late callback does nothing.
 */
#include "game/level/views/round/FailProlongMechView.h"

#include "game/app/audio/GameAudioController.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/BoostLibrary.h"
#include "game/data/library/MarketLibrary.h"
#include "game/level/panels/StatusPanels.h"
#include "game/level/windows/GetMoreMovesWindow.h"
#include "game/level/windows/NoMovesLeftWindow.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/input/InputActions.h"
#include "match3/rules/input/InputMech.h"
#include "platform/core/Guarded.h"
#include "platform/core/Log.h"

namespace tallowby::game {
namespace {

/// Turns for each unit of an offer's extra-turns booster.
constexpr int EXTRA_TURNS_COUNT = 5;

struct Offer {
    int turns = 0;
    std::vector<BoostItem> boosts;
    std::vector<match3::BoostTileType> boostTileTypes;
};

/// Leaves out the boosters that cannot go onto the board, so that nobody pays for them.
Offer ReadOffer(const MarketLibItem& item) {
    Offer offer;
    for (const BoostItem& boost : item.Drop().Boosts()) {
        const BoostType type = boost.BoostId();
        if (type == BoostType::ExtraTurns) {
            // Two units make 10 turns. The turns stay 0 when the item has no such booster, which
            // ShowOffer takes as no offer.
            offer.turns = boost.Count() * EXTRA_TURNS_COUNT;
        } else if (std::ranges::count(BoostLibrary::START_BOOSTS_IDS, type) > 0) {
            offer.boosts.push_back(boost);
            offer.boostTileTypes.push_back(
                static_cast<match3::BoostTileType>(BoostLibrary::GetM3BoostTileTypeByLibBoostType(type)));
        } else {
            Log::Error("Market item {} offers {}, which cannot be put on the board", item.id, ToString(type));
        }
    }
    return offer;
}

} // namespace

REGISTER_MECH_VIEW(FailProlongMechView, match3::MechId::FAIL_PROLONG);

void FailProlongMechView::PerformClear() {
    // OnProlongDecisionDone is called here for its cleanup, so a window still open does not
    // outlive the view.
    _mech->listener = nullptr;
    OnProlongDecisionDone();
}

void FailProlongMechView::OnProlongDecisionRequested() {
    WindowManager::Instance().CloseOpenedWindows();
    GameAudioController::Instance().StopMusic();
    // Raised before ShowOffer reads it, so the first question asks the market for step 1.
    ++_stepNum;
    if (const auto& pirate = LevelPiratePanel::CurrentInstance())
        pirate->PlayPirateEmotion(PirateEmotion::Sad);
    WindowManager::Instance().OpenNoMovesLeftWindow([this, token = _cancellation.Restart()] {
        if (!token.IsCancelled())
            ShowOffer();
    });
}

void FailProlongMechView::OnProlongDecisionDone() {
    // Must precede the closing: a callback set off by Close then finds its token cancelled and
    // sends no answer.
    _cancellation.Cancel();
    if (const auto offer = GetMoreMovesWindow::ActiveInstance())
        offer->Close();
    if (const auto notice = NoMovesLeftWindow::ActiveInstance())
        notice->Close();
}

void FailProlongMechView::ShowOffer() {
    const auto item = MarketLibrary::Instance().GetExtraTurnsItem(_stepNum);
    const Offer offer = item ? ReadOffer(*item) : Offer();
    // An absent item gives a default Offer with 0 turns and ends here too, with a refusal instead
    // of a window.
    if (offer.turns <= 0) {
        Log::Error("The market offers no extra turns at step {}", _stepNum);
        return Answer(match3::AnswerProlongAction(false));
    }
    WindowManager::Instance().OpenGetMoreMovesWindow(
        offer.turns, offer.boosts, item->Price(), [this, offer, token = _cancellation.Token()](bool confirmed) {
            if (!token.IsCancelled())
                Answer(match3::AnswerProlongAction(confirmed, offer.turns, offer.boostTileTypes));
        });
}

void FailProlongMechView::Answer(match3::AnswerProlongAction answer) {
    // The music was stopped when the question came up; a refusal leaves it off.
    if (answer.confirmed)
        GameAudioController::Instance().PlayBgmStandardLevelMusic();
    _mech->api->inputMech->TryTriggerAction(std::move(answer));
}

} // namespace tallowby::game
