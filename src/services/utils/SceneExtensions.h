#pragma once

#include <string>

#include "platform/scene/Node.h"

namespace tallowby::utils {

struct SceneExtensions {
    /// The names of the node's ancestors and its own, joined with "/".
    static std::string GetScenePath(const Node& node) { return node.Path(); }

    /// Moves the descendants to `layer`; the node itself keeps its own.
    static void ChangeLayerRecursively(const Node& node, int layer) {
        for (const auto& child : node.Children()) {
            child->SetLayerRecursively(layer);
        }
    }
};

} // namespace tallowby::utils
