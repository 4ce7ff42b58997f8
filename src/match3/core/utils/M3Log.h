#pragma once

#include <functional>
#include <string_view>

namespace tallowby::match3 {

/// The model's few informational lines. They go nowhere until the host sets a sink.
struct M3Log {
    static inline std::function<void(std::string_view line)> sink;

    static void Info(std::string_view line) {
        if (sink)
            sink(line);
    }
};

} // namespace tallowby::match3
