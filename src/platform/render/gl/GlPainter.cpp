#include "platform/render/gl/GlPainter.h"

#include <algorithm>
#include <bit>
#include <future>
#include <thread>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/DecodedPicture.h"
#include "platform/render/TextureData.h"

namespace tallowby::platform {
namespace {

constexpr std::array<GLuint, 6> QUAD_INDICES{0, 1, 2, 0, 2, 3};
constexpr GLuint ALL_BITS = 0xff;
/// Decoded pictures waiting for their upload, at most.
constexpr size_t DECODING_BUDGET_BYTES = 16 << 20;

const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

/// x, y, width and height as GL counts them. A texture is drawn upside down, to have its top row first like any other.
glm::ivec4 GlRect(const Rect& rect, const TextureData* target) {
    return {rect.min.x, target ? static_cast<float>(target->height) - rect.max.y : rect.min.y, rect.Width(),
            rect.Height()};
}

void SetScissor(const Rect& rect, const TextureData* target) {
    const glm::ivec4 box = GlRect(rect, target);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.z, box.w);
}

void ClearColor(const Color& color) {
    glColorMask(true, true, true, true);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

GLenum GlComparison(Shading::StencilTest test) {
    switch (test) {
    case Shading::StencilTest::Equal: return GL_EQUAL;
    case Shading::StencilTest::NotEqual: return GL_NOTEQUAL;
    case Shading::StencilTest::Always: break;
    }
    return GL_ALWAYS;
}

void SetWriting(const Shading& shading) {
    glColorMask(shading.writesColor, shading.writesColor, shading.writesColor, shading.writesColor);
    if (!shading.UsesStencil()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GlComparison(shading.stencilTest), shading.stencilValue, ALL_BITS);
    glStencilOp(GL_KEEP, GL_KEEP, shading.writesStencil ? GL_REPLACE : GL_KEEP);
}

} // namespace

GlPainter::GlPainter() {
    glBindVertexArray(_layout.Name());
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.Name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices.Name());
    const auto describe = [](GLuint attribute, GLint count, GLenum type, size_t offset) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, count, type, type != GL_FLOAT, sizeof(PackedVertex), BufferOffset(offset));
    };
    describe(0, 3, GL_FLOAT, offsetof(PackedVertex, position));
    describe(1, 2, GL_FLOAT, offsetof(PackedVertex, uv));
    describe(2, 4, GL_UNSIGNED_BYTE, offsetof(PackedVertex, color));

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

GlTexture& GlPainter::Find(const Target& data) {
    return _textures.try_emplace(data.get(), data).first->second.texture;
}

void GlPainter::Sweep() {
    std::erase_if(_textures, [](const auto& entry) { return entry.second.owner.expired(); });
}

void GlPainter::UploadNew(const Picture& picture) {
    std::vector<Target> fresh;
    const auto consider = [&](const Target& data) {
        if (data->source == TextureData::Source::Png && !_textures.contains(data.get()) &&
            std::ranges::find(fresh, data) == fresh.end())
            fresh.push_back(data);
    };
    for (const Batch& batch : picture.batches) {
        consider(batch.texture);
        if (batch.style.mask)
            consider(batch.style.mask->texture);
    }
    if (fresh.size() < 2)
        return;

    const size_t threads = std::max(std::thread::hardware_concurrency(), 2u);
    const auto bytesOf = [](const Target& data) {
        return DecodedPicture::BytesFor(data->width, data->height, GlTexture::LAST_MIPMAP_LEVEL);
    };
    for (auto first = fresh.begin(); first != fresh.end();) {
        // The decoded pictures of one group are held at once, so a group stays within the budget.
        auto end = std::next(first);
        for (size_t bytes = bytesOf(*first); end != fresh.end() && static_cast<size_t>(end - first) < threads &&
                                             bytes + bytesOf(*end) <= DECODING_BUDGET_BYTES;
             ++end)
            bytes += bytesOf(*end);

        std::vector<std::future<DecodedPicture>> decodes;
        for (auto data = first; data != end; ++data) {
            decodes.push_back(std::async(std::launch::async, [&data = **data] {
                return DecodedPicture(data.png, data.name, GlTexture::LAST_MIPMAP_LEVEL);
            }));
        }
        for (auto& decode : decodes) {
            const Target& data = *first++;
            try {
                const DecodedPicture decoded = decode.get();
                _textures.try_emplace(data.get(), data, &decoded);
            } catch (const std::exception&) {
                // Left to the upload on this thread, which reports it.
            }
        }
    }
}

