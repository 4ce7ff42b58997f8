/*
 * Sums up a lost round and collects one answer: whether to retry, and with which boosters. Load
 * reads the level number, goal results, debug mode and replay straight from Match3ScreenCore, so
 * that screen must still hold the lost round when the window opens or reopens. Retry with a life
 * left answers yes; going for lives or boosters hands the callback to a fresh window; a close by
 * other means answers no.
 */
#include "game/level/windows/LoseLevelWindow.h"

#include "game/app/buttons/GameButton.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/common/Text.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/player/LivesController.h"
#include "game/data/player/Player.h"
#include "game/level/Match3ScreenCore.h"
#include "game/level/windows/blocks/LevelWindowGoalsBlock.h"
#include "game/level/windows/blocks/LevelWindowStartBoostsBlock.h"
#include "match3/rules/MechApi.h"
#include "match3/rules/goal/GoalMech.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(LoseLevelWindow);

void LoseLevelWindow::Load(LoseLevelParams params) {
    _params = std::move(params);
    Match3ScreenCore& core = Match3ScreenCore::Instance();
    const int order = dynamic_cast<const LevelLibItem&>(*core.TargetLevelLibItem()).order;
    SetTitle(ReplaceAll(LocaleLibrary::Locale().windows.loseLevel.title, "{num}", std::to_string(order)));
    _goalsBlock->LoadResults(core.LevelRound().Api().goalMech->roundGoals);
    _boostsBlock->Load(core.DebugMode(), core.Replay());
}

void LoseLevelWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("retryButton", _retryButton)("goalsBlock", _goalsBlock)("boostsBlock", _boostsBlock);
}

void LoseLevelWindow::PerformBeginWork() {
    Listen(_retryButton, [this] { OnRetryBtnClick(); });
    _boostsBlock->BeginWork([this](BoostType type) { PerformBuyStartBoost(type); });
}

void LoseLevelWindow::PerformEndWork() {
    _boostsBlock->EndWork();
}

void LoseLevelWindow::OnRetryBtnClick() {
    if (Player::Instance().Lives().Count() <= 0) {
        // Build the reopener before closing: CloseWithoutAnswer clears onDone, and a reopener made
        // after that would carry an empty callback.
        WindowManager::Instance().OpenGetMoreLivesWindow(GetMoreLivesParams::TitleType::NoLives, Reopener());
        return CloseWithoutAnswer();
    }
    // PerformOnClosed passes both values on, so they must be set before Close.
    _restartConfirmed = true;
    _startBoosts = _boostsBlock->SelectedBoosts();
    Close();
}

void LoseLevelWindow::PerformBuyStartBoost(BoostType type) {
    WindowManager::Instance().OpenBoostBuyWindow(type, PaymentPlace::StartLevel,
                                                 Match3ScreenCore::Instance().TargetLevelLibItem(),
                                                 [reopen = Reopener()](const PurchaseData&) { reopen(); });
    CloseWithoutAnswer();
}

// Captures a copy of the callback rather than this window, so it still works once the window is
// gone. Boosters chosen here are not carried over.
Action LoseLevelWindow::Reopener() const {
    return [onDone = _params.onDone] { WindowManager::Instance().OpenLoseLevelWindow(onDone); };
}

void LoseLevelWindow::CloseWithoutAnswer() {
    // PerformOnClosed then finds no callback, which leaves the answer to the reopened window.
    _params.onDone = nullptr;
    Close();
}

} // namespace tallowby::game
