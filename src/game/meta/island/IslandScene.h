#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace tallowby::game {

class SceneDecor;

/// The table of contents of a location's scene, on one of the scene's root nodes.
class IslandScene final : public Component {
public:
    static std::string GetSceneName(int locationId);

    void Bind(Fields& fields) override;

    /// The pose that the camera takes; it slides along this node's right axis.
    Ref<Node> cameraDirection;
    /// Holds all that is visible.
    Ref<Node> roomsRoot;
    std::vector<Ref<SceneDecor>> decors;
    /// Where the target or the chest of each decor stands, in the order of `decors`.
    std::vector<Ref<Node>> treasurePoints;
};

} // namespace tallowby::game
