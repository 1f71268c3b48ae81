// The loader's own button images: 16-colour bitmaps of 16 and 32 pixels.
#include "base/resources.h"

#include <vector>

namespace {

// A 16-colour bitmap resource (info header, palette, rows) of that size.
std::vector<BYTE> Bitmap16Colours(int side) {
    constexpr int kInfoBytes = 40, kPaletteBytes = 16 * 4, kBits = 4;
    const int rowBytes = ((kBits * side + 31) / 32) * 4;
    std::vector<BYTE> bytes(kInfoBytes + kPaletteBytes + rowBytes * side, 0);
    auto put = [&bytes](int at, unsigned value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<BYTE>((value >> (8 * i)) & 0xFF);
    };
    put(0, kInfoBytes);
    put(4, static_cast<unsigned>(side));
    put(8, static_cast<unsigned>(side));
    bytes[12] = 1;
    bytes[14] = kBits;
    return bytes;
}

const platform::ResourceRegistration kResources({
    .binaries = {{.type = RT_BITMAP, .name = L"ICON_16_KVAPP", .bytes = Bitmap16Colours(16)},
                 {.type = RT_BITMAP, .name = L"ICON_32_KVAPP", .bytes = Bitmap16Colours(32)},
                 {.type = RT_BITMAP, .name = L"ICON_16_KVAPPCFG", .bytes = Bitmap16Colours(16)},
                 {.type = RT_BITMAP, .name = L"ICON_32_KVAPPCFG", .bytes = Bitmap16Colours(32)}},
});

} // namespace
