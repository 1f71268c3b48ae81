// Sub-areas: a polygon clipped by region A1's boundary (crossing it, inside
// it, or near a boundary of no region), and grid lines fitted to convex and
// U-shaped boundaries, with the argument messages.
#include "cutfill/polygons/polyclip.h"
#include "cutfill/subareas/subareas.h"

#include "earthworktest.h"

#include "base/codepage.h"
#include "db/dbents2.h"
#include "db/dbsymtb.h"
#include "drafting/entcreate.h"
#include "testkit/blockdata.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using earthworktest::kX0;
using earthworktest::kY0;

// Runs the sub-area calls as LISP expressions against entities placed in the fixture's drawing,
// then reads the outcome from LISP variables, from printed text or from the changed entities.
// Coordinates are small offsets from kX0 and kY0; that origin is added going in and taken off
// again where positions are compared. The first fixture supplies boundaries and grid lines for
// clipping and fitting, and the second builds on it with a region ready for the corner work.
// Symbols such as wg carry values between steps, so they must be set before the call that names
// them.
std::wstring Pt(double dx, double dy) {
    wchar_t text[96];
    std::swprintf(text, 96, L"'(%.6f %.6f 0.0)", kX0 + dx, kY0 + dy);
    return text;
}

class SubAreaTest : public earthworktest::EarthworkTest {
protected:
    void SetUp() override {
        EarthworkTest::SetUp();
        AddLayer(L"PP-TF-BJ");
        AddLayer(L"PP-TF-WG");
    }
    // What marks the polyline as a region's boundary is the application name in its data, so a
    // caller passes another name to get the same kind of shape with no region behind it.
    AcDbObjectId Boundary(std::vector<std::pair<double, double>> at, const wchar_t* app = L"A1") {
        auto* line = new AcDbPolyline();
        for (size_t i = 0; i < at.size(); ++i)
            line->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(kX0 + at[i].first, kY0 + at[i].second));
        line->setClosed(true);
        line->setLayer(L"PP-TF-BJ");
        const AcDbObjectId id = Append(line);
        AddXData(id, acutBuildList(1001, app, 1070, 1, 0));
        return id;
    }
    AcDbObjectId Line(double x0, double y0, double x1, double y1) {
        auto* line = new AcDbLine(AcGePoint3d(kX0 + x0, kY0 + y0, 0), AcGePoint3d(kX0 + x1, kY0 + y1, 0));
        line->setLayer(L"PP-TF-WG");
        return Append(line);
    }
    // The points of a LISP variable's list.
    static AcGePoint3dArray Points(const wchar_t* symbol) {
        // Elevation is dropped, as areas are measured in plan. A symbol set to nil has no point
        // items, so the array comes back empty, which is how the nil row is recognised.
        AcGePoint3dArray points;
        resbuf* rb = nullptr;
        if (acedGetSym(symbol, &rb) != RTNORM) return points;
        modulekit::RbChain owned(rb);
        for (const resbuf* item = owned.get(); item != nullptr; item = item->rbnext)
            if (item->restype == RTPOINT || item->restype == RT3DPOINT)
                points.append(AcGePoint3d(item->resval.rpoint[0], item->resval.rpoint[1], 0));
        return points;
    }
    // The ends go out through references because ASSERT_EQ needs a function returning void. A
    // failed open leaves this helper only, with start and end as the caller passed them.
    static void Ends(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
        AcDbLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
        start = line->startPoint();
        end = line->endPoint();
        line->close();
    }
};

