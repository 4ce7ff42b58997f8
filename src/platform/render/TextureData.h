#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Picture.h"

namespace tallowby::platform {

/// What the GL side needs to make a texture, shared between the `Texture` and the pictures that use it.
struct TextureData {
    enum class Source { Png, Bitmap, Coverage, Camera };

    Source source = Source::Bitmap;
    std::string name;
    int width = 1;
    int height = 1;
    bool singleChannel = false;
    bool repeat = false;
    // The source says which of these three is filled.
    std::string png;
    std::vector<Pixel> pixels;
    std::vector<std::uint8_t> coverage;
    /// The rows written since the last upload; none when the two are equal.
    int firstChangedRow = 0;
    int endChangedRow = 0;
    /// Waits to be drawn into the texture until the texture is itself needed.
    std::unique_ptr<Picture> pendingPicture;
};

} // namespace tallowby::platform
