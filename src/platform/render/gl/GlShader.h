#pragma once

#include <GLES3/gl3.h>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace tallowby::platform {

struct BatchStyle;
class GlTexture;

/// The one sprite shader, compiled with only the features that a style needs: in software GL every instruction
/// costs. It reads the picture from texture unit 0 and the mask from unit 1.
class GlShader {
public:
    static constexpr int VARIANT_COUNT = 32;
    static constexpr float MIPMAP_BIAS = platform::MIPMAP_BIAS;
    /// Of a style drawn with a picture as it is now bound. A plain white picture is not read: under software GL a
    /// texture read is much of a pixel's cost, and a plain colour (a dimmed screen, a flash) may cover the whole
    /// screen. One that is read from a single level is read without the bias, which would only make software GL work
    /// out a level for every pixel.
    static int VariantOf(const BatchStyle& style, const GlTexture& picture);

    explicit GlShader(int variant);
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;
    ~GlShader() { glDeleteProgram(_program); }

    void Use(const Mat4& worldToClip, const BatchStyle& style) const;

private:
    GLuint _program;
    GLint _worldToClip;
    GLint _adjustment;
    GLint _worldToMask;
    GLint _maskRegion;
    GLint _maskChannel;
    GLint _maskInverted;
};

} // namespace tallowby::platform
