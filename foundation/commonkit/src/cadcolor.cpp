// The CAD colour index table, in COLORREF form.
#include "commonkit/cadcolor.h"

#include "base/colorindex.h"

namespace KV {
namespace {

COLORREF ToColorRef(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace

COLORREF CADColorIndexToRGB(int index) {
    if (index < 0 || index > 255) return 0xFFFFFFFF;
    return ToColorRef(platform::ColorIndexRgb(index));
}

int IsStandardCADColor(COLORREF color) {
    if (color > 0xFFFFFF) return -1;
    return platform::ExactColorIndex((std::uint32_t(GetRValue(color)) << 16) |
                                     (std::uint32_t(GetGValue(color)) << 8) | GetBValue(color));
}

int GetCADColorIndexNearest(long red, long green, long blue) {
    return platform::NearestColorIndex(red, green, blue);
}

int GetCADColorIndexNearest(COLORREF color) {
    return GetCADColorIndexNearest(static_cast<long>(color & 0xFF), static_cast<long>((color >> 8) & 0xFF),
                                   static_cast<long>(color >> 16));
}

} // namespace KV
