#include "levelsheet/doc/menuimages.h"

#include "base/resources.h"
#include "ui/toolbar.h"

#include <cstdint>
#include <vector>

namespace levelsheet {

namespace {

unsigned Word16(const BYTE* p) { return static_cast<unsigned>(p[0] | p[1] << 8); }

std::int32_t Word32(const BYTE* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                     static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

platform::BinaryResourceData Resource(const platform::ResourceId& type, UINT id) {
    const platform::BinaryResource* found = platform::FindBinaryResource(nullptr, type, MAKEINTRESOURCE(id));
    return found ? platform::LoadBinaryResource(*found, nullptr) : platform::BinaryResourceData{};
}

} // namespace

bool MenuImages::Load(UINT toolBarId) {
    m_images.clear();
    const platform::BinaryResourceData tools = Resource(RT_TOOLBAR, toolBarId);
    // version 1, image width, image height, count, then the ids.
    if (!tools.loaded || tools.size < 8 || Word16(tools.data) != 1) return false;
    const int width = static_cast<int>(Word16(tools.data + 2)), height = static_cast<int>(Word16(tools.data + 4));
    const std::size_t count = Word16(tools.data + 6);
    if (width < 1 || height < 1 || tools.size < 8 + 2 * count) return false;
    std::vector<UINT> commands;
    for (std::size_t i = 0; i < count; ++i)
        if (const UINT id = Word16(tools.data + 8 + 2 * i); id != ID_SEPARATOR) commands.push_back(id);

    const platform::BinaryResourceData strip = Resource(RT_BITMAP, toolBarId);
    constexpr std::size_t kHeader = 40;
    if (!strip.loaded || strip.size < kHeader || Word32(strip.data) != static_cast<std::int32_t>(kHeader) ||
        Word16(strip.data + 14) != 24)
        return false;
    const std::int32_t stripWidth = Word32(strip.data + 4), stripHeight = Word32(strip.data + 8);
    const std::size_t stride = (static_cast<std::size_t>(stripWidth) * 3 + 3) / 4 * 4;
    if (stripHeight != height || stripWidth < width * static_cast<std::int32_t>(commands.size()) ||
        strip.size < kHeader + stride * static_cast<std::size_t>(height))
        return false;
    for (std::size_t image = 0; image < commands.size(); ++image) {
        // 32-bit pixels, top row first.
        std::vector<std::uint32_t> bits;
        for (int y = 0; y < height; ++y) {
            const BYTE* row = strip.data + kHeader + stride * static_cast<std::size_t>(height - 1 - y);
            for (int x = 0; x < width; ++x) {
                const BYTE* p = row + (image * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
                bits.push_back(0xFF000000u | static_cast<std::uint32_t>(p[2]) << 16 |
                               static_cast<std::uint32_t>(p[1]) << 8 | p[0]);
            }
        }
        auto bitmap = std::make_unique<CBitmap>();
        if (!bitmap->CreateBitmap(width, height, 1, 32, bits.data())) return false;
        m_images[commands[image]] = std::move(bitmap);
    }
    return true;
}

const CBitmap* MenuImages::Image(UINT command) const {
    const auto found = m_images.find(command);
    return found == m_images.end() ? nullptr : found->second.get();
}

int MenuImages::Apply(CMenu& menu) const {
    int given = 0;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        if (CMenu* sub = menu.GetSubMenu(i)) {
            given += Apply(*sub);
            continue;
        }
        if (const CBitmap* image = Image(menu.GetMenuItemID(i)))
            if (menu.SetMenuItemBitmaps(static_cast<UINT>(i), MF_BYPOSITION, image, image)) ++given;
    }
    return given;
}

} // namespace levelsheet
