#include "platform/render/gl/GlPainter.h"

#include <algorithm>
#include <bit>
#include <chrono>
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

/// Works out the mipmap level that GL reads for every pixel of a flat triangle, and tells whether it is sure of it and
/// it is the same as `level`, found for the rest of the batch so far. Without `level`, sets it.
bool AgreesOnLevel(const std::array<Vec3, 3>& pixels, const std::array<Vec2, 3>& texels, int lastLevel,
                   std::optional<int>& level) {
    const glm::mat2 edges(Vec2(pixels[1]) - Vec2(pixels[0]), Vec2(pixels[2]) - Vec2(pixels[0]));
    const float area = glm::determinant(edges);
    if (std::abs(area) < 1e-3f)
        return true; // covers no pixel
    const glm::mat2 steps = glm::mat2(texels[1] - texels[0], texels[2] - texels[0]) * glm::inverse(edges);
    // The level as GL defines it: the base-2 logarithm of the texels that one pixel step crosses, the longer way.
    const float rho = std::max(glm::length(steps[0]), glm::length(steps[1]));
    const float chosen = std::log2(std::max(rho, 1e-6f)) + GlShader::MIPMAP_BIAS;
    // The finest level serves both magnifying and anything up to half a level of shrinking; beyond, the nearest level.
    const float rounded = std::max(std::round(chosen), 0.0f);
    const bool isSure = chosen <= 0.5f - MIPMAP_LEVEL_MARGIN ||
                        chosen >= static_cast<float>(lastLevel) + 0.5f + MIPMAP_LEVEL_MARGIN ||
                        std::abs(chosen - rounded) <= 0.5f - MIPMAP_LEVEL_MARGIN;
    const int found = std::min(static_cast<int>(rounded), lastLevel);
    if (!isSure || (level && *level != found))
        return false;
    level = found;
    return true;
}

/// The one mipmap level that GL would read for every pixel of a batch, if there is one and it can be told. A picture
/// seen in perspective has no such level.
std::optional<int> SingleLevelOf(const Batch& batch, const Picture& picture, const Mat4& worldToClip, Vec2 textureSize,
                                 int lastLevel) {
    const Vec2 halfViewport = picture.viewport.Size() * 0.5f;
    std::optional<int> level;
    for (int quad = batch.firstQuad; quad < batch.firstQuad + batch.quadCount; ++quad) {
        std::array<Vec3, 4> pixels;
        std::array<Vec2, 4> texels;
        for (size_t k = 0; k < 4; ++k) {
            const PackedVertex& vertex = picture.vertices[4 * static_cast<size_t>(quad) + k];
            const Vec4 clip = worldToClip * Vec4(vertex.position, 1);
            pixels[k] = Vec3(Vec2(clip) / clip.w * halfViewport, clip.w);
            texels[k] = vertex.uv * textureSize;
        }
        for (size_t k = 1; k < 4; ++k)
            if (!(pixels[0].z > 0) || std::abs(pixels[k].z - pixels[0].z) > 1e-5f * pixels[0].z)
                return std::nullopt;
        if (!AgreesOnLevel({pixels[0], pixels[1], pixels[2]}, {texels[0], texels[1], texels[2]}, lastLevel, level) ||
            !AgreesOnLevel({pixels[0], pixels[2], pixels[3]}, {texels[0], texels[2], texels[3]}, lastLevel, level))
            return std::nullopt;
    }
    return level;
}

/// Whether GL would read a smaller mipmap level than the first for some pixel of a batch, or it cannot be told.
bool IsShrunk(const Batch& batch, const Picture& picture, const Mat4& worldToClip, Vec2 textureSize) {
    return SingleLevelOf(batch, picture, worldToClip, textureSize, GlTexture::LAST_MIPMAP_LEVEL) != 0;
}

/// Whether the batch covers what lies under it wholly, so that blending would change nothing.
bool IsOpaque(const Batch& batch, const Picture& picture, const GlTexture& texture) {
    if (!texture.IsOpaque() || batch.style.mask || !batch.style.shading.writesColor)
        return false;
    const auto first = picture.vertices.begin() + 4 * static_cast<ptrdiff_t>(batch.firstQuad);
    return std::all_of(first, first + 4 * static_cast<ptrdiff_t>(batch.quadCount),
                       [](const PackedVertex& vertex) { return vertex.color.a == 255; });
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

    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view name = renderer ? renderer : "";
    _finishesTargets =
        name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos;
}

GlTexture& GlPainter::Find(const Target& data) {
    return _textures.try_emplace(data.get(), data).first->second.texture;
}

GlTexture& GlPainter::FindDrawn(const Target& data) {
    Resident& resident = _textures.try_emplace(data.get(), data).first->second;
    resident.awaitsDrawing = false;
    return resident.texture;
}

