#include "commonkit/cadcolor.h"

#include <gtest/gtest.h>

namespace {

TEST(CadColorTest, TableEntries) {
    struct Case {
        int index;
        int r, g, b;
    } cases[] = {
        {0, 0, 0, 0},        {1, 255, 0, 0},    {7, 255, 255, 255}, {9, 192, 192, 192},   {10, 255, 0, 0},
        {11, 255, 127, 127}, {12, 204, 0, 0},   {15, 153, 76, 76},  {18, 76, 0, 0},       {20, 255, 63, 0},
        {21, 255, 159, 127}, {249, 76, 38, 47}, {250, 51, 51, 51},  {255, 255, 255, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KV::CADColorIndexToRGB(c.index), RGB(c.r, c.g, c.b)) << c.index;
    EXPECT_EQ(KV::CADColorIndexToRGB(256), 0xFFFFFFFFu);
    EXPECT_EQ(KV::CADColorIndexToRGB(-1), 0xFFFFFFFFu);
}

TEST(CadColorTest, ExactAndNearestIndex) {
    EXPECT_EQ(KV::IsStandardCADColor(RGB(255, 0, 0)), 1);
    EXPECT_EQ(KV::IsStandardCADColor(RGB(255, 255, 255)), 7);
    EXPECT_EQ(KV::IsStandardCADColor(RGB(0, 0, 0)), 0);
    EXPECT_EQ(KV::IsStandardCADColor(RGB(1, 2, 3)), -1);

    struct Case {
        int r, g, b, expected;
    } cases[] = {{0, 0, 0, 18}, {255, 255, 255, 7}, {128, 128, 128, 8}, {255, 128, 0, 30}, {255, 0, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(KV::GetCADColorIndexNearest(c.r, c.g, c.b), c.expected);
        EXPECT_EQ(KV::GetCADColorIndexNearest(RGB(c.r, c.g, c.b)), c.expected);
    }
}

} // namespace
