#pragma once

#include <optional>
#include <vector>

#include "platform/bundles/DataReader.h"
#include "platform/tween/Ease.h"

namespace tallowby::platform {

/// One key of a curve, gradient or animation channel, with its value still unread.
struct KeyData {
    float time;
    DataReader value;
    std::optional<Ease> ease;
};

/// Reads keys in any of their three spellings, and gives at least one, in order of time:
///
///     0.5                                       one value for all time
///     [0, 1.2, 1]                               values spread evenly from time 0 to `span`
///     [[0, 0], [0.2, 1.2, "outBack"], [1, 1]]   time, value and, optionally, the ease that leads up to the key
std::vector<KeyData> ReadKeys(const DataReader& data, std::optional<float> span);

} // namespace tallowby::platform
