#pragma once

#include "platform/render/Drawable.h"

namespace tallowby::platform {

/// A drawable that fills its node's rectangle. Fields: those of `Drawable`, and `raycastTarget`.
class Graphic : public Drawable {
public:
    void Bind(Fields& fields) override;

    /// Whether its rectangle stops presses from reaching what lies behind, however transparent it is.
    bool raycastTarget = true;
};

} // namespace tallowby::platform
