#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace tallowby::platform {
class Image;
}

namespace tallowby::game {

class IExchangeItem;

/// One flying icon.
class ExchangeObject final : public Component {
public:
    /// The icon's size in canvas units.
    enum class PreviewType { x100, x150 };

    void SetDrop(const IExchangeItem& item, PreviewType previewType = PreviewType::x150);
    /// Sets off straight up or down and turns sideways into `position`. The icon shows only while it moves.
    Sequence AnimateFlightTo(Vec3 position, float duration, float delay);

    void Bind(Fields& fields) override;

private:
    Ref<Image> _image;
};

} // namespace tallowby::game
