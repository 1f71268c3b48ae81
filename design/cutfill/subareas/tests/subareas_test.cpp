// Sub-areas: a polygon clipped by region A1's boundary (crossing it, inside
// it, or near a boundary of no region), and grid lines fitted to convex and
// U-shaped boundaries, with the argument messages.
#include "cutfill/subareas/subareas.h"
#include "cutfill/polygons/polyclip.h"

#include "earthworktest.h"

#include "base/codepage.h"
#include "drafting/entcreate.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using earthworktest::kX0;
using earthworktest::kY0;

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
        AcGePoint3dArray points;
        resbuf* rb = nullptr;
        if (acedGetSym(symbol, &rb) != RTNORM) return points;
        modulekit::RbChain owned(rb);
        for (const resbuf* item = owned.get(); item != nullptr; item = item->rbnext)
            if (item->restype == RTPOINT || item->restype == RT3DPOINT)
                points.append(AcGePoint3d(item->resval.rpoint[0], item->resval.rpoint[1], 0));
        return points;
    }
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
    Printed();
    EXPECT_EQ(Eval(L"(tf_getsubarea " + Pt(0, 0) + L" " + Pt(1, 1) + L")"), L"nil");
    EXPECT_EQ(Printed(), L"\n TF_GetSubArea函数需要多于三个点的点表作为参数!");
    EXPECT_TRUE(cutfill::IsRegionApp(L"A12"));
    EXPECT_FALSE(cutfill::IsRegionApp(L"ACAD_X"));
    EXPECT_FALSE(cutfill::IsRegionApp(L"A"));
}

TEST_F(SubAreaTest, GridLinesRunBetweenTheCrossingsNearestTheirEnds) {
    const AcDbObjectId square = Boundary({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    const AcDbObjectId u = Boundary({{200, 0}, {300, 0}, {300, 100}, {270, 100}, {270, 30}, {230, 30}, {230, 100},
                                     {200, 100}});
    const struct {
        const char* label;
        AcDbObjectId boundary;
        double x0, y0, x1, y1;     // the line
        double sx, sy, ex, ey;     // after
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
        EXPECT_EQ(Eval(L"(tf_ext_localwg bj (ssadd wg))"), L"nil") << row.label;
        AcGePoint3d start, end;
        Ends(line, start, end);
        EXPECT_NEAR(start.x - kX0, row.sx, 1e-9) << row.label;
        EXPECT_NEAR(start.y - kY0, row.sy, 1e-9) << row.label;
        EXPECT_NEAR(end.x - kX0, row.ex, 1e-9) << row.label;
        EXPECT_NEAR(end.y - kY0, row.ey, 1e-9) << row.label;
        KV::Erase(line);
    }
    ads_name spare;
    ASSERT_EQ(acdbGetAdsName(spare, Line(0, 0, 1, 1)), Acad::eOk);
    modulekit::RbChain spareValue(acutBuildList(RTENAME, spare, 0));
    acedPutSym(L"wg", spareValue.get());
    for (const wchar_t* call : {L"(tf_ext_localwg)", L"(tf_ext_localwg (ssadd wg) bj)", L"(tf_ext_localwg bj)"}) {
        Printed();
        Eval(call);
        EXPECT_EQ(Printed(), L"\nTF_Ext_localWG 应有两个参数: 边界实体名\u3000网格线选择集") << platform::WideToUtf8(call);
    }
}

} // namespace
