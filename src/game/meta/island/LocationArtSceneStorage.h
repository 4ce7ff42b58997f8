#pragma once

#include <map>
#include <vector>

#include "game/app/screens/ScreenParams.h"
#include "game/meta/island/SceneFactories.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

class IslandScene;

/// Loads the bundles and the scene of a location, and keeps them until it is unloaded. Screens reach it through an
/// `IslandViewer`.
class LocationArtSceneStorage final : public Object, public Singleton<LocationArtSceneStorage> {
public:
    /// The location's scene with its decors at the given grades; one that is loaded already is returned as it is.
    /// Empty when a bundle is unavailable or the load was cancelled. A load that does not succeed leaves nothing
    /// behind.
    Task<Ref<IslandScene>> GetArtScene(int locationId, std::vector<DecorLoadData> decors, CancellationToken token);
    /// Does nothing for a location that is not loaded.
    void UnloadArtScene(int locationId);

private:
    struct Location {
        Ref<IslandScene> scene;
        SceneFactories factories;
    };

    std::map<int, Location> _locations;
};

} // namespace tallowby::game
