/*
 * Turns a location id into a live scene and back. Loading fetches the three bundles one after the
 * other, makes the scene, has `SceneDecorController` build the decors, and records the result in
 * `_locations` last. A load that fails or is cancelled on the way goes through `Release`, which
 * also serves unloading, so an entry in the map stands for a completed load.
 */
#include "game/meta/island/LocationArtSceneStorage.h"

#include <stdexcept>

#include "game/app/assets/GameAssetsController.h"
#include "game/data/library/LocationLibrary.h"
#include "game/meta/island/IslandScene.h"
#include "game/meta/island/SceneDecorController.h"
#include "platform/core/Log.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"

namespace tallowby::game {
namespace {

bool IsLoaded(const assets::AssetFactoryPtr& factory) {
    return factory && factory->Status() == assets::LoadingStatus::Success;
}

Ref<IslandScene> LoadScene(int locationId, assets::IAssetFactory& factory) {
    const std::string name = IslandScene::GetSceneName(locationId);
    const auto source = factory.Get<Template>(name, true);
    if (!source)
        throw std::runtime_error("Scene not found: " + name);
    // Only the direct children of the loaded node are asked, so `IslandScene` must sit on one of
    // them and not deeper.
    for (const auto& root : World::Instance().LoadScene(*source)->Children()) {
        if (const auto scene = root->Get<IslandScene>())
            return scene;
    }
    throw std::runtime_error("IslandScene component not found in loaded scene: " + name);
}

/// Takes back as much of a location as has been loaded.
void Release(int locationId, SceneFactories& factories) {
    // The decors drop their references to the bundles before the bundles are released below. A
    // load that got only part of the way is fine here: an unregistered id is ignored, and a scene
    // that was never made is not found.
    SceneDecorController::Instance().ClearLocation(locationId);
    if (const Ref<Node> scene = World::Instance().FindScene(IslandScene::GetSceneName(locationId))) {
        // It lingers to the end of the frame, in which the same location may be loaded and bound by name again.
        scene->name += " (unloaded)";
        // Hidden for the rest of the frame, so that timeline bindings, whose paths start at active
        // nodes, do not land in the old scene.
        scene->SetActive(false);
        scene->Destroy();
    }
    for (assets::AssetFactoryPtr* factory : {&factories.scene, &factories.decors, &factories.pet})
        GameAssetsController::Instance().ReleaseAssetFactory(*factory);
}

} // namespace

Task<Ref<IslandScene>> LocationArtSceneStorage::GetArtScene(int locationId, std::vector<DecorLoadData> decors,
                                                            CancellationToken token) {
    if (const auto loaded = _locations.find(locationId); loaded != _locations.end())
        co_return loaded->second.scene;

    const auto location = LocationLibrary::Instance().GetItem(locationId);
    if (!location)
        throw std::runtime_error(fmt::format("There is no location with id {}", locationId));

    SceneFactories factories;
    try {
        GameAssetsController& assets = GameAssetsController::Instance();
        factories.decors = co_await assets.GetAssetFactoryAsync(location->DecorsBundle(), false, token);
        factories.scene = co_await assets.GetAssetFactoryAsync(location->SceneBundle(), false, token);
        factories.pet = co_await assets.GetAssetFactoryAsync(location->PetBundle(), false, token);
        // A cancellation ends up in the handler below, which lets it fall through to the release
        // and the empty result instead of rethrowing.
        token.ThrowIfCancelled();

        // The pet bundle is not required: a decor without one throws only when `PetsFactory` is
        // called.
        if (IsLoaded(factories.scene) && IsLoaded(factories.decors)) {
            const Ref<IslandScene> scene = LoadScene(locationId, *factories.scene);
            SceneDecorController::Instance().InitLocation(scene->decors, locationId, decors, factories);
            SceneDecorController::Instance().LoadLocation(locationId);
            _locations[locationId] = {scene, factories};
            co_return scene;
        }
        Log::Warning("Can't get art scene: one of the factories hasn't been loaded");
    } catch (...) {
        if (!token.IsCancelled()) {
            Release(locationId, factories);
            throw;
        }
    }
    Release(locationId, factories);
    co_return nullptr;
}

void LocationArtSceneStorage::UnloadArtScene(int locationId) {
    // `extract` takes the entry out of the map but keeps its factories alive in `entry` for
    // `Release`.
    if (auto entry = _locations.extract(locationId))
        Release(locationId, entry.mapped().factories);
}

} // namespace tallowby::game
