/*
 * Shows the opponent of a treasure search or an island attack and sends the player to the matching
 * screen. Load stores the parameters first, since the title, the header and later the target
 * screen all depend on the type of the target level. The opponent's location is not part of the
 * parameters: it is drawn when the play button is clicked.
 */
#include "game/level/windows/start/StartMetaLevelWindow.h"

#include "game/app/buttons/GameButton.h"
#include "game/app/screens/ScreenManager.h"
#include "game/data/library/ControlLibrary.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/LocaleLibrary.h"
#include "game/data/library/QuestChapterLibrary.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "game/level/windows/blocks/LevelWindowBlocks.h"
#include "game/level/windows/start/StartLevelSteps.h"
#include "platform/core/Random.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {
namespace {

constexpr int FIRST_LOCATION_ID = 1;
constexpr int MAX_CHAPTERS_AHEAD = 2;

} // namespace

REGISTER_COMPONENT(StartMetaLevelWindow);

void StartMetaLevelWindow::Load(StartMetaLevelParams params) {
    // Must come first: IsTreasure reads the target level from `_params`.
    _params = std::move(params);
    const auto& texts = LocaleLibrary::Locale().windows.startLevel;
    SetTitle(IsTreasure() ? texts.treasureTitle : texts.attackTitle);
    _header->Setup({.background = "default",
                    .header = IsTreasure() ? "blue" : "green",
                    .topImage = IsTreasure() ? "treasure" : "attack"});
    _opponentBlock->Load(_params.opponent, _params.opponentLevel);
}

void StartMetaLevelWindow::Bind(Fields& fields) {
    Window::Bind(fields);
    fields("header", _header)("playButton", _playButton)("opponentBlock", _opponentBlock);
}

int StartMetaLevelWindow::DrawLocationId() {
    const LibPtr<QuestChapterLibItem> current = Player::Instance().Quest().CurrentChapter();
    // Without a current chapter there is nothing to count ahead from, so the first location is
    // used.
    if (!current)
        return FIRST_LOCATION_ID;

    const QuestChapterLibrary& chapters = QuestChapterLibrary::Instance();
    // The draw runs over chapter priorities, not location ids; the chosen chapter is turned back
    // into its location at the end.
    const int first = chapters.GetItemByLocationId(FIRST_LOCATION_ID)->priority + 1;
    const int last = std::min(current->priority + MAX_CHAPTERS_AHEAD, ControlLibrary::Client().lastChapter);
    // With the first chapter at priority 1, the current one at 4 and `lastChapter` at 20, `first`
    // is 2 and `last` is 6, so a priority from 2 to 6 is drawn. With `lastChapter` at 1, `last`
    // falls below `first`, nothing is drawn and the current chapter stands in.
    const auto drawn = first <= last ? chapters.GetItemByOrder(Random::Shared().Range(first, last + 1)) : nullptr;
    return (drawn ? drawn : current)->location;
}

void StartMetaLevelWindow::PerformBeginWork() {
    Listen(_playButton, [this] { OnPlayButtonClick(); });
}

// Any type other than Treasure is treated as an attack.
bool StartMetaLevelWindow::IsTreasure() const {
    return _params.targetLevel->type == EMetaLevelType::Treasure;
}

void StartMetaLevelWindow::OnPlayButtonClick() {
    const int locationId = DrawLocationId();
    start_level::EndMainMusic();
    ScreenManager& screens = ScreenManager::Instance();
    if (IsTreasure())
        screens.SwitchToTreasureSearchScreen(_params.targetLevel, locationId, _params.opponent.nickname,
                                             _params.debugMode);
    else
        screens.SwitchToAttackIslandScreen(_params.targetLevel, locationId, _params.opponent.nickname,
                                           _params.debugMode);
    Close();
}

} // namespace tallowby::game
