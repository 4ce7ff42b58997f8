#pragma once

#include <string>

namespace tallowby::match3 {
class MechApi;
}

namespace tallowby::sim {

/// Sixteen hexadecimal digits that stand for a round's tiles, elements, goals, turns and generator state. The round's
/// time is left out, so a settled round keeps its hash.
std::string StateHash(const match3::MechApi& api);

} // namespace tallowby::sim
