#pragma once

#include <memory>

#include "platform/bundles/Asset.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {

/// A node tree kept aside to make copies of. A scene is a template too. Its data is one node:
///
///     {"name": "Chest", "active": true, "layer": 5,
///      "position": [0, 40], "rotation": 15, "scale": 1.5,
///      "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "size": [200, 160],
///      "components": {"Image": {"sprite": "chest"}, "Chest": {"lid": "Lid", "enabled": false}},
///      "children": [{"name": "Lid"}]}
///
/// Every key is optional. "position" is the anchored position and "size" the size delta; "rotation" is an angle about
/// z, or three angles; "layer" defaults to the parent's. "components" may be a list of such maps, to repeat a type.
class Template : public Asset {
public:
    static constexpr std::string_view KIND = "template";
    static std::shared_ptr<Template> Load(const DataReader& data);

    /// The tree itself, which never wakes. For reading settings from.
    const Node& Root() const { return *_root; }

    /// Makes a copy as the last child of `parent`, or of the world's root.
    Ref<Node> Instantiate(const Ref<Node>& parent = {}) const { return Clone(*_root, parent); }

    /// The same, returning the copy's component `T`. Throws if the root has none.
    template <class T>
    Ref<T> Instantiate(const Ref<Node>& parent = {}) const {
        if (!_root->Get<T>())
            ThrowMissingComponent(*_root, typeid(T));
        return Instantiate(parent)->template Get<T>();
    }

    /// Copies any node with its children and the bound fields of its registered components. References within the
    /// tree lead into the copy.
    static Ref<Node> Clone(const Node& original, const Ref<Node>& parent);

    /// Copies the node of `original` and returns the copy's component.
    template <std::derived_from<Component> T>
    static Ref<T> Clone(const T& original, const Ref<Node>& parent) {
        return Clone(original.GetNode(), parent)->template Get<T>();
    }

private:
    struct PendingComponent;

    static std::shared_ptr<Node> ReadNode(const DataReader& data, Node* parent, std::vector<PendingComponent>& pending);
    static void ReadPlacement(Node& node, const DataReader& data);
    static std::shared_ptr<Node> CopyTree(const Node& original, CloneMap& copies, std::vector<Field>& copiedFields);

    std::shared_ptr<Node> _root;
};

using TemplatePtr = std::shared_ptr<Template>;

} // namespace tallowby::platform
