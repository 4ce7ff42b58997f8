/*
 * Builds a GLSL ES 3.00 program for one set of features by putting their defines ahead of two
 * shared source bodies, then sets its uniforms before drawing. `VariantOf` turns a style and the
 * picture's present reading state into a bit mask, which the constructor compiles and links. `Use`
 * makes the program current and fills the uniforms that the style calls for, so the style must be
 * one whose mask the program was built from.
 */
#include "platform/render/gl/GlShader.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/Picture.h"
#include "platform/render/gl/GlTexture.h"

namespace tallowby::platform {
namespace {

// Bits of a variant, which together run from 0 to 31. A masked style with a picture read from one
// level is 2 + 16 = 18.
enum Feature { ADJUSTED = 1, MASKED = 2, CUT_OUT = 4, PLAIN = 8, ONE_LEVEL = 16 };

// `maskPlace` is handed on undivided, with its w, so that the division happens per pixel and holds
// under perspective too.
constexpr const char* VERTEX_SOURCE = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
uniform mat4 worldToClip;
out vec2 uv;
out vec4 tint;
#if MASKED
uniform mat4 worldToMask;
out vec3 maskPlace;
#endif

void main() {
    gl_Position = worldToClip * position;
    uv = vertexUv;
    tint = vertexColor;
#if MASKED
    maskPlace = (worldToMask * position).xyw;
#endif
}
)";

// Colours are premultiplied, so a flash mixes towards the alpha, not towards 1, and clear pixels
// stay clear. The cut-out test comes before the tint, so a faded tint does not change which pixels
// are kept. Outside the mask's unit square the cover counts as 0. A cover of 0.25 leaves a quarter
// of the pixel, or |1 - 0.25| = 0.75 of it when inverted.
constexpr const char* FRAGMENT_SOURCE = R"(
precision highp float;
in vec2 uv;
in vec4 tint;
uniform sampler2D picture;
out vec4 result;
#if ADJUSTED
uniform vec3 adjustment; // saturation, brightness, flash
#endif
#if MASKED
in vec3 maskPlace;
uniform sampler2D mask;
uniform vec4 maskRegion;
uniform vec4 maskChannel;
uniform float maskInverted;
#endif

void main() {
#if PLAIN
    vec4 texel = vec4(1.0);
#elif ONE_LEVEL
    vec4 texel = texture(picture, uv);
#else
    vec4 texel = texture(picture, uv, MIPMAP_BIAS);
#endif
#if CUT_OUT
    if (texel.a < 0.5)
        discard;
#endif
    result = texel * tint;
#if ADJUSTED
    vec3 grey = vec3(dot(result.rgb, vec3(0.299, 0.587, 0.114)));
    result.rgb = mix(mix(grey, result.rgb, adjustment.x) * adjustment.y, vec3(result.a), adjustment.z);
#endif
#if MASKED
    vec2 place = maskPlace.xy / maskPlace.z;
    vec2 inside = step(0.0, place) * step(place, vec2(1.0));
    float cover = dot(texture(mask, mix(maskRegion.xy, maskRegion.zw, place), MIPMAP_BIAS), maskChannel);
    result *= abs(maskInverted - cover * inside.x * inside.y);
#endif
}
)";

void AttachStage(GLuint program, GLenum stage, int variant, const char* body) {
    // The version line must come first in GLSL ES. A feature's define holds its bit, such as 4,
    // and `#if` takes anything but 0 as true. The bias is printed with decimals because GLSL ES
    // does not turn an integer into a float by itself.
    const std::string source =
        fmt::format("#version 300 es\n#define ADJUSTED {}\n#define MASKED {}\n#define CUT_OUT {}\n#define PLAIN {}\n"
                    "#define ONE_LEVEL {}\n#define MIPMAP_BIAS {:.2f}\n{}",
                    variant & ADJUSTED, variant & MASKED, variant & CUT_OUT, variant & PLAIN, variant & ONE_LEVEL,
                    GlShader::MIPMAP_BIAS, body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader for deletion: GL keeps it while it is attached to the program.
    glDeleteShader(shader);
}

GLuint Link(int variant) {
    const GLuint program = glCreateProgram();
    AttachStage(program, GL_VERTEX_SHADER, variant, VERTEX_SOURCE);
    AttachStage(program, GL_FRAGMENT_SHADER, variant, FRAGMENT_SOURCE);
    glLinkProgram(program);

    // A stage that did not compile makes the link fail too, so this one check covers both stages.
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        std::array<char, 1024> log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        // The exception leaves the constructor before there is a `GlShader` whose destructor could
        // free the program.
        glDeleteProgram(program);
        throw std::runtime_error(fmt::format("The graphics driver refused the sprite shader: {}", log.data()));
    }
    return program;
}

} // namespace

int GlShader::VariantOf(const BatchStyle& style, const GlTexture& picture) {
    // The answer changes with `SampleLevel`, so the level has to be settled before the variant is
    // chosen.
    const int reading = picture.IsPlainWhite() ? PLAIN : picture.ReadsOneLevel() ? ONE_LEVEL : 0;
    return (style.shading.ChangesColor() ? ADJUSTED : 0) | (style.mask ? MASKED : 0) |
           (style.shading.writesStencil ? CUT_OUT : 0) | reading;
}

// `_program` is declared first and so is linked before the locations are asked for. A uniform that
// the variant leaves out has location -1, which GL ignores when it is set.
GlShader::GlShader(int variant)
    : _program(Link(variant)), _worldToClip(glGetUniformLocation(_program, "worldToClip")),
      _adjustment(glGetUniformLocation(_program, "adjustment")),
      _worldToMask(glGetUniformLocation(_program, "worldToMask")),
      _maskRegion(glGetUniformLocation(_program, "maskRegion")),
      _maskChannel(glGetUniformLocation(_program, "maskChannel")),
      _maskInverted(glGetUniformLocation(_program, "maskInverted")) {
    // `glUniform1i` acts on the current program. The unit then stays with the program, and
    // `picture` keeps its initial unit 0.
    glUseProgram(_program);
    glUniform1i(glGetUniformLocation(_program, "mask"), 1);
}

void GlShader::Use(const Mat4& worldToClip, const BatchStyle& style) const {
    glUseProgram(_program);
    glUniformMatrix4fv(_worldToClip, 1, GL_FALSE, glm::value_ptr(worldToClip));
    if (const Shading& shading = style.shading; shading.ChangesColor())
        glUniform3f(_adjustment, shading.saturation, shading.brightness, shading.flash);
    if (const auto& mask = style.mask) {
        glUniformMatrix4fv(_worldToMask, 1, GL_FALSE, glm::value_ptr(mask->worldToShape));
        glUniform4f(_maskRegion, mask->uvBottomLeft.x, mask->uvBottomLeft.y, mask->uvTopRight.x, mask->uvTopRight.y);
        // Picks the channel by a dot product: (1, 0, 0, 0) reads red, (0, 0, 0, 1) reads alpha.
        glUniform4f(_maskChannel, mask->readsRed, 0, 0, !mask->readsRed);
        glUniform1f(_maskInverted, mask->inverted);
    }
}

} // namespace tallowby::platform
