#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/scene/Fields.h"

namespace tallowby::platform {

/// Something of a node or component that a channel can drive.
struct AnimatedProperty {
    /// Throws a `DataError` if `node` has nothing of that name.
    static AnimatedProperty Find(Node& node, std::string_view name);

    /// With `name`, it identifies the whole value: "x" and "position" are both the node's "position".
    Ref<Object> owner;
    std::string name;

    /// The whole value as up to four numbers. Empty for a field that is not numeric.
    std::function<Vec4()> get;
    std::function<void(Vec4)> set;
    /// Those of the numbers that were asked for.
    int firstLane = 0;
    int laneCount = 1;

    enum class Blend { Linear, Angle, None };
    Blend blend = Blend::Linear;

    /// Set where the owner is a component and this is one of its bound fields.
    std::optional<Field> field;
};

} // namespace tallowby::platform
