/*
 * Ties the lifetime of a GL name to a C++ object, with the matching pair of GL functions fixed at
 * compile time.
 */
#pragma once

#include <GLES3/gl3.h>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

/// Owns one GL name. It must go before its context does.
template <auto Generate, auto Delete>
class GlObject {
public:
    GlObject() { Generate(1, &_name); }
    // A copy would delete the same name twice. This also rules out moving, so holders must
    // construct it in place.
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    ~GlObject() { Delete(1, &_name); }

    GLuint Name() const { return _name; }

private:
    GLuint _name = 0;
};

using GlBuffer = GlObject<glGenBuffers, glDeleteBuffers>;
using GlFramebuffer = GlObject<glGenFramebuffers, glDeleteFramebuffers>;
using GlRenderbuffer = GlObject<glGenRenderbuffers, glDeleteRenderbuffers>;
using GlTextureName = GlObject<glGenTextures, glDeleteTextures>;
using GlVertexArray = GlObject<glGenVertexArrays, glDeleteVertexArrays>;

} // namespace tallowby::platform
