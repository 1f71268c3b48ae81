// Device-independent bitmaps written and read back: every depth the writer
// makes, the file header's sizes, the nearest palette entry and the
// system's palettes.
#include "base/dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

// Three by two pixels, top row first, in colours every palette holds.
platform::DibImage Picture() {
    return {3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080}};
}

TEST(Dib, WrittenFilesReadBackAtEveryDepth) {
    const struct {
        int bits;
        std::uint32_t paletteEntries;
        platform::DibImage image;
    } cases[] = {
        {1, 2, {3, 2, {0xFFFFFF, 0x000000, 0xFFFFFF, 0x000000, 0x000000, 0xFFFFFF}}},
        {4, 16, Picture()},
        {8, 256, Picture()},
        {24, 0, Picture()},
        {32, 0, Picture()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        const std::vector<std::uint8_t> file = platform::BitmapFileBytes(c.image, c.bits);
        const std::uint32_t stride = std::uint32_t((3 * c.bits + 31) / 32 * 4);
        const std::uint32_t offset = 14 + 40 + c.paletteEntries * 4;
        ASSERT_EQ(file.size(), offset + 2 * stride);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(U32(file, 2), file.size());
        EXPECT_EQ(U32(file, 10), offset);
        EXPECT_EQ(U32(file, 14), 40u);
        EXPECT_EQ(U32(file, 38), 3937u); // pixels a metre
        platform::DibImage back;
        ASSERT_TRUE(platform::DecodeDib(file.data(), file.size(), back));
        EXPECT_EQ(back.width, 3);
        EXPECT_EQ(back.height, 2);
        EXPECT_EQ(back.pixels, c.image.pixels);
        // The packed form is the file without its header.
        EXPECT_EQ(platform::EncodeDib(c.image, c.bits), std::vector<std::uint8_t>(file.begin() + 14, file.end()));
    }
}

// An indexed depth takes the nearest entry of the palette given.
TEST(Dib, IndexedRowsTakeTheNearestPaletteEntry) {
    const platform::DibImage image{2, 1, {0xF01010, 0x1010F0}};
    const std::vector<std::uint8_t> file = platform::BitmapFileBytes(image, 1, {0xFF0000, 0x0000FF});
    platform::DibImage back;
    ASSERT_TRUE(platform::DecodeDib(file.data(), file.size(), back));
    EXPECT_EQ(back.pixels, (std::vector<std::uint32_t>{0xFF0000, 0x0000FF}));
}

TEST(Dib, TheSystemsPalettes) {
    EXPECT_EQ(platform::DefaultPalette(1), (std::vector<std::uint32_t>{0x000000, 0xFFFFFF}));
    const std::vector<std::uint32_t> sixteen = platform::DefaultPalette(4);
    ASSERT_EQ(sixteen.size(), 16u);
    EXPECT_EQ(sixteen[7], 0xC0C0C0u);
    const std::vector<std::uint32_t> full = platform::DefaultPalette(8);
    ASSERT_EQ(full.size(), 256u);
    EXPECT_EQ(std::vector<std::uint32_t>(full.begin(), full.begin() + 16), sixteen);
    EXPECT_EQ(full[16 + 215], 0xFFFFFFu); // the cube's last corner
    EXPECT_TRUE(platform::DefaultPalette(24).empty());
}

} // namespace
