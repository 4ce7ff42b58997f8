/*
 * Binds a location scene's nodes, decors and treasure points to its fields, and builds the scene's
 * name from the location id.
 */
#include "game/meta/island/IslandScene.h"

#include <fmt/format.h>

#include "game/meta/island/SceneDecor.h"
#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(IslandScene);

std::string IslandScene::GetSceneName(int locationId) {
    // Location 7 gives "Location_7".
    return fmt::format("Location_{}", locationId);
}

void IslandScene::Bind(Fields& fields) {
    fields("cameraDirection", cameraDirection)("roomsRoot", roomsRoot);
    fields("decors", decors)("treasurePoints", treasurePoints);
}

} // namespace tallowby::game
