#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

/// A JSON value that keeps its keys in order. Include <nlohmann/json.hpp> in the source file that looks inside.
using Json = nlohmann::ordered_json;

} // namespace tallowby::platform
