#include "platform/render/Renderer.h"

#include <unordered_set>

#include "platform/async/FrameLoop.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplayWatch.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlPainter.h"

namespace tallowby::platform {
namespace {

/// Of the extension GL_NVX_gpu_memory_info, in kilobytes.
constexpr GLenum DEDICATED_VIDEO_MEMORY = 0x9047;

std::string GlText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

int GlNumber(GLenum name) {
    GLint number = 0;
    glGetIntegerv(name, &number);
    return number;
}

} // namespace

Renderer::Renderer() : _painter(std::make_unique<GlPainter>()) {}

Renderer::~Renderer() = default;

void Renderer::DrawToWindow(const Rect& area) {
    _painter->WaitForMipmaps(false);
    Draw(nullptr, area);
}

Bitmap Renderer::DrawToBitmap(int width, int height) {
    const RenderTexture screen(width, height);
    // Drawn as the window shows it once every texture has the mipmaps that it needs.
    _painter->WaitForMipmaps(true);
    Draw(screen.Data(), {Vec2(0), screen.Size()});
    return _painter->Read(screen.Data());
}

void Renderer::DecodeAhead(const std::shared_ptr<TextureData>& data) {
    _painter->DecodeAhead(data);
}

void Renderer::Draw(const std::shared_ptr<TextureData>& screen, const Rect& area) {
    _statistics = {};
    _painter->Sweep();
    _painter->UploadDecodedAhead();
    _queue.Collect();

    const std::vector<const Camera*> cameras = Camera::Running();
    bool release = std::exchange(_releaseUndrawn, false);
    if (release) {
        _settledReleaseAt = Time::UnscaledNow() + SETTLING_SECONDS;
    } else if (_settledReleaseAt && Time::UnscaledNow() >= *_settledReleaseAt) {
        release = true;
        _settledReleaseAt.reset();
    }
    if (release)
        ReleaseUndrawn(cameras, area);
    for (const Camera* camera : cameras)
        if (camera->targetTexture)
            _painter->Clear(camera->targetTexture->Data(), colors::CLEAR);

    // The screen is cleared after the pictures drawn into textures, so that the clear and the screen's own drawing go
    // to GL as one piece of work: software GL would otherwise carry out the clear alone, and a texture that is
    // finished once drawn would wait for it.
    bool clearedScreen = false;
    for (const Camera* camera : cameras) {
        const auto& texture = camera->targetTexture;
        if (!texture && !std::exchange(clearedScreen, true)) {
            if (!screen && !DisplayStillThere())
                return;
            _painter->Clear(screen, colors::BLACK);
        }
        _queue.Paint(*camera, texture ? Rect{Vec2(0), texture->Size()} : area, _picture);
        _statistics.drawCalls += _painter->Paint(texture ? texture->Data() : screen, _picture, texture != nullptr);
        _statistics.quads += static_cast<int>(_picture.vertices.size() / 4);
    }
    if (!clearedScreen && (screen || DisplayStillThere()))
        _painter->Clear(screen, colors::BLACK);
}

void Renderer::Finish() {
    glFinish();
}

void Renderer::ReleaseUndrawn(const std::vector<const Camera*>& cameras, const Rect& area) {
    // Done before painting, so that what goes is freed before what comes is uploaded.
    std::unordered_set<const TextureData*> shown;
    for (const Camera* camera : cameras) {
        const auto& texture = camera->targetTexture;
        _queue.Paint(*camera, texture ? Rect{Vec2(0), texture->Size()} : area, _picture);
        for (const Batch& batch : _picture.batches) {
            shown.insert(batch.texture.get());
            if (batch.style.mask)
                shown.insert(batch.style.mask->texture.get());
        }
    }
    _painter->ReleaseDecoded(shown);
}

GraphicsFacts Renderer::QueryFacts() const {
    const bool tellsMemory = GlText(GL_EXTENSIONS).find("GL_NVX_gpu_memory_info") != std::string::npos;
    return {.deviceName = GlText(GL_RENDERER),
            .apiName = "OpenGLES3",
            .apiVersion = GlText(GL_VERSION),
            .memoryMb = tellsMemory ? GlNumber(DEDICATED_VIDEO_MEMORY) / 1024 : 0,
            .maxTextureSize = GlNumber(GL_MAX_TEXTURE_SIZE),
            .shaderLevel = 10 * GlNumber(GL_MAJOR_VERSION) + GlNumber(GL_MINOR_VERSION)};
}

} // namespace tallowby::platform
