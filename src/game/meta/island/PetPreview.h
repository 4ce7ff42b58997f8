#pragma once

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace tallowby::game {

/// On the template "PetObject" of a pet bundle: how to place the pet in the window that presents it.
class PetPreview final : public Component {
public:
    void Bind(Fields& fields) override;

    Vec3 viewOffset{0};
    /// Degrees about the vertical axis.
    float rotation = 0;
    float scale = 1;
};

} // namespace tallowby::game
