/*
 * Follows a time level to its movie, awaits the asset factory of that movie's bundle and takes the
 * named sprite from it.
 */
#include "game/level/TimeLevelArt.h"

#include <stdexcept>

#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/LevelLibItems.h"
#include "game/data/library/MoviesLibrary.h"

namespace tallowby::game {

// Level, name and token come by value, so the coroutine frame holds its own copies across the
// suspension.
Task<std::shared_ptr<Sprite>> LoadTimeLevelSprite(LibPtr<LevelTimeLibItem> level, std::string name, bool nullAllowed,
                                                  CancellationToken token) {
    const LibPtr<MovieLibItem> movie = level->Movie();
    if (!movie)
        throw std::runtime_error("the time level names no known movie");
    const auto factory =
        co_await GameAssetsController::Instance().GetAssetFactoryAsync(movie->MovieBundle(), false, token);
    token.ThrowIfCancelled();
    co_return factory->Get<Sprite>(name, nullAllowed);
}

} // namespace tallowby::game
