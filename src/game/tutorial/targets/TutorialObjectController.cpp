/*
 * Maps each kind of tutorial object in the library to a controller that can find it on the screen.
 * Most kinds become a search function bound to its arguments and wrapped either to light areas or
 * to point at a button. The search runs again each time the controller is asked whether it is
 * ready, so nothing on the screen is looked up while the controller is being made. Searches share
 * one convention: an empty result means "ask again later", and an exception means that waiting
 * will not help.
 */
#include "game/tutorial/targets/TutorialObjectController.h"

#include <fmt/format.h>

#include "game/app/buttons/Buttons.h"
#include "game/app/screens/ScreenManager.h"
#include "game/data/common/Text.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/player/Player.h"
#include "game/data/player/QuestController.h"
#include "game/level/windows/start/StartLevelWindows.h"
#include "game/meta/main/MainScreen.h"
#include "game/meta/main/MainScreenBottomPanel.h"
#include "game/meta/main/pages/IslandMainScreenPage.h"
#include "game/meta/mini/BaseMetaScreen.h"
#include "game/meta/mini/MetaCurrencyPanel.h"
#include "game/meta/mini/MetaScreenUi.h"
#include "game/tutorial/targets/Match3Controllers.h"
#include "game/ui/mini/IslandMarker.h"
#include "game/ui/quests/QuestItem.h"
#include "game/ui/quests/QuestWindow.h"
#include "game/ui/settings/EditProfileWindow.h"

