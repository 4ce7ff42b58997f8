/*
 * Fetches an asset factory for a bundle, takes the audio database out of it and registers that
 * with the game's audio. `Unload` goes back the same way: the database leaves the audio before its
 * factory is released.
 */
#include "game/level/screens/LevelAudioBundle.h"

#include "game/app/assets/GameAssetsController.h"
#include "game/app/audio/GameAudioController.h"
#include "services/assets/BundleLibrary.h"
#include "services/audio/AudioDatabase.h"

namespace tallowby::game {

Task<> LevelAudioBundle::Load(std::string_view bundleName, std::string_view databaseName, CancellationToken token) {
    GameAssetsController& assets = GameAssetsController::Instance();
    const auto bundle = assets::BundleLibrary::Instance().GetBundleByName(bundleName);
    _factory = co_await assets.GetAssetFactoryAsync(bundle, false, token);
    // The factory is already in its field, so a load cancelled here still leaves `Unload`
    // something to release.
    token.ThrowIfCancelled();
    _database = _factory->Get<audio::AudioDatabase>(databaseName);
    GameAudioController::Instance().AddDatabase(_database);
}

void LevelAudioBundle::Unload() {
    if (const auto database = std::exchange(_database, nullptr))
        GameAudioController::Instance().RemoveDatabase(database);
    GameAssetsController::Instance().ReleaseAssetFactory(_factory);
}

} // namespace tallowby::game