void GlPainter::DecodeAhead(const Target& data) {
    if (data->source != TextureData::Source::Png || _textures.contains(data.get()) || _ahead.contains(data.get()))
        return;
    _ahead.emplace(data.get(), Mipmapping{data, std::async(std::launch::async, [png = data->png, name = data->name] {
                                              return DecodedPicture(png, name, GlTexture::LAST_MIPMAP_LEVEL);
                                          })});
}

void GlPainter::UploadDecodedAhead() {
    const auto ready = std::ranges::find_if(_ahead, [](const auto& entry) {
        return entry.second.decoded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (ready == _ahead.end())
        return;
    const Target data = ready->second.owner.lock();
    std::future<DecodedPicture> decoded = std::move(ready->second.decoded);
    _ahead.erase(ready);
    if (!data || _textures.contains(data.get()))
        return;
    try {
        const DecodedPicture picture = decoded.get();
        // With every level decoded: the first drawing chooses among them as it would have had they been made then.
        _textures.try_emplace(data.get(), data, &picture).first->second.awaitsDrawing = true;
    } catch (const std::exception&) {
        // Decoded again when first drawn, which reports it.
    }
}

void GlPainter::Sweep() {
    std::erase_if(_textures, [](const auto& entry) { return entry.second.owner.expired(); });
    std::erase_if(_ahead, [](const auto& entry) { return entry.second.owner.expired(); });
}

void GlPainter::UploadNew(const Picture& picture, const Mat4& worldToClip) {
    struct Fresh {
        Target data;
        int extraLevels = 0;
    };
    std::vector<Fresh> fresh;
    const auto consider = [&](const Target& data, const Batch* drawn) {
        if (data->source != TextureData::Source::Png || _textures.contains(data.get()))
            return;
        auto found = std::ranges::find(fresh, data, &Fresh::data);
        if (found == fresh.end())
            found = fresh.insert(fresh.end(), {data});
        if (found->extraLevels == 0 &&
            (!drawn || IsShrunk(*drawn, picture, worldToClip, Vec2(data->width, data->height))))
            found->extraLevels = GlTexture::LAST_MIPMAP_LEVEL;
    };
    for (const Batch& batch : picture.batches) {
        consider(batch.texture, &batch);
        if (batch.style.mask)
            consider(batch.style.mask->texture, nullptr);
    }
    // Those decoded ahead are uploaded as they are, or with their first level alone if they are not drawn shrunk.
    std::erase_if(fresh, [&](const Fresh& picture) {
        const auto ahead = _ahead.find(picture.data.get());
        if (ahead == _ahead.end())
            return false;
        std::future<DecodedPicture> decoded = std::move(ahead->second.decoded);
        _ahead.erase(ahead);
        try {
            DecodedPicture whole = decoded.get();
            if (picture.extraLevels == 0)
                whole.KeepFirstLevel();
            _textures.try_emplace(picture.data.get(), picture.data, &whole);
            return true;
        } catch (const std::exception&) {
            return false; // decoded again below, which reports it
        }
    });

    const size_t threads = std::max(std::thread::hardware_concurrency(), 2u);
    const auto bytesOf = [](const Fresh& picture) {
        return DecodedPicture::BytesFor(picture.data->width, picture.data->height, picture.extraLevels);
    };
    for (auto first = fresh.begin(); first != fresh.end();) {
        // The decoded pictures of one group are held at once, so a group stays within the budget.
        auto end = std::next(first);
        for (size_t bytes = bytesOf(*first); end != fresh.end() && static_cast<size_t>(end - first) < threads &&
                                             bytes + bytesOf(*end) <= DECODING_BUDGET_BYTES;
             ++end)
            bytes += bytesOf(*end);

        // One alone is decoded here, sparing a thread.
        const auto decode = [](const Fresh& picture) {
            return DecodedPicture(picture.data->png, picture.data->name, picture.extraLevels);
        };
        std::vector<std::future<DecodedPicture>> decodes;
        for (auto next = first; next != end; ++next)
            decodes.push_back(
                std::async(end - first > 1 ? std::launch::async : std::launch::deferred, decode, std::cref(*next)));
        for (auto& decoded : decodes) {
            const Target& data = (first++)->data;
            try {
                const DecodedPicture picture = decoded.get();
                _textures.try_emplace(data.get(), data, &picture);
            } catch (const std::exception&) {
                // Left to the upload on this thread, which reports it.
            }
        }
    }
}

void GlPainter::AddMipmapsWhereShrunk(const Picture& picture, const Mat4& worldToClip) {
    // Those made on other threads since the last picture come first.
    for (auto pending = _mipmapping.begin(); pending != _mipmapping.end();) {
        if (pending->second.decoded.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++pending;
            continue;
        }
        AdoptMipmaps(pending->first, pending->second);
        pending = _mipmapping.erase(pending);
    }

    const auto ask = [&](const Target& data, const Batch* drawn) {
        if (data->source != TextureData::Source::Png || _mipmapping.contains(data.get()))
            return;
        Resident& resident = _textures.at(data.get());
        if (resident.texture.LastLevel() > 0 || resident.mipmapsAsked ||
            (drawn && !IsShrunk(*drawn, picture, worldToClip, resident.texture.PictureSize())))
            return;
        resident.mipmapsAsked = true;
        // Waiting, it is decoded here.
        Mipmapping pending{data, std::async(_waitsForMipmaps ? std::launch::deferred : std::launch::async,
                                            [png = data->png, name = data->name] {
                                                return DecodedPicture(png, name, GlTexture::LAST_MIPMAP_LEVEL);
                                            })};
        if (_waitsForMipmaps)
            AdoptMipmaps(data.get(), pending);
        else
            _mipmapping.emplace(data.get(), std::move(pending));
    };
    for (const Batch& batch : picture.batches) {
        ask(batch.texture, &batch);
        if (batch.style.mask)
            ask(batch.style.mask->texture, nullptr);
    }
}

void GlPainter::AdoptMipmaps(const TextureData* key, Mipmapping& pending) {
    const Target data = pending.owner.lock();
    const auto resident = _textures.find(key);
    if (!data || resident == _textures.end() || resident->second.owner.lock() != data ||
        resident->second.texture.LastLevel() > 0)
        return;
    try {
        const DecodedPicture decoded = pending.decoded.get();
        _textures.erase(resident);
        _textures.try_emplace(key, data, &decoded).first->second.mipmapsAsked = true;
    } catch (const std::exception&) {
        // The picture was decoded once, and stays as it was.
    }
}

void GlPainter::ReleaseDecoded(const std::unordered_set<const TextureData*>& kept) {
    std::erase_if(_textures, [&](const auto& entry) {
        const auto owner = entry.second.owner.lock();
        return !owner || (owner->source == TextureData::Source::Png && !kept.contains(entry.first) &&
                          !entry.second.awaitsDrawing);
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
    const Mat4 worldToClip = glm::scale(Mat4(1), {1, target ? -1 : 1, 1}) * picture.worldToClip;
    UploadNew(picture, worldToClip);
    bool usesStencil = false;
    for (const Batch& batch : picture.batches) {
        Prepare(batch.texture);
        if (batch.style.mask)
            Prepare(batch.style.mask->texture);
        usesStencil |= batch.style.shading.UsesStencil();
    }
    AddMipmapsWhereShrunk(picture, worldToClip);

    Bind(target, usesStencil);
    const glm::ivec4 viewport = GlRect(picture.viewport, target.get());
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    SetScissor(picture.viewport, target.get());
    if (picture.clearColor)
        ClearColor(*picture.clearColor);
    if (usesStencil)
        glClear(GL_STENCIL_BUFFER_BIT);

    Upload(picture.vertices);
    for (const Batch& batch : picture.batches) {
        SetScissor(batch.style.scissor.value_or(picture.viewport), target.get());
        DrawBatch(batch, picture, worldToClip);
    }
    if (target && _finishesTargets)
        glFinish();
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

void GlPainter::DrawBatch(const Batch& batch, const Picture& picture, const Mat4& worldToClip) {
    GlTexture& texture = FindDrawn(batch.texture);
    glBindTexture(GL_TEXTURE_2D, texture.Name());
    if (texture.LastLevel() > 0)
        texture.SampleLevel(SingleLevelOf(batch, picture, worldToClip, texture.PictureSize(), texture.LastLevel()));
    const int variant = GlShader::VariantOf(batch.style, texture);
    if (!_shaders[variant])
        _shaders[variant].emplace(variant);
    _shaders[variant]->Use(worldToClip, batch.style);
    SetWriting(batch.style.shading);

    if (batch.style.mask) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, FindDrawn(batch.style.mask->texture).Name());
        glActiveTexture(GL_TEXTURE0);
    }
    SetBlending(!IsOpaque(batch, picture, texture));
    glDrawElements(GL_TRIANGLES, batch.quadCount * QUAD_INDICES.size(), GL_UNSIGNED_INT,
                   BufferOffset(batch.firstQuad * sizeof(QUAD_INDICES)));
}

void GlPainter::SetBlending(bool enabled) {
    if (enabled == _blends)
        return;
    _blends = enabled;
    if (enabled)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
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
