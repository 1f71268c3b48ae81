// The module's own pictures as bitmap resources.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace rampwork::curvemethod {

// A 24-bit device-independent bitmap of width × height pixels as a bitmap
// resource keeps it; `pixel` gives the colour 0xRRGGBB of (x, y), y from the
// top.
std::vector<BYTE> BitmapBytes(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel);

} // namespace rampwork::curvemethod

#pragma GCC visibility pop
