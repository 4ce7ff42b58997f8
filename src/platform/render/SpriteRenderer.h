#pragma once

#include <memory>

#include "platform/render/Drawable.h"
#include "platform/render/Geometry.h"
#include "platform/render/Sprite.h"

namespace tallowby::platform {

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

/// Draws a sprite in world units, with its pivot on the node.
/// Fields, besides a drawable's: `sprite`, `mode` (simple, sliced, tiled), `size`, `flipX`, `flipY`, `additive`,
/// `maskInteraction` (none, inside, outside).
class SpriteRenderer : public Drawable {
public:
    enum class Mode { Simple, Sliced, Tiled };

    /// What it covers in the node's space; empty without a sprite.
    Rect LocalBounds() const;
    Bounds WorldBounds() const;

    void Bind(Fields& fields) override;
    void Draw(DrawList& list) override;
    MaskUse ChooseMask(const SpriteMask* inherited) const override;

    std::shared_ptr<Sprite> sprite;
    Mode mode = Mode::Simple;
    /// In local units. Without it, the sprite's own size.
    std::optional<Vec2> size;
    bool flipX = false;
    bool flipY = false;
    /// Adds its light to what lies behind, as a glow does.
    bool additive = false;
    /// How it treats a `SpriteMask` beside one of its ancestors.
    MaskInteraction maskInteraction = MaskInteraction::None;

private:
    Rect UnflippedBounds() const;
    Vec2 Flip() const { return {flipX ? -1 : 1, flipY ? -1 : 1}; }
};

} // namespace tallowby::platform
