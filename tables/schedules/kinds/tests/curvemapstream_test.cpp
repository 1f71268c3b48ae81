// The plan curve band drawn into a stream: nothing left in the drawing,
// the straight band of a page without band points, close vertices joined,
// the stream switch without a stream, and the band added to the drawing
// with the switch off.
#include "kindtest.h"

#include "schedules/kinds/curvemapstream.h"

#include "testkit/entities.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using schedulestest::kX;
using schedulestest::kY;

namespace {

class CurveMapStreamTest : public schedulestest::KindTest {
protected:
    std::optional<std::wstring> SystemIni() const override { return L"[全局出图设置]\r\n工程精度=3\r\n"; }

    // A band over `stakes` stakes at 20 m, rows `rowHeight` high, 16 wide.
    static void Prepare(HhQx::CDrawCurveMapStream& band, int stakes, double rowHeight, int rows = -1) {
        band.SetBasePoint(AcGePoint3d(kX, kY, 0));
        band.SetTextHeigt(2.5);
        HhQx::DoubleArray list;
        for (int i = 0; i < stakes; ++i) list.Add(20.0 * i);
        band.SetLJSJBDrawStkArr(list);
        band.SetLJSJBDrawData(16, rowHeight, rows < 0 ? stakes : rows);
    }
};

TEST_F(CurveMapStreamTest, ABandWithoutPointsRunsStraightDownIntoTheStreamOnly) {
    struct Case {
        const char* name;
        double rowHeight;
        int rows;
        std::vector<double> drops; // the vertices below the base point
    };
    const Case cases[] = {
        {"one stake", 8, -1, {0, 4, 8}},
        {"more rows than stakes", 8, 3, {0, 4, 8, 24}},
        {"vertices closer than 0.001", 0.0005, -1, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HhQx::CDrawCurveMapStream band;
        band.SetStreamDraw(true);
        schedulestest::TableCatcher stream;
        band.SetStream(&stream);
        Prepare(band, 1, c.rowHeight, c.rows);
        AcArray<AcDbObjectId> ids;
        EXPECT_TRUE(band.DrawCurvatureMap(ids));
        EXPECT_EQ(ids.length(), 0);
        ASSERT_EQ(stream.polylines.size(), 1u);
        const auto& points = stream.polylines[0].points;
        ASSERT_EQ(points.size(), c.drops.size());
        for (size_t k = 0; k < points.size(); ++k)
            EXPECT_TRUE(points[k].isEqualTo(AcGePoint3d(kX, kY - c.drops[k], 0))) << k;
        EXPECT_TRUE(stream.texts.empty());
    }
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

TEST_F(CurveMapStreamTest, WithoutAStreamNothingIsDrawnAndWithTheSwitchOffTheBandIsAdded) {
    HhQx::CDrawCurveMapStream silent;
    silent.SetStreamDraw(true);
    Prepare(silent, 3, 8);
    AcArray<AcDbObjectId> ids;
    EXPECT_TRUE(silent.DrawCurvatureMap(ids));
    EXPECT_EQ(ids.length(), 0);
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
    // Every drawing halves the column width the band is laid out with.
    EXPECT_DOUBLE_EQ(silent.ColumnWidth(), 8);
    silent.DrawCurvatureMap(ids);
    EXPECT_DOUBLE_EQ(silent.ColumnWidth(), 4);

    HhQx::CDrawCurveMapStream added;
    Prepare(added, 3, 8);
    AcArray<AcDbObjectId> addedIds;
    EXPECT_TRUE(added.DrawCurvatureMap(addedIds));
    ASSERT_EQ(addedIds.length(), 1);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db()).size(), 1u);
}

} // namespace