TEST_F(SubAreaTest, APolygonIsClippedByTheRegionBoundaryItOverlaps) {
    Boundary({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    Boundary({{300, 0}, {400, 0}, {400, 100}, {300, 100}}, L"ACAD_X");
    // The first triangle has area 100 * 60 / 2 = 3000. At x 100 its slanted side is down to y 50,
    // so the part outside is 50 * 30 / 2 = 750 and 2250 stays. The second keeps its whole 30 * 30
    // / 2 = 450. The third crosses just the boundary filed under ACAD_X.
    const struct {
        const char* label;
        std::wstring points;
        double area; // 0: nil
    } rows[] = {
        {"a triangle across the boundary", Pt(50, 20) + L" " + Pt(150, 20) + L" " + Pt(50, 80), 2250},
        {"a triangle wholly inside", Pt(10, 10) + L" " + Pt(40, 10) + L" " + Pt(10, 40), 450},
        {"across a boundary of no region", Pt(350, 20) + L" " + Pt(450, 20) + L" " + Pt(350, 80), 0},
    };
    for (const auto& row : rows) {
        Eval(L"(setq sub (tf_getsubarea " + row.points + L"))");
        const AcGePoint3dArray points = Points(L"sub");
        if (row.area == 0) {
            EXPECT_TRUE(points.isEmpty()) << row.label;
        } else {
            EXPECT_NEAR(cutfill::polygon_area(points), row.area, 1e-6) << row.label;
        }
    }
    // Takes away what the rows printed, so the exact comparison below sees the text of the next
    // call alone.
    Printed();
    EXPECT_EQ(Eval(L"(tf_getsubarea " + Pt(0, 0) + L" " + Pt(1, 1) + L")"), L"nil");
    EXPECT_EQ(Printed(), L"\n TF_GetSubArea函数需要多于三个点的点表作为参数!");
    EXPECT_TRUE(cutfill::IsRegionApp(L"A12"));
    EXPECT_FALSE(cutfill::IsRegionApp(L"ACAD_X"));
    EXPECT_FALSE(cutfill::IsRegionApp(L"A"));
}

TEST_F(SubAreaTest, GridLinesRunBetweenTheCrossingsNearestTheirEnds) {
    const AcDbObjectId square = Boundary({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    // The arms stand at x 200 to 230 and 270 to 300 above y 30, so a level line at y 60 meets the
    // U at 200, 230, 270 and 300.
    const AcDbObjectId u =
        Boundary({{200, 0}, {300, 0}, {300, 100}, {270, 100}, {270, 30}, {230, 30}, {230, 100}, {200, 100}});
    // Both ends of the 10 to 20 line are nearer to x 0 than to x 100, yet it must come out as 0 to
    // 100: the two ends may not share a crossing. On the U, 210 to 220 takes 200 and 230 and
    // leaves the second arm alone.
    const struct {
        const char* label;
        AcDbObjectId boundary;
        double x0, y0, x1, y1; // the line
        double sx, sy, ex, ey; // after
    } rows[] = {
        {"a short line is stretched", square, 10, 50, 20, 50, 0, 50, 100, 50},
        {"a crossing line is cut", square, -10, 30, 110, 30, 0, 30, 100, 30},
        {"a reversed line keeps its direction", square, 90, 70, 80, 70, 100, 70, 0, 70},
        {"on a U, the crossings nearest each end", u, 210, 60, 220, 60, 200, 60, 230, 60},
    };
    for (const auto& row : rows) {
        const AcDbObjectId line = Line(row.x0, row.y0, row.x1, row.y1);
        ads_name name;
        ASSERT_EQ(acdbGetAdsName(name, row.boundary), Acad::eOk);
        modulekit::RbChain value(acutBuildList(RTENAME, name, 0));
        acedPutSym(L"bj", value.get());
        ASSERT_EQ(acdbGetAdsName(name, line), Acad::eOk);
        modulekit::RbChain lineValue(acutBuildList(RTENAME, name, 0));
        acedPutSym(L"wg", lineValue.get());
        // A fit that worked also answers nil, so the outcome has to be read from the line itself.
        EXPECT_EQ(Eval(L"(tf_ext_localwg bj (ssadd wg))"), L"nil") << row.label;
        AcGePoint3d start, end;
        Ends(line, start, end);
        EXPECT_NEAR(start.x - kX0, row.sx, 1e-9) << row.label;
        EXPECT_NEAR(start.y - kY0, row.sy, 1e-9) << row.label;
        EXPECT_NEAR(end.x - kX0, row.ex, 1e-9) << row.label;
        EXPECT_NEAR(end.y - kY0, row.ey, 1e-9) << row.label;
        KV::Erase(line);
    }
    // The loop erased the line wg last named, so a live one is put there for ssadd in the calls
    // below.
    ads_name spare;
    ASSERT_EQ(acdbGetAdsName(spare, Line(0, 0, 1, 1)), Acad::eOk);
    modulekit::RbChain spareValue(acutBuildList(RTENAME, spare, 0));
    acedPutSym(L"wg", spareValue.get());
    for (const wchar_t* call :
         {L"(tf_ext_localwg)", L"(tf_ext_localwg (ssadd wg) bj)", L"(tf_ext_localwg bj)"}) {
        Printed();
        Eval(call);
        EXPECT_EQ(Printed(), L"\nTF_Ext_localWG 应有两个参数: 边界实体名\u3000网格线选择集")
            << platform::WideToUtf8(call);
    }
}

// A region A3 for the sub-area corners: horizontal grid lines at y 20, 30
// and 40, grid points at the corners of (0,0)-(100,100) with natural
// elevations, one inside carrying "ACAD_X" before "A3", and the number
// marker with its extents text.
class SubCornersTest : public SubAreaTest {
protected:
    void SetUp() override {
        SubAreaTest::SetUp();
        for (const wchar_t* layer : {L"PP-TF-PT", L"PP-TF-BH"})
            if (!HasLayer(layer)) AddLayer(layer);
        for (double y : {20.0, 30.0, 40.0})
            Line(0, y, 100, y);
        const double grid[4][3] = {{0, 0, 10}, {100, 0, 20}, {100, 100, 30}, {0, 100, 20}};
        for (const auto& g : grid)
            GridPoint(g[0], g[1], g[2], false);
        GridPoint(30, 50, 17, true);
    }
    bool HasLayer(const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        if (Db()->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
        const bool has = table->has(name);
        table->close();
        return has;
    }
    void GridPoint(double x, double y, double zrbg, bool otherAppFirst) {
        auto* point = new AcDbPoint(AcGePoint3d(kX0 + x, kY0 + y, zrbg));
        point->setLayer(L"PP-TF-PT");
        const AcDbObjectId id = Append(point);
        // The foreign application goes in first, so a reader that took the first name it met would
        // find no region.
        if (otherAppFirst) AddXData(id, acutBuildList(1001, L"ACAD_X", 1070, 5, 0));
        AddXData(id, acutBuildList(1001, L"A3", 1070, 1, 1040, 0.25, 0));
        AddReal(id, L"ZRBG", zrbg);
    }
    // The marker carries two applications: A3 ties it to the region, and WGBH holds the extents as
    // text between a pair of 1002 braces, which have to balance.
    void Marker(const wchar_t* extents) {
        auto* marker =
            new AcDbBlockReference(AcGePoint3d(kX0 + 50, kY0 + 50, 0), suitetest::EmptyBlock(Db(), L"TFBH"));
        marker->setLayer(L"PP-TF-BH");
        const AcDbObjectId id = Append(marker);
        AddXData(id, acutBuildList(1001, L"A3", 1070, 3, 0));
        AddXData(id, acutBuildList(1001, L"WGBH", 1002, L"{", 1000, extents, 1070, 3, 1002, L"}", 0));
    }
    static std::wstring Extents() {
        wchar_t text[128];
        std::swprintf(text, 128, L"((%.3f %.3f 0) (%.3f %.3f 0))", kX0, kY0, kX0 + 100, kY0 + 100);
        return text;
    }
    struct Corner {
        double x, y, zn, zd;
    };
    // The answer's head (region, next number) and its corners.
    static bool Read(const wchar_t* symbol, int& region, int& next, std::vector<Corner>& corners) {
        resbuf* rb = nullptr;
        if (acedGetSym(symbol, &rb) != RTNORM) return false;
        modulekit::RbChain owned(rb);
        std::vector<short> shorts;
        const resbuf* item = owned.get();
        // The head is everything before the first 3-D point. Its two shorts are the region and the
        // next number, in that order; other items there are passed over.
        for (; item != nullptr; item = item->rbnext) {
            if (item->restype == RTSHORT) shorts.push_back(item->resval.rint);
            if (item->restype == RT3DPOINT) break;
        }
        if (shorts.size() != 2) return false;
        region = shorts[0];
        next = shorts[1];
        // Goes on from the point where the first walk stopped, so the first corner is kept.
        for (; item != nullptr; item = item->rbnext) {
            if (item->restype != RT3DPOINT) continue;
            Corner c{item->resval.rpoint[0] - kX0, item->resval.rpoint[1] - kY0, 0, 0};
            // A corner is three items, the point and two reals, so a chain that ends early is
            // refused and not read past its end.
            if (item->rbnext == nullptr || item->rbnext->rbnext == nullptr) return false;
            c.zn = item->rbnext->resval.rreal;
            c.zd = item->rbnext->rbnext->resval.rreal;
            corners.push_back(c);
        }
        return true;
    }
};

TEST_F(SubCornersTest, ASubAreaGetsItsCrossingsThenItsVerticesWithTheirElevations) {
    Marker(Extents().c_str());
    // The sides at x 10 and x 50 each cross y 20, 30 and 40, which makes six crossings and, with
    // four vertices, 10 corners. A bottom at 19.9995 puts the two lower vertices 0.0005 from the
    // crossings at y 20, inside the 0.001 tolerance, so 8 remain.
    const struct {
        const char* label;
        double bottom; // of the rectangle from x 10 to 50 up to y 60
        size_t corners;
    } rows[] = {
        {"six crossings, four vertices", 15, 10},
        {"vertices within 0.001 of crossings are listed once", 19.9995, 8},
    };
    for (const auto& row : rows) {
        const std::wstring call = L"(setq jd (tf_calnewjdbg " + Pt(10, row.bottom) + L" " +
                                  Pt(50, row.bottom) + L" " + Pt(50, 60) + L" " + Pt(10, 60) + L"))";
        Eval(call);
        int region = -1, next = -1;
        std::vector<Corner> corners;
        ASSERT_TRUE(Read(L"jd", region, next, corners)) << row.label;
        EXPECT_EQ(region, 3) << row.label; // "ACAD_X" names no region
        // Both rows expect 1, so the outline drawn for the first row must not move the number on.
        EXPECT_EQ(next, 1) << row.label;
        ASSERT_EQ(corners.size(), row.corners) << row.label;
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_TRUE(corners[i].x == 10 || std::fabs(corners[i].x - 50) < 1e-6) << row.label << " " << i;
            EXPECT_TRUE(std::fabs(corners[i].y - 20) < 1e-6 || std::fabs(corners[i].y - 30) < 1e-6 ||
                        std::fabs(corners[i].y - 40) < 1e-6)
                << row.label << " " << i;
        }
        // The grid points hold natural elevations alone, so the second value must be the 9999 mark
        // while the first must be an elevation that was found.
        for (const Corner& c : corners) {
            EXPECT_EQ(c.zd, cutfill::kNoCornerElevation) << row.label;
            EXPECT_NE(c.zn, cutfill::kNoCornerElevation) << row.label;
        }
    }
    // The sub-area boundaries stay on "TF-SUB-BJ".
    int outlines = 0;
    suitetest::ForEachEntity<AcDb2dPolyline>(Db(), [&](const AcDb2dPolyline& line) {
        outlines += CString(line.layer().kwszPtr()).CompareNoCase(L"TF-SUB-BJ") == 0 ? 1 : 0;
    });
    EXPECT_EQ(outlines, 2);
}

// The sub-area's outline needs its layer: without it (the standard lacks
// it, the drawing has none) the call is told, draws nothing, answers nil.
TEST_F(SubCornersTest, WithoutTheOutlinesLayerNothingIsDrawnAndTheAnswerIsNil) {
    Marker(Extents().c_str());
    DropFromStandard(L"TF-SUB-BJ");
    // Counted once the marker is in, so a difference shows just what the call drew.
    const size_t before = suitetest::Entities(Db()).size();
    Printed();
    EXPECT_EQ(Eval(L"(tf_calnewjdbg " + Pt(10, 15) + L" " + Pt(50, 15) + L" " + Pt(50, 60) + L" " + Pt(10, 60) + L")"),
              L"nil");
    EXPECT_NE(Printed().find(NoLayerMessage(L"TF-SUB-BJ")), std::wstring::npos);
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
    // The layer map is no member of the fixture and would outlast it. The checks above are
    // EXPECTs, so a failing one does not skip this line.
    DL::ClearLayerMap();
}

TEST_F(SubCornersTest, AnEmptyExtentsTextIsToldAndAnswersNil) {
    Marker(L"");
    Printed();
    EXPECT_EQ(Eval(L"(tf_calnewjdbg " + Pt(10, 15) + L" " + Pt(50, 15) + L" " + Pt(50, 60) + L")"), L"nil");
    EXPECT_NE(Printed().find(L"\n要统计的区域土方编号有问题,请检查!"), std::wstring::npos);
}

} // namespace
