#pragma once

#include <span>
#include <string_view>

#include "platform/core/Namespace.h"

namespace tallowby::audio {

enum class AudioType { Sound, Music };

/// A set of flags: fade in on starting, and out on a stop that is not forced.
enum class FadingType { None = 0, In = 1, Out = 2, InOut = In | Out };

constexpr bool HasFading(FadingType fading, FadingType flag) {
    return (static_cast<int>(fading) & static_cast<int>(flag)) != 0;
}

/// Lets a fading type be a field.
inline std::span<const std::string_view> EnumNames(FadingType) {
    static constexpr std::string_view NAMES[] = {"none", "in", "out", "inOut"};
    return NAMES;
}

} // namespace tallowby::audio
