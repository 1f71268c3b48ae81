// The edition icons, drawn here: a 16 by 16 road band in the edition's
// colour with a dashed white centre line, kept as .ico data.
#include "roadcore/frame/frameicons.h"

#include "roadcore/frame/appinfo.h"

#include "base/resources.h"

#include <cstdint>
#include <vector>

namespace roadframe {

namespace {

constexpr int kSide = 16;

void Put16(std::vector<BYTE>& out, unsigned v) {
    out.push_back(static_cast<BYTE>(v & 0xFF));
    out.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
}
void Put32(std::vector<BYTE>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// One 32-bit icon image in an .ico file; `bgr` the band's colour.
std::vector<BYTE> RoadIcon(std::uint32_t bgr) {
    const std::uint32_t pixels = kSide * kSide * 4, mask = kSide * 4; // mask rows padded to 32 bits
    const std::uint32_t image = 40 + pixels + mask;
    std::vector<BYTE> out;
    Put16(out, 0); // icon directory
    Put16(out, 1);
    Put16(out, 1);
    out.push_back(kSide); // its one entry
    out.push_back(kSide);
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, image);
    Put32(out, 22);
    Put32(out, 40); // the image's header: twice the height for the mask
    Put32(out, kSide);
    Put32(out, 2 * kSide);
    Put16(out, 1);
    Put16(out, 32);
    for (int i = 0; i < 6; ++i)
        Put32(out, i == 1 ? pixels + mask : 0);
    for (int y = 0; y < kSide; ++y) // bottom row first
        for (int x = 0; x < kSide; ++x) {
            const bool band = x >= 3 && x <= 12;
            const bool dash = (x == 7 || x == 8) && (y % 4) < 2;
            const std::uint32_t colour = dash ? 0xFFFFFF : bgr;
            Put32(out, band ? (0xFF000000u | colour) : 0u);
        }
    for (std::uint32_t i = 0; i < mask; ++i)
        out.push_back(0);
    return out;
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
