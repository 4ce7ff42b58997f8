/*
 * Adds the `raycastTarget` field to those that `Drawable` binds.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/Fields.h"

namespace tallowby::platform {

void Graphic::Bind(Fields& fields) {
    Drawable::Bind(fields);
    fields("raycastTarget", raycastTarget);
}

} // namespace tallowby::platform
