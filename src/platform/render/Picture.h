#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bitmap.h"

namespace tallowby::platform {

struct TextureData;

/// The part of a material that the shader and the stencil carry out.
struct Shading {
    enum class StencilTest { Always, Equal, NotEqual };

    float saturation = 1;
    float brightness = 1;
    float flash = 0;
    StencilTest stencilTest = StencilTest::Always;
    int stencilValue = 0;
    bool writesStencil = false;
    bool writesColor = true;

    bool ChangesColor() const { return saturation != 1 || brightness != 1 || flash != 0; }
    bool UsesStencil() const { return writesStencil || stencilTest != StencilTest::Always; }
    bool operator==(const Shading&) const = default;
};

/// A texture that scales the opacity of what is drawn.
struct MaskShape {
    std::shared_ptr<TextureData> texture;
    /// Takes the shape to the square from (0, 0) to (1, 1), outside which the mask counts as 0.
    Mat4 worldToShape{1};
    Vec2 uvBottomLeft{0, 1};
    Vec2 uvTopRight{1, 0};
    /// Whether the red channel is read instead of the alpha.
    bool readsRed = false;
    bool inverted = false;

    bool operator==(const MaskShape&) const = default;
};

struct BatchStyle {
    Shading shading;
    /// In pixels of the target.
    std::optional<Rect> scissor;
    std::optional<MaskShape> mask;

    bool operator==(const BatchStyle&) const = default;
};

/// One draw call.
struct Batch {
    std::shared_ptr<TextureData> texture;
    BatchStyle style;
    int firstQuad = 0;
    int quadCount = 0;
};

/// In world space, with a premultiplied colour.
struct PackedVertex {
    Vec3 position;
    Vec2 uv;
    Pixel color;
};

/// All that one camera sees, ready for the GL side and independent of the scene it was taken from.
struct Picture {
    Mat4 worldToClip{1};
    /// In pixels from the bottom left of the target.
    Rect viewport;
    std::optional<Color> clearColor;
    /// Four to a quad.
    std::vector<PackedVertex> vertices;
    std::vector<Batch> batches;
};

} // namespace tallowby::platform
