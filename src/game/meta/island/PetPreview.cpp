/*
 * Registers the component and ties each of its placement values to a field name.
 */
#include "game/meta/island/PetPreview.h"

#include "platform/scene/Fields.h"

namespace tallowby::game {

REGISTER_COMPONENT(PetPreview);

void PetPreview::Bind(Fields& fields) {
    fields("viewOffset", viewOffset)("rotation", rotation)("scale", scale);
}

} // namespace tallowby::game
