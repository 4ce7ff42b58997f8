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
/// What a draw call costs software GL, in the pixels it would spare choosing a mipmap level for each: about the same
/// time.
constexpr float DRAW_CALL_PIXELS = 16384;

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

/// What a triangle or a quad tells of the mipmap level that GL reads for its pixels: a level, `ANY_LEVEL` when it
/// covers no pixel, or `MIXED_LEVELS` when it cannot be told, as near where GL would change levels or in perspective.
constexpr int ANY_LEVEL = -1;
constexpr int MIXED_LEVELS = -2;

/// Works out the mipmap level that GL reads for every pixel of a flat triangle.
int TriangleLevel(const std::array<Vec2, 3>& pixels, const std::array<Vec2, 3>& texels, int lastLevel) {
    const glm::mat2 edges(pixels[1] - pixels[0], pixels[2] - pixels[0]);
    const float area = glm::determinant(edges);
    if (std::abs(area) < 1e-3f)
        return ANY_LEVEL;
    const glm::mat2 steps = glm::mat2(texels[1] - texels[0], texels[2] - texels[0]) * glm::inverse(edges);
    // The level as GL defines it: the base-2 logarithm of the texels that one pixel step crosses, the longer way.
    const float rho = std::max(glm::length(steps[0]), glm::length(steps[1]));
    const float chosen = std::log2(std::max(rho, 1e-6f)) + GlShader::MIPMAP_BIAS;
    // The finest level serves both magnifying and anything up to half a level of shrinking; beyond, the nearest level.
    const float rounded = std::max(std::round(chosen), 0.0f);
    const bool isSure = chosen <= 0.5f - MIPMAP_LEVEL_MARGIN ||
                        chosen >= static_cast<float>(lastLevel) + 0.5f + MIPMAP_LEVEL_MARGIN ||
                        std::abs(chosen - rounded) <= 0.5f - MIPMAP_LEVEL_MARGIN;
    return isSure ? std::min(static_cast<int>(rounded), lastLevel) : MIXED_LEVELS;
}

/// Two findings as one, for what covers the pixels of both.
int Joined(int first, int second) {
    if (first == ANY_LEVEL)
        return second;
    if (second == ANY_LEVEL)
        return first;
    return first == second ? first : MIXED_LEVELS;
}

/// A quad of a picture where the screen sees it, and the level that GL reads for its pixels.
struct QuadOnScreen {
    int level = ANY_LEVEL;
    float pixels = 0;
};

QuadOnScreen SeeQuad(const Picture& picture, int quad, const Mat4& worldToClip, Vec2 textureSize, int lastLevel) {
    const Vec2 halfViewport = picture.viewport.Size() * 0.5f;
    std::array<Vec2, 4> pixels;
    std::array<Vec2, 4> texels;
    std::array<float, 4> depths{};
    for (size_t k = 0; k < 4; ++k) {
        const PackedVertex& vertex = picture.vertices[4 * static_cast<size_t>(quad) + k];
        const Vec4 clip = worldToClip * Vec4(vertex.position, 1);
        pixels[k] = Vec2(clip) / clip.w * halfViewport;
        depths[k] = clip.w;
        texels[k] = vertex.uv * textureSize;
    }
    const float twiceArea = glm::determinant(glm::mat2(pixels[2] - pixels[0], pixels[3] - pixels[1]));
    const QuadOnScreen mixed{MIXED_LEVELS, std::abs(twiceArea) / 2};
    for (size_t k = 1; k < 4; ++k)
        if (!(depths[0] > 0) || std::abs(depths[k] - depths[0]) > 1e-5f * depths[0])
            return mixed;
    return {Joined(TriangleLevel({pixels[0], pixels[1], pixels[2]}, {texels[0], texels[1], texels[2]}, lastLevel),
                   TriangleLevel({pixels[0], pixels[2], pixels[3]}, {texels[0], texels[2], texels[3]}, lastLevel)),
            mixed.pixels};
}

/// The one mipmap level that GL would read for every pixel of a batch, if there is one and it can be told.
std::optional<int> SingleLevelOf(const Batch& batch, const Picture& picture, const Mat4& worldToClip, Vec2 textureSize,
                                 int lastLevel) {
    int level = ANY_LEVEL;
    for (int quad = batch.firstQuad; quad < batch.firstQuad + batch.quadCount && level != MIXED_LEVELS; ++quad)
        level = Joined(level, SeeQuad(picture, quad, worldToClip, textureSize, lastLevel).level);
    return level >= 0 ? std::optional(level) : std::nullopt;
}

/// A run of a batch's quads drawn in one call, from the one mipmap level given or from the level that GL chooses for
/// every pixel.
struct LevelRun {
    int firstQuad = 0;
    int quadCount = 0;
    std::optional<int> level;
};

