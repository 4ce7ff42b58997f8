/*
 * Drives the start windows for ordinary and hard levels over one shared base. The derived Load
 * sets the title and looks, then the base Load keeps the parameters and fills boosters and goals.
 * From there a tap on play starts the match-3 screen or asks for lives, and a tap on a missing
 * booster opens a purchase. In each case this window closes; for lives and purchases a copy of the
 * parameters goes along to open it anew.
 */
#include "game/level/windows/start/StartLevelWindows.h"

#include <fmt/format.h>

#include "game/app/TutorialLink.h"
#include "game/app/assets/GameAssetsController.h"
#include "game/app/buttons/GameButton.h"
#include "game/app/screens/ScreenManager.h"
#include "game/app/windows/WindowManager.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/level/windows/blocks/LevelWindowBlocks.h"
#include "game/level/windows/blocks/LevelWindowGoalsBlock.h"
#include "game/level/windows/blocks/LevelWindowStartBoostsBlock.h"
#include "game/level/windows/start/StartLevelSteps.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"

namespace tallowby::game {
namespace {

// The names are endings, completed at the point of use: "red" as bgHeaderName becomes
// "bg_window_red" and "window_header_red", and "purple" as flagName becomes "flag_purple". The
// title is a finished text.
struct HardnessData {
    std::string bgHeaderName;
    std::string skullName;
    std::string flagName;
    std::string title;
};

HardnessData GetHardnessData(ENonPvpLevelHardness hardness) {
    const auto& texts = LocaleLibrary::Locale().windows.startLevel;
    if (hardness == ENonPvpLevelHardness::Hard)
        return {"red", "red", "purple", texts.hard};
    if (hardness == ENonPvpLevelHardness::SuperHard)
        return {"dark_blue", "yellow", "red", texts.superHard};
    // Other hardness values have no look here, so loading the hard window for such a level throws
    // before anything is shown on it.
    throw std::out_of_range(fmt::format("Hardness {} is invalid for StartHardLevelWindow", static_cast<int>(hardness)));
}

} // namespace

REGISTER_COMPONENT(StartLevelWindow);
REGISTER_COMPONENT(StartHardLevelWindow);

void StartNonPvpLevelWindow::Load(StartNonPvpLevelParams params) {
    // Stored first: the lines below, and later the taps, read from _params.
    _params = std::move(params);
    _boostsBlock->Load(_params.debugMode, _params.replay);
    // Not awaited, so Load returns without the goals and they appear once the level is read; the
    // token lets the wait be cancelled.
    _goalsBlock->Load(_params.targetLevel, WorkToken()).Forget();
}

void StartNonPvpLevelWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("playButton", _playButton)("goalsBlock", _goalsBlock)("boostsBlock", _boostsBlock);
}

void StartNonPvpLevelWindow::PerformBeginWork() {
    Listen(_playButton, [this] { OnPlayButtonClick(); });
    _boostsBlock->BeginWork([this](BoostType type) {
        start_level::PerformBuyStartBoost(type, _params.targetLevel, Reopener());
        Close();
    });
}

void StartNonPvpLevelWindow::PerformEndWork() {
    _boostsBlock->EndWork();
}

void StartNonPvpLevelWindow::OnPlayButtonClick() {
    if (start_level::HasLife(_params.debugMode)) {
        const std::vector<BoostType> selected = _boostsBlock->SelectedBoosts();
        start_level::LogBoostUse(selected, std::string(ComponentName(*this)));
        start_level::EndMainMusic();
        ScreenManager::Instance().SwitchToMatch3Screen(_params.targetLevel, selected, _params.debugMode,
                                                       _params.replay);
    } else {
        // The level does not start by itself after the lives window; the player comes back here
        // and has to tap play again.
        start_level::AskForLives(Reopener());
    }
    Close();
}

// Copies the parameters rather than capturing this window, which closes right after handing the
// action out. Chosen boosters are not among them, so the new window starts from the slots' first
// states again.
Action StartNonPvpLevelWindow::Reopener() const {
    return [params = _params] {
        WindowManager::Instance().OpenStartNonPvpLevelWindow(params.targetLevel, params.debugMode, params.replay);
    };
}

void StartLevelWindow::Load(StartNonPvpLevelParams params) {
    // Must come before the base Load, because params is moved away there.
    SetTitle(start_level::StandardTitle(*params.targetLevel));
    StartNonPvpLevelWindow::Load(std::move(params));
}

void StartLevelWindow::Bind(Fields& fields) {
    StartNonPvpLevelWindow::Bind(fields);
    fields("boostsBlockTutorialRect", boostsBlockTutorialRect);
}

void StartLevelWindow::PerformBeginWork() {
    // Set before the trigger fires, so that the current instance is already in place by then.
    _currentInstance = this;
    StartNonPvpLevelWindow::PerformBeginWork();
    TutorialLink::ActivateTrigger(TutorialTrigger::M3StartLevelWindowOpened);
}

void StartLevelWindow::PerformEndWork() {
    StartNonPvpLevelWindow::PerformEndWork();
    _currentInstance = nullptr;
}

void StartHardLevelWindow::Load(StartNonPvpLevelParams params) {
    // Refers to the level held by params, so it is used only before the move at the end.
    const LevelLibItem& level = *params.targetLevel;
    const HardnessData data = GetHardnessData(level.NonPvpHardness());
    SetTitle(data.title);
    // topImage is left out and so stays empty, which makes Setup hide the top picture.
    _header->Setup({.background = data.bgHeaderName,
                    .header = data.bgHeaderName,
                    .innerTitle = start_level::StandardTitle(level)});
    // A multiplier of 2 shows as "x2" on the flag.
    _flag->Load(data.flagName, level.HardnessCurrencyMultiplier());
    for (const Ref<Image>& skull : _skulls)
        skull->sprite = GameAssetsController::Instance().MainUi().Get<Sprite>("skull_" + data.skullName);
    StartNonPvpLevelWindow::Load(std::move(params));
}

void StartHardLevelWindow::Bind(Fields& fields) {
    StartNonPvpLevelWindow::Bind(fields);
    fields("header", _header)("flag", _flag)("skulls", _skulls);
}

} // namespace tallowby::game
