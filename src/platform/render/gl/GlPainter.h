#pragma once

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/DecodedPicture.h"
#include "platform/render/Picture.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlTexture.h"

namespace tallowby::platform {

/// Draws pictures with the current GL context, and keeps the textures that they use in graphics memory.
///
/// A texture decoded from a picture file gets its smaller mipmap levels only once it is drawn shrunk, since most are
/// drawn at about their own size and the levels would take a third more memory. Those that a picture draws shrunk
/// when it first shows them get theirs at once; for a texture shrunk later they are made on another thread, and the
/// texture is drawn without them until they are ready, unless `WaitForMipmaps` is on. One decoded ahead has them all.
class GlPainter {
public:
    using Target = std::shared_ptr<TextureData>;

    GlPainter();

    /// A null target is the window.
    void Clear(const Target& target, const Color& color);
    /// Returns the draw calls made. `isDrawnWith` tells of a target that is to be drawn with, rather than read back.
    int Paint(const Target& target, const Picture& picture, bool isDrawnWith);
    Bitmap Read(const Target& target);

    /// Whether a texture that is drawn shrunk waits for its mipmaps, as for a picture that is read back. Until changed.
    void WaitForMipmaps(bool waits) { _waitsForMipmaps = waits; }

    /// Starts decoding a picture file that is soon to be drawn for the first time on another thread, with its mipmaps.
    /// Once decoded, it is uploaded by `UploadDecodedAhead`, unless it is drawn first, and kept until it has been
    /// drawn or the texture goes.
    void DecodeAhead(const Target& data);
    /// Uploads one of the pictures decoded ahead whose decoding is over, if there is one, to spare the frame that first
    /// draws it: software GL takes as long as a frame to take in a large texture. Called once a frame.
    void UploadDecodedAhead();

    /// Frees the graphics memory of the textures that no longer exist.
    void Sweep();
    /// Frees that of the textures decoded from a picture file, except `kept` and those decoded ahead and not drawn yet;
    /// they are decoded again when next drawn.
    void ReleaseDecoded(const std::unordered_set<const TextureData*>& kept);

private:
    struct Resident {
        explicit Resident(const Target& data, const DecodedPicture* decoded = nullptr)
            : owner(data), texture(*data, decoded) {}

        /// Also keeps the address from being used again while it is a key.
        std::weak_ptr<TextureData> owner;
        GlTexture texture;
        /// Once its mipmaps have been asked for, they are not asked for again.
        bool mipmapsAsked = false;
        /// Uploaded ahead of its first drawing, which is still to come.
        bool awaitsDrawing = false;
    };

    struct Mipmapping {
        std::weak_ptr<TextureData> owner;
        std::future<DecodedPicture> decoded;
    };

    GlTexture& Find(const Target& data);
    /// As `Find`, for a texture that a picture draws.
    GlTexture& FindDrawn(const Target& data);
    /// Decodes the picture files that `picture` draws for the first time side by side on other threads, and uploads
    /// them, with mipmaps for those that it draws shrunk.
    void UploadNew(const Picture& picture, const Mat4& worldToClip);
    /// Gives mipmaps to the textures without them that `picture` draws shrunk.
    void AddMipmapsWhereShrunk(const Picture& picture, const Mat4& worldToClip);
    /// Replaces the texture with the one made with mipmaps, if it is still the same and has none.
    void AdoptMipmaps(const TextureData* key, Mipmapping& pending);
    /// Brings a texture's contents up to date. This may draw, and changes the bindings.
    void Prepare(const Target& data);
    void Bind(const Target& target, bool withStencil);
    void Upload(const std::vector<PackedVertex>& vertices);
    /// In one draw call, or in several where parts of it read one mipmap level each. Returns the calls made.
    int DrawBatch(const Batch& batch, const Picture& picture, const Mat4& worldToClip);
    /// Blending is on unless a batch hides what lies under it.
    void SetBlending(bool enabled);

    std::unordered_map<const TextureData*, Resident> _textures;
    std::unordered_map<const TextureData*, Mipmapping> _mipmapping;
    /// Being decoded, or decoded, before their first drawing.
    std::unordered_map<const TextureData*, Mipmapping> _ahead;
    bool _waitsForMipmaps = false;
    /// Software GL, such as llvmpipe, spends its time on pixels, and takes some care:
    ///
    /// - A picture drawn into a texture is finished before anything else is drawn. The driver keeps each batch of
    ///   drawing that it queued holding the textures that it read, freed or not, until it reuses that place in its
    ///   queue; drawn one at a time, it reuses the same one, and a texture freed goes at once. Otherwise tens of
    ///   megabytes of what a screen change freed could stay.
    /// - That texture is then copied, and the copy drawn with: the driver takes a texture that it has drawn into for
    ///   one still being drawn, even once finished, and the first drawing with it would wait for all the drawing of the
    ///   frame so far.
    /// - A batch whose parts read different mipmap levels is split where the pixels spared choosing a level for each
    ///   repay the extra draw calls.
    bool _isSoftware = false;
    std::array<std::optional<GlShader>, GlShader::VARIANT_COUNT> _shaders;
    GlVertexArray _layout;
    GlBuffer _vertices;
    GlBuffer _indices;
    size_t _indexedQuads = 0;
    bool _blends = true;
};

} // namespace tallowby::platform