/// Splits a batch into runs of quads that read one mipmap level each, where the pixels that software GL then spares
/// choosing a level for outweigh the cost of another draw call; the rest is left to GL's choice.
std::vector<LevelRun> LevelRunsOf(const Batch& batch, const Picture& picture, const Mat4& worldToClip, Vec2 textureSize,
                                  int lastLevel) {
    // The longest stretches of quads that agree on a level.
    struct Stretch {
        int firstQuad = 0;
        int quadCount = 0;
        int level = ANY_LEVEL;
        float pixels = 0;
    };
    std::vector<Stretch> stretches;
    for (int quad = batch.firstQuad; quad < batch.firstQuad + batch.quadCount; ++quad) {
        const QuadOnScreen seen = SeeQuad(picture, quad, worldToClip, textureSize, lastLevel);
        const bool continues = !stretches.empty() && (stretches.back().level == ANY_LEVEL || seen.level == ANY_LEVEL ||
                                                      seen.level == stretches.back().level);
        if (!continues)
            stretches.push_back({quad, 0, seen.level, 0});
        Stretch& last = stretches.back();
        last.level = Joined(last.level, seen.level);
        ++last.quadCount;
        last.pixels += seen.pixels;
    }
    if (stretches.size() == 1)
        return {{batch.firstQuad, batch.quadCount,
                 stretches[0].level >= 0 ? std::optional(stretches[0].level) : std::nullopt}};

    // The cheapest division into runs, counting the pixels whose level GL chooses and a call as `DRAW_CALL_PIXELS`
    // of them: a run is either one stretch that reads its level, or any stretches left to GL.
    const size_t count = stretches.size();
    std::vector<float> costs(count + 1, 0);
    std::vector<size_t> runStarts(count + 1, 0);
    std::vector<float> pixelsBefore(count + 1, 0);
    for (size_t k = 0; k < count; ++k)
        pixelsBefore[k + 1] = pixelsBefore[k] + stretches[k].pixels;
    for (size_t end = 1; end <= count; ++end) {
        const Stretch& last = stretches[end - 1];
        costs[end] = costs[end - 1] + DRAW_CALL_PIXELS + (last.level >= 0 ? 0 : last.pixels);
        runStarts[end] = end - 1;
        for (size_t start = 0; start + 1 < end; ++start) {
            const float cost = costs[start] + DRAW_CALL_PIXELS + pixelsBefore[end] - pixelsBefore[start];
            if (cost < costs[end]) {
                costs[end] = cost;
                runStarts[end] = start;
            }
        }
    }
    std::vector<LevelRun> runs;
    for (size_t end = count; end > 0; end = runStarts[end]) {
        const Stretch& first = stretches[runStarts[end]];
        const Stretch& last = stretches[end - 1];
        const bool readsLevel = runStarts[end] + 1 == end && first.level >= 0;
        runs.push_back({first.firstQuad, last.firstQuad + last.quadCount - first.firstQuad,
                        readsLevel ? std::optional(first.level) : std::nullopt});
    }
    std::ranges::reverse(runs);
    return runs;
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
    _isSoftware = name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos;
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
        Paint(data, *pending, true);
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

int GlPainter::Paint(const Target& target, const Picture& picture, bool isDrawnWith) {
    if (picture.viewport.Width() <= 0 || picture.viewport.Height() <= 0)
        return 0;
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
    int draws = 0;
    for (const Batch& batch : picture.batches) {
        SetScissor(batch.style.scissor.value_or(picture.viewport), target.get());
        draws += DrawBatch(batch, picture, worldToClip);
    }
    if (target && _isSoftware) {
        glFinish();
        if (isDrawnWith)
            Find(target).CopyForDrawing(*target);
    }
    return draws;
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

int GlPainter::DrawBatch(const Batch& batch, const Picture& picture, const Mat4& worldToClip) {
    GlTexture& texture = FindDrawn(batch.texture);
    glBindTexture(GL_TEXTURE_2D, texture.DrawnName());
    if (batch.style.mask) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, FindDrawn(batch.style.mask->texture).DrawnName());
        glActiveTexture(GL_TEXTURE0);
    }
    SetWriting(batch.style.shading);
    SetBlending(!IsOpaque(batch, picture, texture));

    // Graphics hardware chooses mipmap levels at no cost that a draw call would repay.
    std::vector<LevelRun> runs{{batch.firstQuad, batch.quadCount, std::nullopt}};
    if (texture.LastLevel() > 0 && _isSoftware)
        runs = LevelRunsOf(batch, picture, worldToClip, texture.PictureSize(), texture.LastLevel());
    else if (texture.LastLevel() > 0)
        runs[0].level = SingleLevelOf(batch, picture, worldToClip, texture.PictureSize(), texture.LastLevel());
    for (const LevelRun& run : runs) {
        if (texture.LastLevel() > 0)
            texture.SampleLevel(run.level);
        const int variant = GlShader::VariantOf(batch.style, texture);
        if (!_shaders[variant])
            _shaders[variant].emplace(variant);
        _shaders[variant]->Use(worldToClip, batch.style);
        glDrawElements(GL_TRIANGLES, run.quadCount * QUAD_INDICES.size(), GL_UNSIGNED_INT,
                       BufferOffset(run.firstQuad * sizeof(QUAD_INDICES)));
    }
    return static_cast<int>(runs.size());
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
