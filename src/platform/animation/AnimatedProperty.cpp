/*
 * Turns a name from animation content into functions that read and write a value as four numbers,
 * along with the lanes that the name covers. `Find` tries the node's own values, then bound fields
 * of its components, then the alpha of a colour field, and last a material float. The first match
 * wins, so a field called "size" is hidden by the node's size unless it is written as
 * "Component/size". The functions refer to the node, component or drawable directly, so they may
 * be called only while that object lives.
 */
#include "platform/animation/AnimatedProperty.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/render/Drawable.h"
#include "platform/render/Material.h"

namespace tallowby::platform {
namespace {

using Blend = AnimatedProperty::Blend;

constexpr int ALPHA_LANE = 3;

struct NodeValue {
    std::string_view name;
    Vec4 (*get)(const Node&);
    void (*set)(Node&, Vec4);
    Blend blend = Blend::Linear;
};

// Joins the anchored x and y with the local z. The setter writes z through the local position,
// handing back the present x and y, and skips that when z has not changed; the anchored position
// then sets x and y.
constexpr NodeValue POSITION{"position",
                             [](const Node& node) { return Vec4(node.AnchoredPosition(), node.LocalPosition().z, 0); },
                             [](Node& node, Vec4 value) {
                                 if (const Vec3 local = node.LocalPosition(); local.z != value.z)
                                     node.SetLocalPosition({local.x, local.y, value.z});
                                 node.SetAnchoredPosition(value);
                             }};
constexpr NodeValue SCALE{"scale", [](const Node& node) { return Vec4(node.LocalScale(), 0); },
                          [](Node& node, Vec4 value) { node.SetLocalScale(Vec3(value)); }};
constexpr NodeValue ROTATION{"rotation", [](const Node& node) { return Vec4(node.LocalEuler(), 0); },
                             [](Node& node, Vec4 value) { node.SetLocalEuler(value); }, Blend::Angle};
constexpr NodeValue SIZE{"size", [](const Node& node) { return Vec4(node.SizeDelta(), 0, 0); },
                         [](Node& node, Vec4 value) { node.SetSizeDelta(value); }};
constexpr NodeValue ACTIVE{"active", [](const Node& node) { return Vec4(node.IsActive()); },
                           [](Node& node, Vec4 value) { node.SetActive(value.x != 0); }, Blend::None};

// A name for some lanes of a value: "height" is lane 1 of the size, and "rotation" is lane 2 of
// the Euler angles alone, not all three.
struct NodeProperty {
    std::string_view name;
    const NodeValue& value;
    int firstLane;
    int laneCount = 1;
};

constexpr NodeProperty NODE_PROPERTIES[] = {
    {"position", POSITION, 0, 3}, {"x", POSITION, 0},        {"y", POSITION, 1},   {"z", POSITION, 2},
    {"scale", SCALE, 0, 3},       {"scaleX", SCALE, 0},      {"scaleY", SCALE, 1}, {"rotationX", ROTATION, 0},
    {"rotationY", ROTATION, 1},   {"rotation", ROTATION, 2}, {"size", SIZE, 0, 2}, {"width", SIZE, 0},
    {"height", SIZE, 1},          {"active", ACTIVE, 0},
};

std::optional<AnimatedProperty> FindOnNode(Node& node, std::string_view name) {
    const auto found = std::ranges::find(NODE_PROPERTIES, name, &NodeProperty::name);
    if (found == std::end(NODE_PROPERTIES))
        return std::nullopt;
    const NodeValue& value = found->value;
    // The lambdas outlive this call. What they capture by reference is the caller's node and a
    // constant with static storage, not a local.
    return AnimatedProperty{.owner = node,
                            .name = std::string(value.name),
                            .get = [&] { return value.get(node); },
                            .set = [&](Vec4 numbers) { value.set(node, numbers); },
                            .firstLane = found->firstLane,
                            .laneCount = found->laneCount,
                            .blend = value.blend};
}

// A single number fills all four lanes, so 5 becomes (5, 5, 5, 5); a vector leaves the lanes it
// lacks at 0.
template <class T>
Vec4 ToNumbers(T value) {
    if constexpr (std::is_arithmetic_v<T>) {
        return Vec4(static_cast<float>(value));
    } else {
        Vec4 numbers(0);
        for (int lane = 0; lane < T::length(); ++lane)
            numbers[lane] = value[lane];
        return numbers;
    }
}

template <class T>
T FromNumbers(Vec4 numbers) {
    // Whole numbers are rounded, not cut off: 2.6 becomes 3. A bool comes this way too, so 0.4 is
    // false and 0.5 is true.
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(std::lround(numbers.x));
    else if constexpr (std::is_floating_point_v<T>)
        return numbers.x;
    else
        return T(numbers);
}

/// Gives `property` its numeric access if its field is a `T`.
template <class T>
void ExposeNumbers(AnimatedProperty& property, Component& component) {
    T* value = property.field->As<T>();
    if (!value)
        return;
    property.get = [value] { return ToNumbers(*value); };
    // The component hears of a write only when it changes the field, so a held value causes no
    // `OnFieldsChanged`.
    property.set = [value, &component](Vec4 numbers) {
        if (const T next = FromNumbers<T>(numbers); std::exchange(*value, next) != next)
            component.OnFieldsChanged();
    };
    if constexpr (std::is_same_v<T, bool>)
        property.blend = Blend::None;
    else if constexpr (!std::is_arithmetic_v<T>)
        property.laneCount = T::length();
}

// A field has one type, so at most one of these calls takes effect. If none does, `get` and `set`
// stay empty.
template <class... Types>
void ExposeAnyOf(AnimatedProperty& property, Component& component) {
    (ExposeNumbers<Types>(property, component), ...);
}

/// `name` is "field" or "Component/field".
std::optional<AnimatedProperty> FindField(Node& node, std::string_view name) {
    const size_t slash = name.find('/');
    const bool qualified = slash != std::string_view::npos;
    // Without a component name, the first component that has the field is taken.
    for (const auto& component : node.Components()) {
        if (qualified && ComponentName(*component) != name.substr(0, slash))
            continue;
        const Fields fields = Fields::Of(*component);
        if (const Field* field = fields.Find(qualified ? name.substr(slash + 1) : name)) {
            AnimatedProperty property{.owner = component, .name = std::string(field->name), .field = *field};
            ExposeAnyOf<bool, int, float, double, Vec2, Vec3, Vec4>(property, *component);
            return property;
        }
    }
    return std::nullopt;
}

// Narrows the field to lane 3, while `get` and `set` still carry the whole colour. A "color" field
// with fewer lanes has no alpha and is turned down.
std::optional<AnimatedProperty> FindColorAlpha(Node& node) {
    auto color = FindField(node, "color");
    if (!color || color->laneCount != Color::length())
        return std::nullopt;
    color->firstLane = ALPHA_LANE;
    color->laneCount = 1;
    return color;
}

// The lambdas keep their own copy of the name and ask for `OwnMaterial` on each call, so they hold
// no material themselves.
std::optional<AnimatedProperty> FindMaterialFloat(Node& node, const std::string& name) {
    Drawable* drawable = node.Get<Drawable>().Get();
    if (!drawable)
        return std::nullopt;
    return AnimatedProperty{.owner = drawable,
                            .name = name,
                            .get = [=] { return Vec4(drawable->OwnMaterial().GetFloat(name)); },
                            .set = [=](Vec4 numbers) { drawable->OwnMaterial().SetFloat(name, numbers.x); }};
}

} // namespace

AnimatedProperty AnimatedProperty::Find(Node& node, std::string_view name) {
    auto found = FindOnNode(node, name);
    if (!found)
        found = FindField(node, name);
    if (!found && name == "alpha")
        found = FindColorAlpha(node);
    if (!found && name.starts_with('_'))
        found = FindMaterialFloat(node, std::string(name));
    if (!found)
        throw DataError(fmt::format("node \"{}\" has no \"{}\" to animate", node.Path(), name));
    return *found;
}

} // namespace tallowby::platform
