/*
 * Packs a pixel callback into a 24-bit device-independent bitmap in memory: a 40-byte info header
 * followed by padded rows, with no file header in front.
 */
#include "rampwork/curvemethod/bitmaps.h"

namespace rampwork::curvemethod {
namespace {

// Low byte first, as the bitmap layout requires: 0x1234 goes out as 34 12.
void Put16(std::vector<BYTE>& out, unsigned value) {
    out.push_back(static_cast<BYTE>(value & 0xFF));
    out.push_back(static_cast<BYTE>((value >> 8) & 0xFF));
}

void Put32(std::vector<BYTE>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

} // namespace

std::vector<BYTE> BitmapBytes(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel) {
    // Bitmap rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16,
    // width 4 needs 12 and takes 12.
    const int row = (width * 3 + 3) / 4 * 4;
    std::vector<BYTE> out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    // A positive height marks the rows as running bottom up, which the loop below must match.
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(row * height));
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    for (int y = height - 1; y >= 0; --y) { // bottom row first
        int n = 0;
        for (int x = 0; x < width; ++x, n += 3) {
            const std::uint32_t p = pixel(x, y);
            out.push_back(static_cast<BYTE>(p & 0xFF));
            out.push_back(static_cast<BYTE>((p >> 8) & 0xFF));
            out.push_back(static_cast<BYTE>((p >> 16) & 0xFF));
        }
        for (; n < row; ++n)
            out.push_back(0);
    }
    return out;
}

} // namespace rampwork::curvemethod
