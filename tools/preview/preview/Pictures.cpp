/*
 * Crops pictures to the content they share and packs pictures onto one sheet. Both jobs first work
 * out a size, then make a blank bitmap of it and copy pixels in with a paste that clips at the
 * target's edges. Nothing is scaled.
 */
#include "preview/Pictures.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace tallowby::preview {
namespace {

constexpr int MARGIN = 12;
constexpr double MONTAGE_ASPECT = 1.5;

Bitmap Blank(glm::ivec2 size, Pixel color) {
    return {size.x, size.y, std::vector(static_cast<size_t>(size.x) * size.y, color)};
}

/// Puts the top left of `source` at `place`; what falls outside `target` is lost.
void Paste(Bitmap& target, const Bitmap& source, glm::ivec2 place) {
    for (int y = std::max(0, place.y); y < std::min(target.height, place.y + source.height); ++y)
        for (int x = std::max(0, place.x); x < std::min(target.width, place.x + source.width); ++x)
            target.pixels[static_cast<size_t>(y) * target.width + x] = source.At(x - place.x, y - place.y);
}

} // namespace

void TrimTogether(std::span<Bitmap> pictures, Pixel background) {
    const glm::ivec2 size(pictures.front().width, pictures.front().height);
    // The box starts empty at the centre and only grows, so it always reaches from the content to
    // the centre. If 100x100 pictures hold nothing but background, it stays at (50, 50) and the
    // margin makes the result 24x24. The size comes from the first picture, so there must be one.
    glm::ivec2 low = size / 2;
    glm::ivec2 high = low;
    for (const Bitmap& picture : pictures) {
        for (int y = 0; y < size.y; ++y) {
            const Pixel* row = &picture.pixels[static_cast<size_t>(y) * size.x];
            for (int x = 0; x < size.x; ++x) {
                const bool known = x >= low.x && x < high.x && y >= low.y && y < high.y;
                if (!known && row[x] != background) {
                    low = {std::min(low.x, x), std::min(low.y, y)};
                    high = {std::max(high.x, x + 1), std::max(high.y, y + 1)};
                }
            }
        }
    }
    low = glm::max(low - MARGIN, 0);
    high = glm::min(high + MARGIN, size);
    for (Bitmap& picture : pictures) {
        Bitmap trimmed = Blank(high - low, background);
        Paste(trimmed, picture, -low);
        picture = std::move(trimmed);
    }
}

Bitmap Montage(std::span<const Bitmap> pictures, Pixel background) {
    double area = 0;
    for (const Bitmap& picture : pictures)
        area += picture.pixels.size();
    const double rowWidth = std::sqrt(area * MONTAGE_ASPECT);

    std::vector<glm::ivec2> places;
    glm::ivec2 next(0);
    glm::ivec2 size(0);
    for (const Bitmap& picture : pictures) {
        // A picture stays in the row if at least half its width fits. Four of 100x100 give a row
        // width of about 245; the middle of the third would be at 250, so it starts a second row.
        // That row begins at size.y, below the tallest picture so far.
        if (next.x + picture.width / 2 > rowWidth && next.x > 0)
            next = {0, size.y};
        places.push_back(next);
        size = glm::max(size, next + glm::ivec2(picture.width, picture.height));
        next.x += picture.width;
    }

    Bitmap montage = Blank(size, background);
    for (size_t i = 0; i < pictures.size(); ++i)
        Paste(montage, pictures[i], places[i]);
    return montage;
}

} // namespace tallowby::preview
