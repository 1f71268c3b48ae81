// A one-image icon file of 32-bit pixels, as .ico files and icon resources
// keep it: the directory of one entry, the image's header (twice the
// height, for the mask), the pixels bottom row first and an empty AND mask
// (the alpha channel says what is transparent).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// `pixel(x, y)` gives the pixel x from the left and y from the top as its
// bytes blue, green, red, alpha read as one little-endian number
// (0xAARRGGBB); alpha 0 is transparent. Sides of 1 to 255 pixels; other
// sizes give no bytes.
std::vector<BYTE> IconFileBytes(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel);

} // namespace platform

#pragma GCC visibility pop
