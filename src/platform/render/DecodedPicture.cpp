/*
 * Turns a PNG or a Bitmap into a chain of premultiplied mipmap levels. Both constructors fill
 * `_full` and hand over to Finish, which premultiplies it in place and then halves level after
 * level through HalfOf. `_levels` holds only spans: the first looks into `_full`, the others into
 * the vectors of `_smaller`, so those buffers must outlive them and keep their size. BytesFor
 * repeats the size arithmetic without any pixels.
 */
#include "platform/render/DecodedPicture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>
#include <stb/stb_image.h>

namespace tallowby::platform {
namespace {

/// Tells whether every pixel was opaque.
bool Premultiply(std::span<Pixel> pixels) {
    bool isOpaque = true;
    for (Pixel& pixel : pixels) {
        const unsigned alpha = pixel.a;
        if (alpha == 255)
            continue;
        isOpaque = false;
        // Adding 127 rounds to the nearest: 100 at alpha 129 gives 13027 / 255 = 51, where plain
        // division would give 50.
        pixel.r = static_cast<std::uint8_t>((pixel.r * alpha + 127) / 255);
        pixel.g = static_cast<std::uint8_t>((pixel.g * alpha + 127) / 255);
        pixel.b = static_cast<std::uint8_t>((pixel.b * alpha + 127) / 255);
    }
    return isOpaque;
}

/// Each texel the mean of the two by two block below it; an odd last row or column of the larger level is folded into
/// its neighbour's block, so that every texel counts.
std::vector<Pixel> HalfOf(const DecodedPicture::Level& larger, int width, int height) {
    std::vector<Pixel> result(static_cast<size_t>(width) * height);
    const auto span = [](int index, int count, int largerCount) {
        // Going from 5 to 2, index 0 covers 0 to 1 and index 1 covers 2 to 4. A larger side of 1
        // yields 0 to 0.
        const int first = std::min(2 * index, largerCount - 1);
        const int last = index == count - 1 ? largerCount - 1 : std::min(2 * index + 1, largerCount - 1);
        return std::pair(first, last);
    };
    for (int y = 0; y < height; ++y) {
        const auto [top, bottom] = span(y, height, larger.height);
        int x = 0;
        // Fails for a single row and for a folded block of three; x then stays 0 and the general
        // loop below does the whole row.
        if (bottom == top + 1) {
            // The usual block of four, quickly; the last column may be wider.
            const Pixel* upper = &larger.pixels[static_cast<size_t>(top) * larger.width];
            const Pixel* lower = upper + larger.width;
            Pixel* out = &result[static_cast<size_t>(y) * width];
            const auto mean = [&](std::uint8_t Pixel::* channel, int column) {
                return static_cast<std::uint8_t>((upper[column].*channel + upper[column + 1].*channel +
                                                  lower[column].*channel + lower[column + 1].*channel + 2) /
                                                 4);
            };
            for (; x < width - 1; ++x)
                out[x] = {mean(&Pixel::r, 2 * x), mean(&Pixel::g, 2 * x), mean(&Pixel::b, 2 * x),
                          mean(&Pixel::a, 2 * x)};
        }
        for (; x < width; ++x) {
            const auto [left, right] = span(x, width, larger.width);
            std::array<unsigned, 4> sum{};
            unsigned count = 0;
            for (int row = top; row <= bottom; ++row) {
                for (int column = left; column <= right; ++column) {
                    const Pixel& pixel = larger.pixels[static_cast<size_t>(row) * larger.width + column];
                    sum[0] += pixel.r;
                    sum[1] += pixel.g;
                    sum[2] += pixel.b;
                    sum[3] += pixel.a;
                    ++count;
                }
            }
            // The block may hold from 1 to 9 texels; adding half the count rounds to the nearest.
            const auto mean = [&](unsigned total) { return static_cast<std::uint8_t>((total + count / 2) / count); };
            result[static_cast<size_t>(y) * width + x] = {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
        }
    }
    return result;
}

} // namespace

DecodedPicture::DecodedPicture(std::string_view png, std::string_view name, int extraLevels)
    : _full(nullptr, stbi_image_free) {
    int width = 0;
    int height = 0;
    // The buffer from stb is kept without a copy, seen as Pixels since four channels are asked
    // for; `_full` frees it with stbi_image_free.
    _full.reset(reinterpret_cast<Pixel*>(stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                                               static_cast<int>(png.size()), &width, &height, nullptr,
                                                               sizeof(Pixel))));
    if (!_full)
        throw std::runtime_error(fmt::format("{}: the picture is damaged", name));
    Finish(width, height, extraLevels);
}

// malloc(0) may return null, which would look like a lack of memory, hence room for at least one
// pixel. `bitmap.pixels` must hold width times height entries, as Finish works on that many.
DecodedPicture::DecodedPicture(const Bitmap& bitmap, int extraLevels)
    : _full(static_cast<Pixel*>(std::malloc(std::max<size_t>(bitmap.pixels.size(), 1) * sizeof(Pixel))), std::free) {
    if (!_full)
        throw std::bad_alloc();
    std::ranges::copy(bitmap.pixels, _full.get());
    Finish(bitmap.width, bitmap.height, extraLevels);
}

void DecodedPicture::Finish(int width, int height, int extraLevels) {
    const std::span<Pixel> full(_full.get(), static_cast<size_t>(width) * height);
    // Comes before the halving, so that the means are of premultiplied colours and a fully
    // transparent texel adds no colour of its own.
    _isOpaque = Premultiply(full);
    _levels.push_back({width, height, full});

    // A negative count would turn into a huge size_t, so it is raised to 0.
    _smaller.reserve(static_cast<size_t>(std::max(extraLevels, 0)));
    // A 5 by 3 picture gives 2 by 1, then 1 by 1, and stops there however many levels are asked
    // for.
    for (int level = 1; level <= extraLevels && (width > 1 || height > 1); ++level) {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        _smaller.push_back(HalfOf(_levels.back(), width, height));
        _levels.push_back({width, height, _smaller.back()});
    }
}

void DecodedPicture::KeepFirstLevel() {
    // The spans go before the pixels they look into.
    _levels.resize(1);
    _smaller.clear();
}

size_t DecodedPicture::BytesFor(int width, int height, int extraLevels) {
    size_t bytes = static_cast<size_t>(width) * height * sizeof(Pixel);
    // Must keep step with the loop in Finish. For 4 by 4 and two extra levels: 64 + 16 + 4 = 84
    // bytes.
    for (int level = 1; level <= extraLevels && (width > 1 || height > 1); ++level) {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        bytes += static_cast<size_t>(width) * height * sizeof(Pixel);
    }
    return bytes;
}

} // namespace tallowby::platform
