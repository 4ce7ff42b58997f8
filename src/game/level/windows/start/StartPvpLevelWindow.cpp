/*
 * Prepares a level against an opponent: the player picks boosters, then plays, or is sent off to
 * get lives or buy a booster. Such a detour closes this window and hands over an action that opens
 * a new one with the same parameters. The cancel callback travels inside that action, so it has to
 * be copied before CloseWithoutCancel clears it here.
 */
#include "game/level/windows/start/StartPvpLevelWindow.h"

#include "game/app/buttons/Buttons.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/LevelLibItems.h"
#include "game/level/windows/blocks/LevelWindowBlocks.h"
#include "game/level/windows/blocks/LevelWindowStartBoostsBlock.h"
#include "game/level/windows/start/StartLevelSteps.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(StartPvpLevelWindow);

void StartPvpLevelWindow::Load(StartPvpLevelParams params) {
    _params = std::move(params);
    const LevelLibItem& level = *_params.targetLevel;
    _header->Setup({"default", "violet", "pvp", start_level::StandardTitle(level)});
    _opponentBlock->Load(_params.opponent, _params.opponentLevel);
    _boostsBlock->Load(_params.debugMode, _params.replay);
    _flag->Load("purple", level.HardnessCurrencyMultiplier());
    _playButton->SetText(start_level::PlayText(_params.restartMode));
}

void StartPvpLevelWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("header", _header)("playButton", _playButton)("flag", _flag);
    fields("opponentBlock", _opponentBlock)("boostsBlock", _boostsBlock);
}

void StartPvpLevelWindow::PerformBeginWork() {
    Listen(_playButton, [this] { OnPlayButtonClick(); });
    // Runs when the boosts block asks for a booster to be bought. Reopener comes before the close,
    // because its copy must still hold `onCancel`.
    _boostsBlock->BeginWork([this](BoostType type) {
        start_level::PerformBuyStartBoost(type, _params.targetLevel, Reopener());
        CloseWithoutCancel();
    });
}

void StartPvpLevelWindow::PerformEndWork() {
    _boostsBlock->EndWork();
}

void StartPvpLevelWindow::OnPlayButtonClick() {
    if (start_level::HasLife(_params.debugMode)) {
        const std::vector<BoostType> selected = _boostsBlock->SelectedBoosts();
        start_level::LogBoostUse(selected, "StartPvpLevelWindow");
        // Cleared before the screen switch, so that a close from here on does not count as a
        // cancel.
        _params.onCancel = nullptr;
        start_level::EndMainMusic();
        ScreenManager::Instance().SwitchToMatch3PvpScreen(_params.targetLevel, _params.opponent, selected,
                                                          _params.debugMode, _params.replay);
    } else {
        // The reopener has copied `onCancel` by the time the shared close below clears it.
        start_level::AskForLives(Reopener());
    }
    CloseWithoutCancel();
}

Action StartPvpLevelWindow::Reopener() const {
    // Captures the parameters by value: the action may run after this window has closed and its
    // own `onCancel` has been cleared.
    return [params = _params] {
        WindowManager::Instance().OpenStartPvpLevelWindow(params.targetLevel, params.debugMode, params.replay,
                                                          params.opponent, params.restartMode, params.onCancel);
    };
}

// PerformOnClosed invokes whatever `onCancel` holds, so it has to be emptied before Close.
void StartPvpLevelWindow::CloseWithoutCancel() {
    _params.onCancel = nullptr;
    Close();
}

} // namespace tallowby::game
