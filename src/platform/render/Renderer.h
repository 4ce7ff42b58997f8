#pragma once

#include <memory>
#include <string>

#include "platform/render/DrawQueue.h"
#include "platform/render/Picture.h"

namespace tallowby::platform {

class GlPainter;

struct GraphicsFacts {
    std::string deviceName = "Null Device";
    /// "OpenGLES3", or "Null" while nothing has been drawn by an engine without a window.
    std::string apiName = "Null";
    /// The driver's own description, such as "OpenGL ES 3.2 Mesa 22.3.6".
    std::string apiVersion;
    /// 0 when the driver does not tell.
    int memoryMb = 0;
    int maxTextureSize = 0;
    /// The shading language's version times ten: 30 for 3.00.
    int shaderLevel = 0;
};

/// Draws the world through its running cameras. A GL context must be current for as long as it exists.
class Renderer {
public:
    struct Statistics {
        int drawCalls = 0;
        int quads = 0;
    };

    Renderer();
    ~Renderer();

    /// `area` is where the screen lies in the window, in pixels; the rest is left black.
    void DrawToWindow(const Rect& area);
    /// The whole screen, at any size.
    Bitmap DrawToBitmap(int width, int height);

    GraphicsFacts QueryFacts() const;
    /// Of the latest drawing.
    const Statistics& LastFrame() const { return _statistics; }

private:
    void Draw(const std::shared_ptr<TextureData>& screen, const Rect& area);

    std::unique_ptr<GlPainter> _painter;
    DrawQueue _queue;
    Picture _picture;
    Statistics _statistics;
};

} // namespace tallowby::platform
