#pragma once

#include <cstdint>

namespace tallowby::utils {

struct PreProcessData {
    /// Starts as the number in the shipped resource "PreProcessData", or 0 without one.
    static int64_t& BuildStamp();
};

} // namespace tallowby::utils
