#pragma once

#include <span>
#include <string_view>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

/// How a change is spread over its time. Content names these in camel case: "outBack".
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
    /// Keeps the start value and jumps at the very end.
    Step,
};

/// The ease of every tween that names none.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

/// Makes the back eases pass their end value by a tenth.
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

/// The share of a change that is done at `progress`: exactly 0 up to progress 0 and exactly 1 from progress 1 on.
float ApplyEase(Ease ease, float progress, float overshoot = DEFAULT_OVERSHOOT);

/// Lets an ease be a field.
std::span<const std::string_view> EnumNames(Ease);

} // namespace tallowby::platform
