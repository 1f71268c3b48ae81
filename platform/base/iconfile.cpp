#include "base/iconfile.h"

namespace platform {

namespace {

void Put16(std::vector<BYTE>& out, unsigned v) {
    out.push_back(static_cast<BYTE>(v & 0xFF));
    out.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}
void Put32(std::vector<BYTE>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

constexpr int kMostSide = 255;         // the directory keeps a side in one byte
constexpr std::uint32_t kDirectory = 22; // the directory and its one entry
constexpr std::uint32_t kHeader = 40;    // the image's header

} // namespace

std::vector<BYTE> IconFileBytes(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel) {
    if (width < 1 || height < 1 || width > kMostSide || height > kMostSide || !pixel) return {};
    const auto w = static_cast<std::uint32_t>(width), h = static_cast<std::uint32_t>(height);
    const std::uint32_t pixels = w * h * 4, mask = (w + 31) / 32 * 4 * h; // mask rows padded to 32 bits
    std::vector<BYTE> out;
    out.reserve(kDirectory + kHeader + pixels + mask);
    Put16(out, 0); // the directory: an icon file of one image
    Put16(out, 1);
    Put16(out, 1);
    out.push_back(static_cast<BYTE>(w)); // its entry
    out.push_back(static_cast<BYTE>(h));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, kHeader + pixels + mask);
    Put32(out, kDirectory);
    Put32(out, kHeader); // the image's header
    Put32(out, w);
    Put32(out, 2 * h);
    Put16(out, 1);
    Put16(out, 32);
    for (int i = 0; i < 6; ++i)
        Put32(out, i == 1 ? pixels + mask : 0);
    for (int y = height - 1; y >= 0; --y) // bottom row first
        for (int x = 0; x < width; ++x)
            Put32(out, pixel(x, y));
    out.insert(out.end(), mask, 0);
    return out;
}

} // namespace platform
