// A module that holds one 16 by 16 bitmap resource, ICON_16, for the image
// tests to find by name: 4 bits a pixel, the 16 standard colours in
// diagonal stripes.
#include "base/dib.h"
#include "base/resources.h"

#include <vector>

namespace {

std::vector<BYTE> Stripes(int side) {
    const std::vector<std::uint32_t> colours = platform::DefaultPalette(4);
    platform::DibImage image{side, side, {}};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) image.pixels.push_back(colours[std::size_t((x + y) % 16)]);
    return platform::EncodeDib(image, 4, colours);
}

const platform::ResourceRegistration kResources({
    .binaries = {{.type = RT_BITMAP, .name = L"ICON_16", .bytes = Stripes(16)}},
});

} // namespace
