#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/render/DrawQueue.h"
#include "platform/render/GraphicsFacts.h"
#include "platform/render/Picture.h"

namespace tallowby::platform {

class GlPainter;

/// Draws the world through its running cameras. A GL context must be current for as long as it exists.
class Renderer {
public:
    Renderer();
    ~Renderer();

    /// `area` is where the screen lies in the window, in pixels; the rest is left black. Draws nothing on a window
    /// whose display has gone, which it looks for just before.
    void DrawToWindow(const Rect& area);
    /// The whole screen, at any size.
    Bitmap DrawToBitmap(int width, int height);

    /// Returns once GL has carried out everything asked of it so far.
    void Finish();

    GraphicsFacts QueryFacts() const;
    DrawStatistics LastDrawing() const { return _statistics; }

    /// Before the next drawing, frees the graphics memory of the decoded pictures that it does not show; and again
    /// before the first drawing `SETTLING_SECONDS` later, by when what only passed over the screen (curtains, flights)
    /// has gone.
    void ReleaseUndrawnTextures() { _releaseUndrawn = true; }
    /// See `Engine::DecodeAhead`.
    void DecodeAhead(const std::shared_ptr<TextureData>& data);

    static constexpr double SETTLING_SECONDS = 1;

private:
    void Draw(const std::shared_ptr<TextureData>& screen, const Rect& area);
    void ReleaseUndrawn(const std::vector<const Camera*>& cameras, const Rect& area);

    std::unique_ptr<GlPainter> _painter;
    DrawQueue _queue;
    Picture _picture;
    DrawStatistics _statistics;
    bool _releaseUndrawn = false;
    std::optional<double> _settledReleaseAt;
};

} // namespace tallowby::platform