void GlPainter::ReleaseDecoded(const std::unordered_set<const TextureData*>& kept) {
    std::erase_if(_textures, [&](const auto& entry) {
        const auto owner = entry.second.owner.lock();
        return !owner || (owner->source == TextureData::Source::Png && !kept.contains(entry.first));
    });
}

void GlPainter::Prepare(const Target& data) {
    Find(data).Refresh(*data);
    if (const auto pending = std::move(data->pendingPicture)) {
        Clear(data, pending->clearColor.value_or(colors::CLEAR));
        Paint(data, *pending);
    }
}

void GlPainter::Bind(const Target& target, bool withStencil) {
    if (target)
        Find(target).BindAsTarget(*target, withStencil);
    else
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlPainter::Clear(const Target& target, const Color& color) {
    Bind(target, false);
    glDisable(GL_SCISSOR_TEST);
    ClearColor(color);
}

void GlPainter::Paint(const Target& target, const Picture& picture) {
    if (picture.viewport.Width() <= 0 || picture.viewport.Height() <= 0)
        return;
    UploadNew(picture);
    bool usesStencil = false;
    for (const Batch& batch : picture.batches) {
        Prepare(batch.texture);
        if (batch.style.mask)
            Prepare(batch.style.mask->texture);
        usesStencil |= batch.style.shading.UsesStencil();
    }

    Bind(target, usesStencil);
    const glm::ivec4 viewport = GlRect(picture.viewport, target.get());
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    SetScissor(picture.viewport, target.get());
    if (picture.clearColor)
        ClearColor(*picture.clearColor);
    if (usesStencil)
        glClear(GL_STENCIL_BUFFER_BIT);

    Upload(picture.vertices);
    const Mat4 worldToClip = glm::scale(Mat4(1), {1, target ? -1 : 1, 1}) * picture.worldToClip;
    for (const Batch& batch : picture.batches) {
        SetScissor(batch.style.scissor.value_or(picture.viewport), target.get());
        DrawBatch(batch, worldToClip);
    }
}

void GlPainter::Upload(const std::vector<PackedVertex>& vertices) {
    glBufferData(GL_ARRAY_BUFFER, std::span(vertices).size_bytes(), vertices.data(), GL_STREAM_DRAW);
    if (vertices.size() / 4 <= _indexedQuads)
        return;
    _indexedQuads = std::bit_ceil(vertices.size() / 4);
    std::vector<GLuint> indices;
    for (GLuint quad = 0; quad < _indexedQuads; ++quad)
        for (const GLuint corner : QUAD_INDICES)
            indices.push_back(4 * quad + corner);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
}

void GlPainter::DrawBatch(const Batch& batch, const Mat4& worldToClip) {
    const int variant = GlShader::VariantOf(batch.style);
    if (!_shaders[variant])
        _shaders[variant].emplace(variant);
    _shaders[variant]->Use(worldToClip, batch.style);
    SetWriting(batch.style.shading);

    if (batch.style.mask) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, Find(batch.style.mask->texture).Name());
        glActiveTexture(GL_TEXTURE0);
    }
    glBindTexture(GL_TEXTURE_2D, Find(batch.texture).Name());
    glDrawElements(GL_TRIANGLES, batch.quadCount * QUAD_INDICES.size(), GL_UNSIGNED_INT,
                   BufferOffset(batch.firstQuad * sizeof(QUAD_INDICES)));
}

Bitmap GlPainter::Read(const Target& target) {
    Prepare(target);
    Bind(target, false);
    Bitmap bitmap{target->width, target->height};
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    glReadPixels(0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return bitmap;
}

} // namespace tallowby::platform
