#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/Bitmap.h"

namespace tallowby::platform {

/// A PNG decoded for drawing: premultiplied, with its smaller mipmap levels made on the CPU, so that the whole of it
/// can be made on any thread and the GL side only copies it.
class DecodedPicture {
public:
    struct Level {
        int width = 0;
        int height = 0;
        std::span<const Pixel> pixels;
    };

    /// Throws, naming `name`, when `png` is not a whole picture. Makes at most `extraLevels` levels beyond the first,
    /// each half the size of the one before, rounded down, until one is 1 by 1.
    DecodedPicture(std::string_view png, std::string_view name, int extraLevels);
    DecodedPicture(const Bitmap& bitmap, int extraLevels);

    /// The first is the whole picture.
    const std::vector<Level>& Levels() const { return _levels; }
    /// Lets go of the smaller levels.
    void KeepFirstLevel();
    /// Whether every pixel is fully opaque.
    bool IsOpaque() const { return _isOpaque; }
    /// What the levels take in main memory.
    static size_t BytesFor(int width, int height, int extraLevels);

private:
    void Finish(int width, int height, int extraLevels);

    std::unique_ptr<Pixel, void (*)(void*)> _full;
    std::vector<std::vector<Pixel>> _smaller;
    std::vector<Level> _levels;
    bool _isOpaque = false;
};

} // namespace tallowby::platform
