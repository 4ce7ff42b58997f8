#pragma once

#include <span>

#include "platform/render/Bitmap.h"

namespace tallowby::preview {

using namespace platform;

/// Cuts the same empty border off pictures of one size, leaving a small margin.
void TrimTogether(std::span<Bitmap> pictures, Pixel background);

/// Lays pictures out in rows, in the order given, so that the whole is roughly square.
Bitmap Montage(std::span<const Bitmap> pictures, Pixel background);

} // namespace tallowby::preview
