#include "game/boot/ScreenFactory.h"

#include "game/app/loading/LoadingScreen.h"
#include "game/app/screens/ScreenNames.h"
#include "game/boot/LoadingProcessor.h"
#include "game/meta/island/IslandPreviewScreen.h"

namespace tallowby::game {

std::shared_ptr<BaseScreen> ScreenFactory::CreateScreen(std::string_view name) {
    if (name == ScreenNames::LOADING)
        return std::make_shared<LoadingScreen>(LoadingProcessor::PerformLoadingProcessAsync);
    if (name == ScreenNames::ISLAND_PREVIEW)
        return std::make_shared<IslandPreviewScreen>();
    throw std::invalid_argument("unknown screen name: " + std::string(name));
}

} // namespace tallowby::game
