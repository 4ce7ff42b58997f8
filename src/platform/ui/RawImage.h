#pragma once

#include <memory>

#include "platform/ui/Graphic.h"

namespace tallowby::platform {

class Texture;

/// A texture over its node's rectangle: a camera's picture, or a repeating pattern. Without one it shows nothing.
/// Fields: `texture`, `uvMin`, `uvMax`, and those of `Graphic`.
class RawImage : public Graphic {
public:
    void Bind(Fields& fields) override;
    void Draw(DrawList& list) override;

    std::shared_ptr<Texture> texture;
    /// The part shown, in texture sizes from its bottom left corner.
    Rect uvRect{{0, 0}, {1, 1}};
};

} // namespace tallowby::platform
