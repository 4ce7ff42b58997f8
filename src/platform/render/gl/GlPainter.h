#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/Picture.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlTexture.h"

namespace tallowby::platform {

/// Draws pictures with the current GL context, and keeps the textures that they use in graphics memory.
class GlPainter {
public:
    using Target = std::shared_ptr<TextureData>;

    GlPainter();

    /// A null target is the window.
    void Clear(const Target& target, const Color& color);
    void Paint(const Target& target, const Picture& picture);
    Bitmap Read(const Target& target);

    /// Frees the graphics memory of the textures that no longer exist.
    void Sweep();
    /// Frees that of the textures decoded from a picture file, except `kept`; they are decoded again when next drawn.
    void ReleaseDecoded(const std::unordered_set<const TextureData*>& kept);

private:
    struct Resident {
        explicit Resident(const Target& data, const DecodedPicture* decoded = nullptr)
            : owner(data), texture(*data, decoded) {}

        /// Also keeps the address from being used again while it is a key.
        std::weak_ptr<TextureData> owner;
        GlTexture texture;
    };

    GlTexture& Find(const Target& data);
    /// Decodes the picture files that `picture` draws for the first time side by side on other threads, and uploads
    /// them.
    void UploadNew(const Picture& picture);
    /// Brings a texture's contents up to date. This may draw, and changes the bindings.
    void Prepare(const Target& data);
    void Bind(const Target& target, bool withStencil);
    void Upload(const std::vector<PackedVertex>& vertices);
    void DrawBatch(const Batch& batch, const Picture& picture, const Mat4& worldToClip);
    /// Blending is on unless a batch hides what lies under it.
    void SetBlending(bool enabled);

    std::unordered_map<const TextureData*, Resident> _textures;
    std::array<std::optional<GlShader>, GlShader::VARIANT_COUNT> _shaders;
    GlVertexArray _layout;
    GlBuffer _vertices;
    GlBuffer _indices;
    size_t _indexedQuads = 0;
    bool _blends = true;
};

} // namespace tallowby::platform
