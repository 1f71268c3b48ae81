// The edition icons, drawn here: a 16 by 16 road band in the edition's
// colour with a dashed white centre line, kept as .ico data.
#include "roadcore/frame/frameicons.h"

#include "roadcore/frame/appinfo.h"

#include "base/iconfile.h"
#include "base/resources.h"

#include <cstdint>
#include <vector>

namespace roadframe {

namespace {

constexpr int kSide = 16;

// One 32-bit icon image in an .ico file; `bgr` the band's colour.
std::vector<BYTE> RoadIcon(std::uint32_t bgr) {
    return platform::IconFileBytes(kSide, kSide, [bgr](int x, int top) {
        const int y = kSide - 1 - top; // the dashes are counted from the bottom row
        const bool band = x >= 3 && x <= 12;
        const bool dash = (x == 7 || x == 8) && (y % 4) < 2;
        const std::uint32_t colour = dash ? 0xFFFFFF : bgr;
        return band ? (0xFF000000u | colour) : 0u;
    });
}

const platform::ResourceRegistration kIcons({
    .binaries = {{.type = RT_GROUP_ICON, .name = IDI_ROAD, .bytes = RoadIcon(0x80604A)},
                 {.type = RT_GROUP_ICON, .name = IDI_OTHER, .bytes = RoadIcon(0x3C8C3C)},
                 {.type = RT_GROUP_ICON, .name = IDI_TRAFFIC, .bytes = RoadIcon(0x1E8CE6)}},
});

} // namespace

UINT EditionIcon(const CVorlAppInfo* info) {
    if (info != nullptr && info->IsProductQEL()) return IDI_TRAFFIC;
    if (info != nullptr && info->IsProductVORL()) return IDI_ROAD;
    return IDI_OTHER;
}

} // namespace roadframe
