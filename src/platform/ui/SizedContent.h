#pragma once

#include "platform/core/Namespace.h"

namespace tallowby::platform {

/// Indexes a `Vec2`.
enum Axis { AXIS_X, AXIS_Y };

/// A component that knows how much room it would like. Widths are settled first, so a height may depend on the width.
class SizedContent {
public:
    virtual float PreferredSize(Axis axis) = 0;

protected:
    ~SizedContent() = default;
};

} // namespace tallowby::platform
