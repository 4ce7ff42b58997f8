#pragma once

#include <memory>
#include <optional>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {

class Camera;
class DrawList;
class Material;
class SpriteMask;

/// The layer of the interface.
inline constexpr int UI_LAYER = 5;

/// What a node hands down to its own drawables and to everything below it. A component changes it by overriding
/// `Component::ModifyDrawState`; that is all there is to a canvas, a canvas group, a sorting group or a mask.
struct DrawState {
    float alpha = 1;
    /// The nearest layer other than 0 on the way up, so that a subtree changes camera with its root.
    int layer = 0;
    /// When set, this camera alone draws the subtree, whatever the layers. A node below that names a layer other
    /// than `UI_LAYER` is given back to the cameras of that layer.
    const Camera* camera = nullptr;
    /// When set, drawables take this order instead of their own and depth is ignored: equal orders draw in
    /// hierarchy order. This is how canvases sort.
    std::optional<int> flatOrder;
    /// Set to have this node and all below it sorted among themselves and placed, as one, at this order.
    /// It is not handed down.
    std::optional<int> groupOrder;
    /// In world x and y.
    std::optional<Rect> clip;
    const SpriteMask* mask = nullptr;

    /// Narrows `clip` to the upright box around a rectangle of `node`'s local space.
    void ClipTo(const Node& node, const Rect& local);
};

struct MaskUse {
    const SpriteMask* mask = nullptr;
    /// Shows what lies outside the mask instead.
    bool inverted = false;
};

/// A component that puts something on the screen.
/// Drawing order is `sortingOrder`, then world z from far to near, then hierarchy order; see also `DrawState`.
/// Fields: `color`, `material`, `sortingOrder`.
class Drawable : public Component {
public:
    /// Emits geometry. `list` is already set to this node's local space, `material`, and the inherited alpha, clip
    /// and mask; applying `color` is up to the drawable. Called once for each camera that sees the node, and never
    /// in frames that are not drawn, so it must not change anything that the game can observe.
    virtual void Draw(DrawList& list) = 0;

    /// The mask that applies to this drawable, given the one that it inherits.
    virtual MaskUse ChooseMask(const SpriteMask* inherited) const { return {inherited}; }

    /// This drawable's own copy of its material, made at the first call.
    Material& OwnMaterial();

    void Bind(Fields& fields) override;
    Drawable* AsDrawable() final { return this; }

    Color color{1, 1, 1, 1};
    /// Shared with whoever else uses it. Null draws plainly.
    std::shared_ptr<Material> material;
    int sortingOrder = 0;

private:
    std::shared_ptr<Material> _ownMaterial;
};

} // namespace tallowby::platform
