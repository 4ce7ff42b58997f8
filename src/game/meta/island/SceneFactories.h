#pragma once

#include "services/assets/IAssetFactory.h"

namespace tallowby::game {

/// The three bundles of a location.
struct SceneFactories {
    assets::AssetFactoryPtr scene;
    assets::AssetFactoryPtr decors;
    assets::AssetFactoryPtr pet;
};

} // namespace tallowby::game
