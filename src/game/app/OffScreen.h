#pragma once

#include "platform/scene/Node.h"

namespace tallowby::game {

/// The anchored x at which a node of the main canvas lies wholly beyond the screen's left edge.
float OffScreenLeftX(const Node& node);

} // namespace tallowby::game
