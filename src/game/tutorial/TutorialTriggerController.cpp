/*
 * Turns a library trigger into a yes-or-no test of the game's present state. The constructor
 * checks the trigger type and parses its number once, so bad library data throws there and not in
 * the middle of play. The later test compares that number with what the current screen, the level
 * or the player's data say at the moment of the call. It keeps no result between calls, so the
 * same trigger may be refused now and allowed later.
 */
#include "game/tutorial/TutorialTriggerController.h"

#include <fmt/format.h>

#include "game/app/screens/ScreenManager.h"
#include "game/data/common/Text.h"
#include "game/data/library/LevelLibraries.h"
#include "game/data/player/LevelController.h"
#include "game/data/player/Player.h"
#include "game/level/Match3ScreenCore.h"
#include "game/meta/main/MainScreen.h"
#include "game/meta/main/pages/IslandMainScreenPage.h"
#include "game/meta/mini/BaseMetaScreen.h"

namespace tallowby::game {
namespace {

using enum TutorialTrigger;

// False for null and for a level of another kind, since the cast gives null for both.
bool IsMainLevel(const BaseLevelLibItem* level, int order) {
    const auto* mainLevel = dynamic_cast<const LevelLibItem*>(level);
    return mainLevel && mainLevel->order == order;
}

// Winning a level moves the player on to the next order: for 7 this holds while the current order
// is 8, however long ago the win was. An order that is not in the library, or that belongs to a
// PvP level, gives false.
bool IsLatestWinUsualLevel(int order) {
    const auto level = LevelLibrary::Instance().GetItemByOrder(order);
    return level && !level->IsPvp() && Player::Instance().GetData().level.currentLevelOrder == order + 1;
}

bool IsOnIslandPage() {
    const auto* screen = dynamic_cast<MainScreen*>(ScreenManager::Instance().CurrentScreen());
    return screen && dynamic_cast<const IslandMainScreenPage*>(screen->CurrentPage());
}

bool IsOnMetaLevel(int id) {
    const auto* screen = dynamic_cast<BaseMetaScreen*>(ScreenManager::Instance().CurrentScreen());
    return screen && screen->TargetLevelLibItem() && screen->TargetLevelLibItem()->id == id;
}

} // namespace

TutorialTriggerController::TutorialTriggerController(const TutorialStepLibItem::Trigger& trigger)
    : _type(trigger.typeId) {
    switch (_type) {
    case None:
    // These two need no number, so their params are not read and `_number` stays 0.
    case IslandMainScreenPageEntered: return;
    case TutorialStepFinished:
    case Match3UsualLevelStarted:
    case Match3UsualLevelFinished:
    case MetaLevelStarted:
    case M3StartLevelWindowOpened:
        if (const auto number = ParseInt(trigger.params)) {
            _number = *number;
            return;
        }
        throw std::invalid_argument("trigger params parsing error!");
    }
    throw std::invalid_argument(fmt::format("unknown trigger: {}", static_cast<int>(_type)));
}

bool TutorialTriggerController::IsActivationAllowed(const TutorialStepLibItem* lastFinishedStep) const {
    switch (_type) {
    case IslandMainScreenPageEntered: return IsOnIslandPage();
    case TutorialStepFinished: return lastFinishedStep && lastFinishedStep->id == _number;
    case Match3UsualLevelStarted: return IsMainLevel(Match3ScreenCore::Instance().TargetLevelLibItem().get(), _number);
    case Match3UsualLevelFinished: return IsLatestWinUsualLevel(_number);
    case MetaLevelStarted: return IsOnMetaLevel(_number);
    case M3StartLevelWindowOpened: return IsMainLevel(Player::Instance().Level().CurrentLevelLibItem().get(), _number);
    // `None` ends here: it can be constructed, but it never lets a step start.
    default: return false;
    }
}

} // namespace tallowby::game
