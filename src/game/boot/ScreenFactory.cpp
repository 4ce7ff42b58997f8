/*
 * Turns a screen name into a new screen object and supplies the two screens that need outside help
 * with it: the loading screen gets the start-up process, the time-level screen gets a maker of
 * movie players. Both are passed as functions, so nothing is loaded or played while a screen is
 * being created.
 */
#include "game/boot/ScreenFactory.h"

#include "game/app/loading/LoadingScreen.h"
#include "game/app/screens/ScreenNames.h"
#include "game/boot/LoadingProcessor.h"
#include "game/level/screens/Match3PvpScreen.h"
#include "game/level/screens/Match3Screen.h"
#include "game/level/screens/Match3TimeScreen.h"
#include "game/meta/island/IslandPreviewScreen.h"
#include "game/meta/main/MainScreen.h"
#include "game/meta/mini/AttackIslandScreen.h"
#include "game/meta/mini/TreasureSearchScreen.h"
#include "game/movies/MovieController.h"

namespace tallowby::game {

// Each call makes a fresh screen and nothing is kept here. A new name needs its own branch, or it
// ends in the throw.
std::shared_ptr<BaseScreen> ScreenFactory::CreateScreen(std::string_view name) {
    if (name == ScreenNames::LOADING)
        return std::make_shared<LoadingScreen>(LoadingProcessor::PerformLoadingProcessAsync);
    if (name == ScreenNames::MAIN)
        return std::make_shared<MainScreen>();
    if (name == ScreenNames::ISLAND_PREVIEW)
        return std::make_shared<IslandPreviewScreen>();
    if (name == ScreenNames::TREASURE_SEARCH)
        return std::make_shared<TreasureSearchScreen>();
    if (name == ScreenNames::ATTACK_ISLAND)
        return std::make_shared<AttackIslandScreen>();
    if (name == ScreenNames::MATCH3)
        return std::make_shared<Match3Screen>();
    if (name == ScreenNames::MATCH3_PVP)
        return std::make_shared<Match3PvpScreen>();
    if (name == ScreenNames::MATCH3_TIME)
        return std::make_shared<Match3TimeScreen>(&ScreenFactory::CreateMoviePlayer);
    // The view is copied into a string because a literal and a `string_view` cannot be joined with
    // `+`.
    throw std::invalid_argument("unknown screen name: " + std::string(name));
}

// The arguments are taken by value and moved on, so the movie controller receives them without
// further copies.
std::shared_ptr<IMoviePlayer> ScreenFactory::CreateMoviePlayer(LibPtr<LevelTimeLibItem> level,
                                                               std::shared_ptr<assets::IAssetFactory> m3TimeFactory,
                                                               Ref<Camera> movieCamera) {
    return std::make_shared<MovieController>(std::move(level), std::move(m3TimeFactory), std::move(movieCamera));
}

} // namespace tallowby::game
