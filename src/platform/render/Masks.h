#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {

struct MaskShape;

/// Cuts this node and all below it to the node's rectangle, which should be upright. Clips nest.
/// Fields: `padding`, which moves the sides inwards.
class ClipRect : public Component {
public:
    void Bind(Fields& fields) override;
    void ModifyDrawState(DrawState& state) const override;

    Border padding;
};

/// Shows this node and all below it only where a sprite is opaque; the sprite itself is not drawn. Sprite renderers
/// elsewhere below this node's parent can opt in through their `maskInteraction`. The innermost mask alone applies.
/// Fields: `sprite`, `size`.
class SpriteMask : public Component {
public:
    /// The running mask on a child of the nearest ancestor that has one; null if there is none.
    static const SpriteMask* FindBeside(const Node& node);

    MaskShape Shape() const;

    void Bind(Fields& fields) override;
    void ModifyDrawState(DrawState& state) const override;

    /// Without one, the mask is a plain rectangle.
    std::shared_ptr<Sprite> sprite;
    /// In local units, around the sprite's pivot. Zero takes the node's rectangle or, if that is empty, the sprite's
    /// own size.
    Vec2 size{0};

private:
    Rect Area() const;
};

} // namespace tallowby::platform
