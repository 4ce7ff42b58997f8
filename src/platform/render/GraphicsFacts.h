#pragma once

#include <string>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

struct GraphicsFacts {
    std::string deviceName = "Null Device";
    /// "OpenGLES3", or "Null" while nothing has been drawn by an engine without a window.
    std::string apiName = "Null";
    /// The driver's own description, such as "OpenGL ES 3.2 Mesa 22.3.6".
    std::string apiVersion;
    /// 0 when the driver does not tell.
    int memoryMb = 0;
    int maxTextureSize = 0;
    /// The version of OpenGL ES times ten: 30 for 3.0.
    int shaderLevel = 0;
};

struct DrawStatistics {
    int drawCalls = 0;
    int quads = 0;
};

} // namespace tallowby::platform
