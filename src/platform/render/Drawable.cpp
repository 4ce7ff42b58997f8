/*
 * Turns a node's local rectangle into a world clip, and gives a drawable a material that it can
 * change alone.
 */
#include "platform/render/Drawable.h"

#include "platform/render/Geometry.h"
#include "platform/render/Material.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {

void DrawState::ClipTo(const Node& node, const Rect& local) {
    const Bounds bounds = Bounds::Around(node, local);
    const Rect world{bounds.min, bounds.max};
    clip = clip ? Overlap(*clip, world) : world;
}

Material& Drawable::OwnMaterial() {
    // A material assigned later no longer matches `_ownMaterial`, so the next call makes a fresh
    // copy.
    if (!material || material != _ownMaterial)
        material = _ownMaterial = material ? material->Clone() : std::make_shared<Material>();
    return *material;
}

void Drawable::Bind(Fields& fields) {
    fields("color", color)("material", material)("sortingOrder", sortingOrder);
}

} // namespace tallowby::platform
