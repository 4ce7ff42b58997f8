#pragma once

#include <memory>

#include "platform/ui/Graphic.h"

namespace tallowby::platform {

class Sprite;

/// A sprite over its node's rectangle; without a sprite, plain colour. A node that wakes with no size takes the
/// sprite's.
///
/// Fields: `sprite`, `mode` (sliced, simple, tiled, filled), `keepAspect`, `borderScale`, `fillCenter`,
/// `fillMethod` (right, left, up, down, clockwise, counterClockwise), `fillAmount`, and those of `Graphic`.
class Image : public Graphic {
public:
    enum class Mode {
        /// Keeps the sprite's border, if it has one, and stretches the rest.
        Sliced,
        Simple,
        Tiled,
        /// Shows `fillAmount` of it. A bar with a border keeps both its ends.
        Filled
    };
    /// The way in which a filled image grows. The two round ones start at the top.
    enum class FillMethod { Right, Left, Up, Down, Clockwise, CounterClockwise };

    /// Gives the node the size of the sprite.
    void SetNativeSize();

    void Bind(Fields& fields) override;
    void Draw(DrawList& list) override;

    std::shared_ptr<Sprite> sprite;
    Mode mode = Mode::Sliced;
    /// Shows the sprite undistorted, as large as fits in the rectangle.
    bool keepAspect = false;
    /// Scales the border, and the tiles of a tiled image.
    float borderScale = 1;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Right;
    float fillAmount = 1;

protected:
    void OnWake() override;

private:
    Rect DrawnRect() const;
    void DrawBar(DrawList& list, const Sprite& shown, const Rect& rect) const;
    void DrawSector(DrawList& list, const Sprite& shown, const Rect& rect) const;
};

} // namespace tallowby::platform
