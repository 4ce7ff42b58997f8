/*
 * Offers a time level to play or to skip, with its reward and a preview picture that arrives later
 * than the rest. The exits differ in what they leave for PerformOnClosed: playing clears
 * `onCancel` first, skipping sets `_isSkip` and keeps the callback, and a plain close just runs
 * the callback.
 */
#include "game/level/windows/start/StartTimeLevelWindow.h"

#include "game/app/buttons/Buttons.h"
#include "game/app/screens/ScreenManager.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/Player.h"
#include "game/level/TimeLevelArt.h"
#include "game/level/provider/LevelProvider.h"
#include "game/level/windows/blocks/LevelWindowBlocks.h"
#include "game/level/windows/start/StartLevelSteps.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"

namespace tallowby::game {

REGISTER_COMPONENT(StartTimeLevelWindow);

void StartTimeLevelWindow::Load(StartTimeLevelParams params) {
    _params = std::move(params);
    _header->Setup({"violet", "violet", "time", LocaleLibrary::Locale().windows.startLevel.timeInnerTitle});
    _playButton->SetText(start_level::PlayText(_params.restartMode));

    const std::vector<CurrencyItem>& reward = _params.targetLevel->Drop().Currency();
    // A level without currency in its drop hides the flag; with several currencies the flag shows
    // the first.
    _flag->GetNode().SetActive(!reward.empty());
    if (!reward.empty())
        _flag->Load("red", reward.front());
    // Not awaited, so the window can be used before the picture is there.
    LoadPreview(WorkToken()).Forget();
}

void StartTimeLevelWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("header", _header)("playButton", _playButton)("skipButton", _skipButton)("flag", _flag)("preview", _preview);
}

void StartTimeLevelWindow::PerformBeginWork() {
    Listen(_playButton, [this] { OnPlayButtonClick(); });
    Listen(_skipButton, [this] { OnSkipButtonClick(); });
}

void StartTimeLevelWindow::PerformOnClosed() {
    // After a skip the level will not be played, so its content is released before the callback
    // runs.
    if (_isSkip)
        LevelProvider::Instance().UnloadContent().Forget();
    InvokeOnce(_params.onCancel);
}

Task<> StartTimeLevelWindow::LoadPreview(CancellationToken token) {
    _preview->sprite = co_await LoadTimeLevelSprite(_params.targetLevel, "preview_bg", false, std::move(token));
    // Activated once the sprite is set, so that activation does not reveal an empty picture.
    _preview->GetNode().SetActive(true);
}

void StartTimeLevelWindow::OnPlayButtonClick() {
    _params.onCancel = nullptr;
    start_level::EndMainMusic();
    ScreenManager::Instance().SwitchToMatch3TimeScreen(_params.targetLevel, _params.debugMode, _params.replay);
    Close();
}

void StartTimeLevelWindow::OnSkipButtonClick() {
    // In debug mode a skip does nothing: progress stays as it is and the window remains open.
    if (_params.debugMode)
        return;
    Player::Instance().Level().GoToNextLevel();
    // Has to be set before Close, since PerformOnClosed reads it.
    _isSkip = true;
    Close();
}

} // namespace tallowby::game
