/*
 * Turns the platform decoder's 32-bit pixels, rows from the top, into packed three-byte pixels
 * with the bottom row first, filling a local result that replaces the caller's only once it is
 * complete.
 */
#include "bitmapdecode.h"

#include "base/dib.h"

#include <utility>

namespace scene3d {

bool DecodeBitmap(const std::uint8_t* data, std::size_t size, DecodedBitmap& out) {
    platform::DibImage image;
    if (!platform::DecodeDib(data, size, image)) return false;
    DecodedBitmap decoded;
    decoded.width = image.width;
    decoded.height = image.height;
    const std::size_t w = std::size_t(image.width), h = std::size_t(image.height);
    decoded.rgb.resize(w * h * 3);
    for (std::size_t y = 0; y < h; ++y) {
        // Output row y counts from the bottom; the image's from the top.
        const std::uint32_t* src = image.pixels.data() + (h - 1 - y) * w;
        std::uint8_t* dst = decoded.rgb.data() + y * w * 3;
        for (std::size_t x = 0; x < w; ++x, dst += 3) {
            // A pixel value of 0x00112233 gives the bytes 0x11, 0x22, 0x33; the top byte is
            // dropped.
            dst[0] = std::uint8_t((src[x] >> 16) & 0xFF);
            dst[1] = std::uint8_t((src[x] >> 8) & 0xFF);
            dst[2] = std::uint8_t(src[x] & 0xFF);
        }
    }
    out = std::move(decoded);
    return true;
}

} // namespace scene3d
