#pragma once

#include <memory>

#include "platform/scene/Component.h"

namespace tallowby::platform {

class Image;
class RenderTexture;

/// Cuts shapes out of an image that covers the screen.
///
/// Fields: `background` (that image) and `holes` (a node that is drawn before it). The images on and below `holes`
/// give the shapes, in white.
class HoleOverlay : public Component {
public:
    /// Sharp edges. The holes must stay for as long as they are to be seen, and may move.
    void CutHard();
    /// Edges as soft as the shapes' own. The holes are photographed now, at the screen's size over `downscale`, and
    /// must then be removed. The canvas needs a camera of its own, showing nothing else at this moment.
    void CutSoft(int downscale);

    void Bind(Fields& fields) override;

private:
    Ref<Image> _background;
    Ref<Node> _holes;
    std::shared_ptr<RenderTexture> _softMask;
};

} // namespace tallowby::platform
