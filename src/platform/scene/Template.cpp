/*
 * Builds node trees from data and copies them into the world, each in two passes. `Load` makes all
 * nodes and components before it reads component fields. `Clone` copies the tree and notes in a
 * `CloneMap` which copy stands for which original, then relinks the copied references. A loaded
 * tree has no parent and is never refreshed here, so it stays inactive, while a clone is adopted
 * and refreshed at the end.
 */
#include "platform/scene/Template.h"

#include <fmt/format.h>

#include "platform/scene/World.h"

namespace tallowby::platform {

REGISTER_ASSET(Template);

/// Fields are read once the whole tree stands, so that they can refer to any node of it.
struct Template::PendingComponent {
    std::shared_ptr<Component> component;
    DataReader data;
};

std::shared_ptr<Template> Template::Load(const DataReader& data) {
    std::vector<PendingComponent> pending;
    const auto result = std::make_shared<Template>();
    result->_root = ReadNode(data, nullptr, pending);

    for (const auto& [component, fields] : pending) {
        Node& node = component->GetNode();
        // `enabled` is listed beside the component's own fields, so data can set it in the same
        // place, and it keeps its default when left out.
        DataReader::Within(fmt::format("{}: {}", node.Path(), ComponentName(*component)),
                           [&] { fields.At(node).Read(Fields::Of(*component)("enabled", component->_enabled)); });
    }
    return result;
}

std::shared_ptr<Node> Template::ReadNode(const DataReader& data, Node* parent, std::vector<PendingComponent>& pending) {
    const auto nodeName = data.Find("name");
    const auto node = std::make_shared<Node>(nodeName ? nodeName->AsText() : "");
    if (parent) {
        // Set before `ReadPlacement`, so a "layer" in the data overrides the inherited one.
        node->layer = parent->layer;
        parent->Adopt(node);
    }

    DataReader::Within(node->Path(), [&] {
        ReadPlacement(*node, data);
        const auto components = data.Find("components");
        if (!components)
            return;
        // A single group is treated as a list of one.
        for (const DataReader& group : components->IsList() ? components->Items() : std::vector{*components}) {
            for (const auto& [type, fields] : group.Members()) {
                const auto component = MakeComponent(type);
                if (!component)
                    throw DataError(fmt::format("unknown component \"{}\"", type));
                node->Attach(component);
                pending.push_back({component, fields});
            }
        }
    });

    // Read outside `Within`, as each child labels its errors with its own full path.
    if (const auto children = data.Find("children"))
        for (const DataReader& child : children->Items())
            ReadNode(child, node.get(), pending);
    return node;
}

void Template::ReadPlacement(Node& node, const DataReader& data) {
    Fields fields;
    // Written straight to the members: "position" is the anchored offset and "size" the size
    // delta. A new node has no valid matrix to invalidate.
    fields("active", node._active)("layer", node.layer)("position", node._position)("scale", node._scale);
    fields("anchorMin", node._anchorMin)("anchorMax", node._anchorMax)("pivot", node._pivot)("size", node._sizeDelta);
    data.Read(fields, {"name", "rotation", "components", "children"});

    // A single number turns about z, so 90 means (0, 0, 90).
    if (const auto rotation = data.Find("rotation"))
        node.SetLocalEuler(rotation->IsNumber() ? Vec3(0, 0, rotation->As<float>()) : rotation->As<Vec3>());
}

Ref<Node> Template::Clone(const Node& original, const Ref<Node>& parent) {
    CloneMap copies;
    std::vector<Field> copiedFields;
    const auto copy = CopyTree(original, copies, copiedFields);
    // Waits for the whole tree, since a field may refer to a node copied later. References to
    // objects outside the tree are not in the map and stay as they are.
    for (const Field& field : copiedFields)
        field.type->relink(field.address, copies);

    (parent ? *parent : World::Instance().Root()).Adopt(copy);
    // Comes last, so that hooks run from here see relinked fields and the final parent.
    copy->RefreshActivity();
    return copy;
}

std::shared_ptr<Node> Template::CopyTree(const Node& original, CloneMap& copies, std::vector<Field>& copiedFields) {
    const auto node = std::make_shared<Node>(original.name);
    node->layer = original.layer;
    node->_active = original._active;
    node->_position = original._position;
    node->_euler = original._euler;
    node->_scale = original._scale;
    node->_anchorMin = original._anchorMin;
    node->_anchorMax = original._anchorMax;
    node->_pivot = original._pivot;
    node->_sizeDelta = original._sizeDelta;
    copies[&original] = node.get();

    for (const auto& pointer : original._components) {
        Component& source = *pointer;
        // Taken from a reference, `typeid` gives the component's actual class, not the base.
        const auto component = MakeComponent(typeid(source));
        if (!component)
            continue;
        component->_enabled = source._enabled;
        const Fields from = Fields::Of(source);
        const Fields to = Fields::Of(*component);
        // Fields are paired by index, so `Bind` must list the same fields in the same order
        // whatever the component's state.
        for (size_t i = 0; i < to.All().size(); ++i) {
            const Field& field = copiedFields.emplace_back(to.All()[i]);
            field.type->assign(field.address, from.All()[i].address);
        }
        node->Attach(component);
        copies[&source] = component.get();
    }

    for (const auto& child : original._children)
        node->Adopt(CopyTree(*child, copies, copiedFields));
    return node;
}

} // namespace tallowby::platform
