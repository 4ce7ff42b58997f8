/*
 * Converts between PNG bytes and a Bitmap's pixels through stb, turning its failures into
 * exceptions.
 */
#include "platform/render/Bitmap.h"

#include <cstring>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace tallowby::platform {

Bitmap Bitmap::Decode(std::string_view png, std::string_view name) {
    Bitmap bitmap;
    // sizeof(Pixel), 4, is the channel count asked of stb, so a grey or RGB file also arrives as
    // RGBA and the copy below fits.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()), &bitmap.width,
                              &bitmap.height, nullptr, sizeof(Pixel)),
        stbi_image_free);
    if (!decoded)
        throw std::runtime_error(fmt::format("{}: the picture is damaged", name));
    bitmap.pixels.resize(static_cast<size_t>(bitmap.width) * bitmap.height);
    std::memcpy(bitmap.pixels.data(), decoded.get(), bitmap.pixels.size() * sizeof(Pixel));
    return bitmap;
}

void Bitmap::Save(const std::filesystem::path& file) const {
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    // A stride of 0 tells stb that the rows are packed, so `pixels` must hold width times height
    // entries.
    if (!stbi_write_png(file.c_str(), width, height, sizeof(Pixel), pixels.data(), 0))
        throw std::runtime_error(fmt::format("{}: cannot write the picture", file.string()));
}

} // namespace tallowby::platform
