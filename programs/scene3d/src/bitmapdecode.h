// The decoder of Windows device-independent bitmaps behind
// COpenGlUtils::LoadBitmapW: the platform's (base/dib.h), giving 24-bit RGB
// rows from the bottom up.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>
#include <cstdint>
#include <vector>

namespace scene3d {

struct DecodedBitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgb; // width x height x 3 bytes, rows from the bottom up
};

// Decodes the bitmap file (or packed bitmap) in data[0, size): false, with
// `out` untouched, when any part of it does not fit or makes no bitmap.
bool DecodeBitmap(const std::uint8_t* data, std::size_t size, DecodedBitmap& out);

} // namespace scene3d

#pragma GCC visibility pop
