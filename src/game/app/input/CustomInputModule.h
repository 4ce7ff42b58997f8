#pragma once

#include <vector>

#include "platform/core/Singleton.h"
#include "platform/scene/Node.h"

namespace tallowby::game {

/// Filters presses on the interface, so that the tutorial can let through only those on what it points at.
class CustomInputModule final : public Singleton<CustomInputModule> {
public:
    CustomInputModule();
    ~CustomInputModule();

    /// Exempts the node itself, not its children.
    void AddNonBlockedObject(Ref<Node> node) { _nonBlockedObjects.push_back(std::move(node)); }
    void ClearNonBlockedObjects() { _nonBlockedObjects.clear(); }

    /// False switches the filter on.
    bool allowEveryObjects = true;
    /// Whatever lies below this node always takes presses.
    Ref<Node> alwaysAllowedRoot;

private:
    bool Passes(const Node& hit) const;

    std::vector<Ref<Node>> _nonBlockedObjects;
};

} // namespace tallowby::game
