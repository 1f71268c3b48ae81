#include "base/colorindex.h"

#include <gtest/gtest.h>

using platform::ColorIndexRgb;
using platform::ExactColorIndex;
using platform::NearestColorIndex;

namespace {

TEST(ColorIndexTest, TableEntries) {
    struct Case {
        int index;
        std::uint32_t rgb;
    } cases[] = {
        {0, 0x000000},   {1, 0xFF0000},   {2, 0xFFFF00},    {5, 0x0000FF},     {7, 0xFFFFFF},
        {8, 0x808080},   {9, 0xC0C0C0},   {10, 0xFF0000},   {11, 0xFF7F7F},    {12, 0xCC0000},
        {15, 0x994C4C},  {18, 0x4C0000},  {20, 0xFF3F00},   {21, 0xFF9F7F},    {249, 0x4C262F},
        {250, 0x333333}, {255, 0xFFFFFF}, {-1, 0xFFFFFFFF}, {256, 0xFFFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorIndexRgb(c.index), c.rgb) << c.index;
}

TEST(ColorIndexTest, NearestIndex) {
    struct Case {
        long r, g, b;
        int expected;
    } cases[] = {
        {0, 0, 0, 18},      // black is not offered: index 0 means by block
        {255, 255, 255, 7}, // white is 7 and 255: the lowest wins
        {255, 0, 0, 1},     // red is 1 and 10
        {128, 128, 128, 8}, {255, 128, 0, 30},
        {250, 5, 3, 1},     {-40, 300, -7, 3}, // components outside 0..255 still find the nearest
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestColorIndex(c.r, c.g, c.b), c.expected) << c.r << "," << c.g << "," << c.b;
}

// Every colour of the table finds an index of exactly that colour, the lowest one.
TEST(ColorIndexTest, EveryTableColourIsItsOwnNearestAndExactIndex) {
    for (int i = 1; i < 256; ++i) {
        std::uint32_t rgb = ColorIndexRgb(i);
        int nearest = NearestColorIndex((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        EXPECT_EQ(ColorIndexRgb(nearest), rgb) << i;
        EXPECT_LE(nearest, i);
        EXPECT_EQ(ExactColorIndex(rgb), nearest) << i;
    }
    EXPECT_EQ(ExactColorIndex(0x000000), 0);
    EXPECT_EQ(ExactColorIndex(0x010203), -1);
}

} // namespace
