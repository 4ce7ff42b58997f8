#pragma once

#include "platform/core/Math.h"

namespace tallowby::game {

struct AppSettings {
    static inline const Vec2 VER_REF_RESOLUTION{1080, 2560};
    static inline const Vec2 HOR_REF_RESOLUTION{2560, 1080};
};

/// The settings of the first frame.
struct AppPrimaryInitializer {
    static void Init();

    /// For a screen of this width by height: 0 scales the interface by width, 1 by height.
    static float MatchWeight(float aspect);
};

} // namespace tallowby::game
