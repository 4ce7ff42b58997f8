#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace tallowby::assets {

/// "ui/icons/coin.png" gives "coin".
inline std::string BareFileName(std::string_view path) {
    const std::string_view file = path.substr(path.rfind('/') + 1);
    return std::string(file.substr(0, file.rfind('.')));
}

/// The shipped folder is flat: "levels/001.json" lies there as "levels_001.json".
inline std::string FlattenPath(std::string path) {
    std::ranges::replace(path, '/', '_');
    return path;
}

} // namespace tallowby::assets
