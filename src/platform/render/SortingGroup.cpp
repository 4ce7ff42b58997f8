/*
 * Writes the bound order into the draw state it is handed, replacing any group order already
 * there, and empties the flat order.
 */
#include "platform/render/SortingGroup.h"

#include "platform/render/Drawable.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {

REGISTER_COMPONENT(SortingGroup);

void SortingGroup::Bind(Fields& fields) {
    fields("sortingOrder", sortingOrder);
}

void SortingGroup::ModifyDrawState(DrawState& state) const {
    state.groupOrder = sortingOrder;
    state.flatOrder.reset();
}

} // namespace tallowby::platform
