// The haul allocation diagram: lanes of overlapping, touching and nested
// stretches, ends spread at a shared stake, stretches off the page or
// between two sections, and the volume labels.
#include "kindtest.h"

#include "schedules/kinds/haulmap.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <string>
#include <vector>

using schedulestest::kX;
using schedulestest::kY;

namespace {

OneAllocationData HaulRecord(double cutStart, double cutEnd, double fillStart, double fillEnd, int kind = 1,
                       double soil = 100, double rock = 0) {
    OneAllocationData record;
    record.m_cutStart = cutStart;
    record.m_cutEnd = cutEnd;
    record.m_fillStart = fillStart;
    record.m_fillEnd = fillEnd;
    record.m_soil = soil;
    record.m_rock = rock;
    record.m_kind = kind;
    return record;
}

class HaulMapTest : public schedulestest::KindTest {
protected:
    // The stake texts' settings live in the product's settings file.
    std::optional<std::wstring> SystemIni() const override { return L"[全局出图设置]\r\n工程精度=3\r\n"; }
    static constexpr double kScale = 2.0, kRow = 8.0;
    // Page stakes 0 to 80 by 20.
    static CAllcotionMapDraw Drawer(const std::vector<OneAllocationData>& records) {
        CAllcotionMapDraw drawer(L"");
        AcGeDoubleArray stakes;
        for (int i = 0; i < 5; ++i) stakes.append(20.0 * i);
        drawer.SetStakes(stakes);
        drawer.SetRecords(records);
        drawer.SetScale(kScale);
        drawer.SetRowHeight(kRow);
        drawer.SetTextHeight(2.5);
        drawer.SetDecimals(3);
        return drawer;
    }
    const AcGePoint3d m_origin{kX, kY, 0};
};

TEST_F(HaulMapTest, OverlappingStretchesTakeLanesAndNestedOnesTheInnerLane) {
    struct Case {
        const char* name;
        double firstStart, firstEnd, secondStart, secondEnd;
        double firstX, secondX;
    };
    const Case cases[] = {
        {"overlapping", 0, 40, 20, 60, 3 * kScale, 6 * kScale},
        {"touching", 0, 20, 20, 40, 3 * kScale, 3 * kScale},
        {"nested", 0, 60, 20, 40, 6 * kScale, 3 * kScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAllcotionMapDraw drawer =
            Drawer({HaulRecord(c.firstStart, c.firstEnd, 200, 220), HaulRecord(c.secondStart, c.secondEnd, 300, 320)});
        schedulestest::TableCatcher stream;
        ASSERT_TRUE(drawer.Draw(&stream, m_origin));
        ASSERT_EQ(drawer.DrawRecords().size(), 2u);
        EXPECT_DOUBLE_EQ(drawer.DrawRecords()[0].m_cutX, c.firstX);
        EXPECT_DOUBLE_EQ(drawer.DrawRecords()[1].m_cutX, c.secondX);
    }
}

TEST_F(HaulMapTest, EndsMeetingAtOneStakeAreSpreadByLane) {
    // Three nested cut stretches ending at 40 (page stake 2, position 3).
    CAllcotionMapDraw drawer = Drawer({HaulRecord(0, 40, 500, 520), HaulRecord(10, 40, 600, 620), HaulRecord(20, 40, 700, 720)});
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(drawer.Draw(&stream, m_origin));
    const auto& records = drawer.DrawRecords();
    EXPECT_DOUBLE_EQ(records[2].m_cutX, 3 * kScale);
    EXPECT_DOUBLE_EQ(records[1].m_cutX, 6 * kScale);
    EXPECT_DOUBLE_EQ(records[0].m_cutX, 9 * kScale);
    EXPECT_DOUBLE_EQ(records[2].m_cutBottom, 2.75);
    EXPECT_DOUBLE_EQ(records[1].m_cutBottom, 3.0);
    EXPECT_DOUBLE_EQ(records[0].m_cutBottom, 3.25);
    EXPECT_DOUBLE_EQ(records[0].m_cutTop, 1.0);
}

TEST_F(HaulMapTest, AFillStretchAfterThePageLeavesTheCutBracketAndAConnectorWithoutLabel) {
    CAllcotionMapDraw drawer = Drawer({HaulRecord(20, 40, 100, 120)});
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(drawer.Draw(&stream, m_origin));
    ASSERT_EQ(stream.polylines.size(), 2u);
    const auto& bracket = stream.polylines[0];
    EXPECT_EQ(bracket.colour, 6);
    // Ticks at both ends: the stretch lies inside the page.
    ASSERT_EQ(bracket.points.size(), 4u);
    EXPECT_TRUE(bracket.points[0].isEqualTo(AcGePoint3d(kX + 0.5 * kScale, kY - 2 * kRow, 0)));
    EXPECT_TRUE(bracket.points[1].isEqualTo(AcGePoint3d(kX + 3 * kScale, kY - 2 * kRow, 0)));
    EXPECT_TRUE(bracket.points[2].isEqualTo(AcGePoint3d(kX + 3 * kScale, kY - 3 * kRow, 0)));
    const auto& connector = stream.polylines[1];
    EXPECT_EQ(connector.colour, 4);
    ASSERT_EQ(connector.points.size(), 3u);
    const double x = kX + 3 * kScale + 2 * kScale;
    EXPECT_TRUE(connector.points[0].isEqualTo(AcGePoint3d(x, kY - 5 * kRow, 0))); // the page's end
    EXPECT_TRUE(connector.points[1].isEqualTo(AcGePoint3d(x, kY - 2.5 * kRow, 0)));
    EXPECT_TRUE(connector.points[2].isEqualTo(AcGePoint3d(kX + 3 * kScale, kY - 2.5 * kRow, 0)));
    EXPECT_TRUE(stream.texts.empty());
    EXPECT_TRUE(stream.colours.empty()); // every colour popped
}

TEST_F(HaulMapTest, AHaulWithinThePageGetsAnArrowIntoTheFillAndItsVolumesAlongTheConnector) {
    CAllcotionMapDraw drawer = Drawer({HaulRecord(0, 20, 40, 60, 1, 0, 12.5)});
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(drawer.Draw(&stream, m_origin));
    ASSERT_EQ(stream.polylines.size(), 3u);
    const auto& connector = stream.polylines[2];
    ASSERT_EQ(connector.points.size(), 5u);
    EXPECT_DOUBLE_EQ(connector.startWidths[0], 0.0);
    EXPECT_DOUBLE_EQ(connector.endWidths[0], 0.5 * kScale);
    ASSERT_EQ(stream.texts.size(), 1u);
    EXPECT_EQ(stream.texts[0].text, L"石12.5");
    EXPECT_EQ(stream.texts[0].vertical, AcDb::kTextTop);
    EXPECT_EQ(stream.texts[0].horizontal, AcDb::kTextCenter);
    EXPECT_DOUBLE_EQ(stream.texts[0].rotation, std::numbers::pi / 2);
    EXPECT_EQ(drawer.VolumeText(HaulRecord(0, 0, 0, 0, 1, 30, 12.5)), CString(L"土30 石12.5"));
}

TEST_F(HaulMapTest, AStretchEndingBetweenTwoSectionsSitsBetweenTheirRows) {
    CAllcotionMapDraw drawer = Drawer({HaulRecord(20, 50, 300, 320)});
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(drawer.Draw(&stream, m_origin));
    EXPECT_DOUBLE_EQ(drawer.DrawRecords()[0].m_cutTop, 2.0);
    EXPECT_DOUBLE_EQ(drawer.DrawRecords()[0].m_cutBottom, 3.5);
}

TEST_F(HaulMapTest, BorrowAndSpoilArrowsNameTheirPits) {
    CAllcotionMapDraw drawer = Drawer({HaulRecord(1000, 1200, 20, 40, 2, 50, 0), HaulRecord(40, 60, 3000, 3200, 3, 0, 8)});
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(drawer.Draw(&stream, m_origin));
    std::vector<std::wstring> texts;
    for (const auto& text : stream.texts) texts.push_back(text.text);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], L"土50");
    EXPECT_NE(texts[1].find(L"借方(取土坑"), std::wstring::npos);
    EXPECT_EQ(texts[1], L"借方(取土坑+100)");
    EXPECT_EQ(texts[2], L"石8");
    EXPECT_NE(texts[3].find(L"弃方(弃土堆"), std::wstring::npos);
    // The spoil's arrow head points away from the road: its last segment narrows.
    const auto& spoil = stream.polylines.back();
    ASSERT_EQ(spoil.points.size(), 3u);
    EXPECT_DOUBLE_EQ(spoil.startWidths[1], 0.5 * kScale);
    EXPECT_DOUBLE_EQ(spoil.endWidths[1], 0.0);
}

TEST_F(HaulMapTest, FewerThanTwoPageStakesDrawNothing) {
    CAllcotionMapDraw drawer(L"");
    AcGeDoubleArray one;
    one.append(0);
    drawer.SetStakes(one);
    drawer.SetRecords({HaulRecord(0, 20, 40, 60)});
    schedulestest::TableCatcher stream;
    EXPECT_FALSE(drawer.Draw(&stream, m_origin));
    EXPECT_TRUE(stream.polylines.empty());
}

} // namespace
