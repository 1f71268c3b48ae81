// A module that holds one 16 by 16 bitmap resource, ICON_16, for the image
// tests to find by name.
#include "base/resources.h"

#include <vector>

namespace {

std::vector<BYTE> InfoHeader(int width, int height) {
    std::vector<BYTE> bytes(40 + 16 * 4 + ((4 * width + 31) / 32) * 4 * height, 0);
    auto put = [&bytes](std::size_t at, unsigned value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<BYTE>((value >> (8 * i)) & 0xFF);
    };
    put(0, 40);
    put(4, static_cast<unsigned>(width));
    put(8, static_cast<unsigned>(height));
    bytes[12] = 1;
    bytes[14] = 4;
    return bytes;
}

const platform::ResourceRegistration kResources({
    .binaries = {{.type = RT_BITMAP, .name = L"ICON_16", .bytes = InfoHeader(16, 16)}},
});

} // namespace