namespace tallowby::game {
namespace {

using Areas = AreasController::Areas;
using Target = ButtonController::Target;

// Directions from the target to the arrow, in degrees, as `TutorialArrow::Placement` takes them.
constexpr float ABOVE = 90;
constexpr float BELOW = -90;

int ParseParam(const std::string& param) {
    if (const auto number = ParseInt(param))
        return *number;
    throw std::invalid_argument("tutorial object param parsing error!");
}

[[noreturn]] void ThrowWrongScreen() {
    throw std::runtime_error("tutorial object is not on the current screen!");
}

// Any other screen, or none, throws: the object belongs to the main screen, so the step has lost
// its place.
MainScreen& RequireMainScreen() {
    auto* screen = dynamic_cast<MainScreen*>(ScreenManager::Instance().CurrentScreen());
    if (!screen)
        ThrowWrongScreen();
    return *screen;
}

Target FindPlayButton() {
    const MainScreen& screen = RequireMainScreen();
    // The button is handed over only when the bottom panel takes presses; until then the empty
    // target keeps the step waiting.
    return screen.BottomPanel().IsReadyForInteraction() ? Target{screen.GetPlayM3Button()} : Target();
}

// The member pointer picks which button to ask the page for, so the quest button and the avatar
// share the same checks. Another page of the main screen throws, just as another screen does.
Target FindOnIslandPage(Ref<GameButton> (IslandMainScreenPage::*button)() const) {
    const auto* page = dynamic_cast<const IslandMainScreenPage*>(RequireMainScreen().CurrentPage());
    if (!page)
        ThrowWrongScreen();
    return page->IsReadyForInteraction() ? Target{(page->*button)()} : Target();
}

Target FindQuestBuyButton(int questId) {
    const Ref<QuestWindow> window = QuestWindow::CurrentInstance();
    // The window may still be on its way, so its absence is waited out. A quest that an open
    // window does not list is an error.
    if (!window)
        return {};
    const Ref<QuestItem> item = window->FindQuestItem(questId);
    if (!item)
        throw std::runtime_error(fmt::format("tutorial quest {} is not on offer!", questId));
    // The item supplies a rectangle of its own for the hole and the arrow, while the click is
    // still awaited on the button.
    return {item->BuyButton(), item->BuyButtonRect()};
}

Areas FindInProfileWindow(Ref<Node> EditProfileWindow::* part, const char* holeName) {
    const Ref<EditProfileWindow> window = EditProfileWindow::CurrentInstance();
    // Empty until the window exists, so the step waits for it to open.
    return window ? Areas{{(*window).*part, holeName}} : Areas();
}

EMetaLevelType ParseMetaLevelType(const std::string& param) {
    // Any number other than that of `Attack` means `Treasure`; text that is not a number throws.
    return ParseParam(param) == static_cast<int>(EMetaLevelType::Attack) ? EMetaLevelType::Attack
                                                                         : EMetaLevelType::Treasure;
}

/// Null while the screen is not ready.
const MetaScreenUi* FindMetaScreenUi(EMetaLevelType type) {
    const auto* screen = dynamic_cast<BaseMetaScreen*>(ScreenManager::Instance().CurrentScreen());
    // Checked before readiness, so a step meant for the other type of meta level fails at once and
    // does not wait on a screen that can never suit it.
    if (!screen || !screen->TargetLevelLibItem() || screen->TargetLevelLibItem()->type != type)
        ThrowWrongScreen();
    return screen->IsReadyForInteraction() ? screen->Ui().Get() : nullptr;
}

Areas FindOnMetaScreen(EMetaLevelType type, Ref<Node> MetaScreenUi::* part) {
    const MetaScreenUi* ui = FindMetaScreenUi(type);
    return ui ? Areas{{ui->*part, "BoxHole"}} : Areas();
}

Areas FindMetaLevelItems(EMetaLevelType type) {
    const MetaScreenUi* ui = FindMetaScreenUi(type);
    if (!ui)
        return {};
    // The currency panel is always in the list, so once the screen is ready the step can begin
    // even if no marker is found.
    Areas areas{{ui->currencyPanel->TutorialRect(), "BoxHole"}};
    // Children without a marker are passed over; the rest each get a round hole of their own.
    for (const auto& child : ui->itemContainer->Children())
        if (const Ref<IslandMarker> item = child->Get<IslandMarker>())
            areas.push_back({item->TutorialRect(), "CircleHole"});
    return areas;
}

Areas FindStartBoosts() {
    const auto& window = StartLevelWindow::CurrentInstance();
    // Unlike the profile and quest windows, this one must be open already: its absence throws and
    // is not waited for.
    if (!window)
        ThrowWrongScreen();
    return {{window->boostsBlockTutorialRect, "BoxHole"}};
}

template <class Find, class... Args>
auto Light(Find find, Args... args) {
    // The arguments are stored by value with the function, so the search can run long after
    // `Create` has returned.
    return std::make_shared<AreasController>(std::bind_front(find, args...));
}

auto PointAt(std::function<Target()> find, const char* holeName, TutorialArrow::Placement arrow) {
    return std::make_shared<ButtonController>(std::move(find), holeName, arrow);
}

} // namespace

// Parameters are parsed here and not in the searches, so a bad one throws before any controller
// exists. Kinds that take no parameter ignore it.
std::shared_ptr<TutorialObjectController> TutorialObjectController::Create(TutorialObject kind,
                                                                           const std::string& param) {
    using enum TutorialObject;
    switch (kind) {
    // The plain base object, for a step that has nothing on the screen to point at.
    case None: return std::make_shared<TutorialObjectController>();
    case PlayButton: return PointAt(FindPlayButton, "PlayButtonHole", {ABOVE, 180});
    case QuestButton:
        return PointAt(std::bind_front(FindOnIslandPage, &IslandMainScreenPage::QuestsButton), "MainScreenButtonHole",
                       {BELOW, 150});
    case Avatar:
        return PointAt(std::bind_front(FindOnIslandPage, &IslandMainScreenPage::Avatar), "AvatarHole", {BELOW, 150});
    case QuestBuyButton:
        return PointAt(std::bind_front(FindQuestBuyButton, ParseParam(param)), "SmallButtonHole", {ABOVE, 150});
    case EditProfileNameField:
        return Light(FindInProfileWindow, &EditProfileWindow::nameInputFieldRect, "EditProfileNameFieldHole");
    case EditProfileAvatarsList:
        return Light(FindInProfileWindow, &EditProfileWindow::avatarsScrollRect, "EditProfileScrollHole");
    // Only lit, though it is a button: the controller made here tracks no click, unlike those from
    // `PointAt`.
    case EditProfileSaveButton: return Light(FindInProfileWindow, &EditProfileWindow::saveButtonRect, "BigButtonHole");
    case MetaLevelIslandRect:
        return Light(FindOnMetaScreen, ParseMetaLevelType(param), &MetaScreenUi::islandViewTutorialRect);
    // Uses the same rectangle as `TreasureSearchKeys`; the two differ in the type of meta level
    // they insist on.
    case AttackIslandBottom: return Light(FindOnMetaScreen, EMetaLevelType::Attack, &MetaScreenUi::bottomTutorialRect);
    case MetaLevelTargetItems: return Light(FindMetaLevelItems, ParseMetaLevelType(param));
    case TreasureSearchKeys:
        return Light(FindOnMetaScreen, EMetaLevelType::Treasure, &MetaScreenUi::bottomTutorialRect);
    case StartBoostsRect: return Light(FindStartBoosts);
    case ShovelBoostButton: return std::make_shared<InGameBoostButtonController>(BoostType::Shovel);
    case SaberBoostButton: return std::make_shared<InGameBoostButtonController>(BoostType::Saber);
    case AnchorBoostButton: return std::make_shared<InGameBoostButtonController>(BoostType::Anchor);
    // The constructor reads the running round, so this throws at once unless a scripted step is
    // being played.
    case Match3Step: return std::make_shared<Match3StepController>();
    default: break;
    }
    throw std::invalid_argument(fmt::format("unknown tutorial object: {}", static_cast<int>(kind)));
}

// The kind is tested first, so the parameter is parsed for `QuestBuyButton` alone, and other kinds
// may carry any text. They give false, whatever the player has done.
bool TutorialObjectController::IsActionMadeAlready(TutorialObject kind, const std::string& param) {
    // A bought quest leaves the quest window, so its buy button can never be shown again.
    return kind == TutorialObject::QuestBuyButton && Player::Instance().Quest().IsQuestCompleted(ParseParam(param));
}

} // namespace tallowby::game
