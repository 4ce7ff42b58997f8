#include "game/tutorial/targets/TutorialObjectController.h"

#include <fmt/format.h>

#include "game/app/buttons/Buttons.h"
#include "game/data/common/Text.h"
#include "game/level/windows/start/StartLevelWindows.h"
#include "game/tutorial/targets/Match3Controllers.h"
#include "game/ui/quests/QuestItem.h"
#include "game/ui/quests/QuestWindow.h"

namespace tallowby::game {
namespace {

using Areas = AreasController::Areas;
using Target = ButtonController::Target;

constexpr float ABOVE = 90;

int ParseParam(const std::string& param) {
    if (const auto number = ParseInt(param))
        return *number;
    throw std::invalid_argument("tutorial object param parsing error!");
}

Target FindQuestBuyButton(int questId) {
    const Ref<QuestWindow> window = QuestWindow::CurrentInstance();
    if (!window)
        return {};
    const Ref<QuestItem> item = window->FindQuestItem(questId);
    if (!item)
        throw std::runtime_error(fmt::format("tutorial quest {} is not on offer!", questId));
    return {item->BuyButton(), item->BuyButtonRect()};
}

Areas FindStartBoosts() {
    return {{StartLevelWindow::CurrentInstance()->boostsBlockTutorialRect, "BoxHole"}};
}

auto Light(std::function<Areas()> find) {
    return std::make_shared<AreasController>(std::move(find));
}

auto PointAt(std::function<Target()> find, const char* holeName, TutorialArrow::Placement arrow) {
    return std::make_shared<ButtonController>(std::move(find), holeName, arrow);
}

} // namespace

std::shared_ptr<TutorialObjectController> TutorialObjectController::Create(TutorialObject kind, const std::string& param) {
    using enum TutorialObject;
    switch (kind) {
    case None: return std::make_shared<TutorialObjectController>();
    case QuestBuyButton:
        return PointAt(std::bind_front(FindQuestBuyButton, ParseParam(param)), "SmallButtonHole", {ABOVE, 150});
    case StartBoostsRect: return Light(FindStartBoosts);
    case ShovelBoostButton: return std::make_shared<InGameBoostButtonController>(BoostType::Shovel);
    case SaberBoostButton: return std::make_shared<InGameBoostButtonController>(BoostType::Saber);
    case AnchorBoostButton: return std::make_shared<InGameBoostButtonController>(BoostType::Anchor);
    case Match3Step: return std::make_shared<Match3StepController>();
    default: break;
    }
    throw std::invalid_argument(fmt::format("unknown tutorial object: {}", static_cast<int>(kind)));
}

} // namespace tallowby::game
