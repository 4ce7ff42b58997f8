#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/core/Namespace.h"

namespace tallowby::platform {

/// A colour of eight bits a channel.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
};

/// A picture in main memory, top row first, not premultiplied.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    /// Throws, naming `name`, when `png` is not a whole picture.
    static Bitmap Decode(std::string_view png, std::string_view name);

    /// Writes a PNG file, making its folder if need be. Throws on failure.
    void Save(const std::filesystem::path& file) const;

    Pixel At(int column, int row) const { return pixels.at(static_cast<std::size_t>(row) * width + column); }
};

} // namespace tallowby::platform
