#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HitTest.h"

namespace tallowby::test {

/// Every active node of the interface at `path`. A path may skip generations, as in "SettingsWindow/Close".
inline std::vector<Ref<Node>> FindOnCanvas(std::string_view path) {
    struct Search {
        static void Below(const Node& parent, std::string_view path, std::vector<Ref<Node>>& found) {
            const std::string_view name = path.substr(0, path.find('/'));
            for (const auto& child : parent.Children()) {
                if (!child->IsActive())
                    continue;
                if (child->name == path && Canvas::CameraOf(*child))
                    found.emplace_back(child);
                const bool isOnTheWay = child->name == name && name != path;
                Below(*child, isOnTheWay ? path.substr(name.size() + 1) : path, found);
            }
        }
    };
    std::vector<Ref<Node>> found;
    Search::Below(World::Instance().Root(), path, found);
    return found;
}

/// The active node at `path` that a tap on its middle would reach now, if there is one.
inline Ref<Node> FindPressable(std::string_view path) {
    for (const Ref<Node>& node : FindOnCanvas(path))
        if (const Hit hit = HitTest(ScreenCenterOf(*node)); hit && hit.node->IsWithin(*node))
            return node;
    return nullptr;
}

} // namespace tallowby::test
