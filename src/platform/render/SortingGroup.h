#pragma once

#include "platform/scene/Component.h"

namespace tallowby::platform {

/// Sorts this node and all below it among themselves, then places them as one, like a drawable of `sortingOrder`.
/// Inside a canvas the group keeps its place in the hierarchy, and the orders of its parts count again.
class SortingGroup : public Component {
public:
    void Bind(Fields& fields) override;
    void ModifyDrawState(DrawState& state) const override;

    int sortingOrder = 0;
};

} // namespace tallowby::platform
