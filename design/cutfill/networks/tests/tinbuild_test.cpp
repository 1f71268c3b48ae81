// The triangle networks and contours: networks of elevation points made by
// the tests, drawn as 3-D faces; the argument messages; the rebuild
// question; flat triangles; the design points' layers; the contour levels.
#include "cutfill/networks/tinbuild.h"

#include "roadcore/frame/layers.h"
#include "roadcore/sectiondata/griddata.h"

#include "drafting/layerinfo.h"

#include "earthworktest.h"

#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "db/dbents2.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using earthworktest::kX0;
using earthworktest::kY0;

class TinTest : public earthworktest::EarthworkTest {
protected:
    // An elevation point at (dx, dy) with its elevation under the kind's
    // application; z is the point's own.
    AcDbObjectId Point(double dx, double dy, double elevation, const wchar_t* layer = L"PP-DX-PT",
                       const wchar_t* app = L"ZRBG", double z = 0) {
        auto* point = new AcDbPoint(AcGePoint3d(kX0 + dx, kY0 + dy, z));
        point->setLayer(layer);
        const AcDbObjectId id = Append(point);
        AddReal(id, app, elevation);
        return id;
    }
    void SetUp() override {
        EarthworkTest::SetUp();
        for (const wchar_t* layer : {L"PP-DX-PT", L"PP-SJ-PT"})
            AddLayer(layer);
    }
    std::vector<AcDbObjectId> Faces(const wchar_t* layer) {
        std::vector<AcDbObjectId> faces;
        suitetest::ForEachEntity<AcDbFace>(Db(), [&](const AcDbFace& face) {
            if (CString(face.layer().kwszPtr()).CompareNoCase(layer) == 0) faces.push_back(face.objectId());
        });
        return faces;
    }
    // The elevations of the contours on the layer.
    std::vector<double> Contours(const wchar_t* layer) {
        std::vector<double> levels;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            if (CString(line.layer().kwszPtr()).CompareNoCase(layer) == 0) levels.push_back(line.elevation());
        });
        std::sort(levels.begin(), levels.end());
        return levels;
    }
    static std::set<long long> Levels(const std::vector<double>& z, double step) {
        std::set<long long> k;
        for (double v : z)
            k.insert(std::llround(v / step));
        return k;
    }
};

TEST_F(TinTest, MakeTinDrawsTheNaturalNetworkAndTellsWrongArguments) {
    Point(0, 0, 10);
    Point(10, 0, 11);
    Point(10, 10, 12);
    Point(0, 10, 13);
    Printed();
    EXPECT_EQ(Eval(L"(make_tin \"zr\")"), L"nil");
    EXPECT_NE(Printed().find(L"\n共有4个离散点构造三角网!"), std::wstring::npos);
    EXPECT_EQ(Faces(L"PP-ZR-SJW").size(), 2u);
    const struct {
        const wchar_t* call;
        const wchar_t* message;
    } rows[] = {
        {L"(make_tin)", L"\nError:MAKE_TIN 没输入参数."},
        {L"(make_tin 1)", L"\nError:MAKE_TIN 参数1 (string)."},
        {L"(make_tin \"Z\")", L"\nError:MAKE_CONTOUR 参数1 必须是ZR或SJ!"},
        {L"(make_contour)", L"\nError:MAKE_TIN 没输入参数."},
        {L"(make_contour 1)", L"\nError:MAKE_CONTOUR 参数1 (string)."},
        {L"(make_contour \"Z\")", L"\nError:MAKE_CONTOUR 参数1 必须是ZR或SJ!"},
    };
    for (const auto& row : rows) {
        Printed();
        EXPECT_EQ(Eval(row.call), L"nil") << platform::WideToUtf8(row.call);
        EXPECT_EQ(Printed(), row.message) << platform::WideToUtf8(row.call);
    }
    EXPECT_EQ(Faces(L"PP-ZR-SJW").size(), 2u);
}

TEST_F(TinTest, TwoPointsMakeNoNetwork) {
    Point(0, 0, 10);
    Point(10, 0, 11);
    Printed();
    Eval(L"(make_tin \"ZR\")");
    EXPECT_NE(Printed().find(L"\n离散点少于三个，不能构造三角网"), std::wstring::npos);
    EXPECT_TRUE(Faces(L"PP-ZR-SJW").empty());
}

TEST_F(TinTest, ASecondNetworkIsDrawnOnlyWhenTheUserSaysSo) {
    Point(0, 0, 10);
    Point(10, 0, 11);
    Point(10, 10, 12);
    Eval(L"(make_tin \"ZR\")");
    const std::vector<AcDbObjectId> first = Faces(L"PP-ZR-SJW");
    ASSERT_EQ(first.size(), 1u);
    Script(L"N");
    Eval(L"(make_tin \"ZR\")");
    EXPECT_EQ(Faces(L"PP-ZR-SJW"), first);
    Script(L"Y");
    Eval(L"(make_tin \"ZR\")");
    const std::vector<AcDbObjectId> second = Faces(L"PP-ZR-SJW");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second, first);
}

TEST_F(TinTest, FlatTrianglesAreLeftOutWhenTheProjectSaysSo) {
    suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini", L"[地形]\r\n平三角网=0\r\n");
    Point(0, 0, 10);
    Point(10, 0, 10);
    Point(10, 10, 10);
    Point(20, 10, 12);
    Eval(L"(make_tin \"ZR\")");
    // Of the two triangles the flat one is not drawn.
    EXPECT_EQ(Faces(L"PP-ZR-SJW").size(), 1u);
}

TEST_F(TinTest, ADesignPointOnTheNaturalPointLayerEntersTheDesignNetwork) {
    Point(0, 0, 10, L"PP-SJ-PT", L"SJBG");
    Point(10, 0, 11, L"PP-SJ-PT", L"SJBG");
    Point(10, 10, 12, L"PP-SJ-PT", L"SJBG");
    Point(0, 10, 13, L"PP-DX-PT", L"SJBG");
    Point(5, 20, 13, L"PP-DX-PT", L"ZRBG"); // natural: not in the design network
    Printed();
    Eval(L"(make_tin \"SJ\")");
    EXPECT_NE(Printed().find(L"\n共有4个离散点构造三角网!"), std::wstring::npos);
    EXPECT_EQ(Faces(L"PP-SJ-SJW").size(), 2u);
}

TEST_F(TinTest, ContoursAreDrawnAtTheMultiplesOfTheIntervalWithinTheRange) {
    Point(0, 0, 100.2, L"PP-SJ-PT", L"SJBG");
    Point(40, 0, 104.9, L"PP-SJ-PT", L"SJBG");
    Point(40, 40, 102.5, L"PP-SJ-PT", L"SJBG");
    Point(0, 40, 103.1, L"PP-SJ-PT", L"SJBG");
    Script(L"1");
    Eval(L"(make_contour \"SJ\")");
    const std::vector<double> levels = Contours(L"PP-DX-DGXS");
    ASSERT_FALSE(levels.empty());
    std::set<double> distinct;
    for (double z : levels)
        distinct.insert(std::round(z * 1000) / 1000);
    // The whole metres above the lowest corner (100.2) and below the highest
    // (104.9), as the other contour maps of the suite take them.
    EXPECT_EQ(distinct, (std::set<double>{101, 102, 103, 104}));
}

TEST_F(TinTest, ASmallIntervalKeepsTheTopLevelsAndNoIntervalDrawsNothing) {
    Point(0, 0, 100.0, L"PP-DX-PT", L"ZRBG");
    Point(40, 0, 104.9, L"PP-DX-PT", L"ZRBG");
    Point(40, 40, 102.5, L"PP-DX-PT", L"ZRBG");
    Point(0, 40, 101.1, L"PP-DX-PT", L"ZRBG");
    const struct {
        const char* label;
        const wchar_t* interval;
        double highest; // 0: nothing drawn
    } rows[] = {
        {"0", L"0", 0},
        {"-1", L"-1", 0},
        {"0.25 over 4.9: 20 levels, the last at 104.75", L"0.25", 104.75},
    };
    for (const auto& row : rows) {
        Script(row.interval);
        Printed();
        Eval(L"(make_contour \" zr \")");
        const std::vector<double> levels = Contours(L"PP-DX-DGXZ");
        if (row.highest == 0) {
            EXPECT_TRUE(levels.empty()) << row.label;
            EXPECT_NE(Printed().find(L"\n错误，不能构造三角网!"), std::wstring::npos) << row.label;
        } else {
            ASSERT_FALSE(levels.empty()) << row.label;
            EXPECT_NEAR(levels.back(), row.highest, 1e-9) << row.label;
        }
    }
}

TEST_F(TinTest, TheThreeDimensionalTerrainIsTheGridOfThePointsOwnZTimesTheFactor) {
    // A plane z = 10 + 0.1 x + 0.2 y, which the cubic grid reproduces; the
    // extended-data elevations are not used.
    auto plane = [](double dx, double dy) { return 10 + 0.1 * dx + 0.2 * dy; };
    const double at[5][2] = {{0, 0}, {40, 0}, {40, 30}, {0, 30}, {15, 10}};
    for (const auto& p : at)
        Point(p[0], p[1], 999, L"PP-DX-PT", L"ZRBG", plane(p[0], p[1]));
    Script(L"5");
    Printed();
    EXPECT_EQ(Eval(L"(make_tin3d \"ZR\")"), L"nil");
    EXPECT_NE(Printed().find(L"\n共有5个离散点构造三维地形!"), std::wstring::npos);
    const std::vector<AcDbObjectId> faces = Faces(L"PP-DX-3D");
    ASSERT_FALSE(faces.empty());
    for (AcDbObjectId id : faces) {
        AcDbFace* face = nullptr;
        ASSERT_EQ(acdbOpenObject(face, id, AcDb::kForRead), Acad::eOk);
        for (Adesk::UInt16 k = 0; k < 3; ++k) {
            AcGePoint3d corner;
            face->getVertexAt(k, corner);
            EXPECT_NEAR(corner.z, 5 * plane(corner.x - kX0, corner.y - kY0), 1e-6);
        }
        face->close();
    }
    // A second run answered N keeps the faces.
    Script(L"N");
    Eval(L"(make_tin3d \"ZR\")");
    EXPECT_EQ(Faces(L"PP-DX-3D"), faces);
}

// Points the grid cannot be made of (all on one line, which the cubic
// method cannot triangulate) draw no terrain and say why, with the points.
TEST_F(TinTest, ATerrainWhoseGridCannotBeMadeSaysWhyAndDrawsNothing) {
    for (const double x : {0.0, 10.0, 20.0, 30.0})
        Point(x, 2 * x, 999, L"PP-DX-PT", L"ZRBG", 10 + x);
    Script(L"5");
    Printed();
    EXPECT_EQ(Eval(L"(make_tin3d \"ZR\")"), L"nil");
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\n不能构造三维地形：4个不同的点都在第1个点（500000.000, 3000000.000）和第4个点"
                           L"（500030.000, 3000060.000）之间的一条直线上，按三次插值需要不在一条直线上的点，没有插值。"
                           L"请补测直线外的点。"),
              std::wstring::npos)
        << printed;
    EXPECT_TRUE(Faces(L"PP-DX-3D").empty());
}

// A network, contours or a terrain whose layer the standard cannot give (a
// damaged or moved standard) is told and not drawn on another layer.
TEST_F(TinTest, AStepWhoseLayerCannotBeMadeSaysSoAndDrawsNothing) {
    for (const auto& [dx, dy, z] : std::vector<std::tuple<double, double, double>>{
             {0, 0, 10}, {10, 0, 11}, {10, 10, 12}, {0, 10, 13}})
        Point(dx, dy, z, L"PP-DX-PT", L"ZRBG", z);
    const struct {
        const wchar_t* call;
        const wchar_t* steps;
        const wchar_t* layer;
    } rows[] = {
        {L"(make_tin \"ZR\")", L"", L"PP-ZR-SJW"},
        {L"(make_contour \"ZR\")", L"1", L"PP-DX-DGXZ"}, // the interval
        {L"(make_tin3d \"ZR\")", L"", L"PP-DX-3D"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.call));
        DropFromStandard(row.layer);
        int before = 0;
        suitetest::ForEachEntity<AcDbEntity>(Db(), [&](const AcDbEntity&) { ++before; });
        if (*row.steps != L'\0') Script(row.steps);
        Printed();
        EXPECT_EQ(Eval(row.call), L"nil");
        EXPECT_NE(Printed().find(NoLayerMessage(row.layer)), std::wstring::npos);
        int after = 0;
        suitetest::ForEachEntity<AcDbEntity>(Db(), [&](const AcDbEntity&) { ++after; });
        EXPECT_EQ(after, before) << "nothing drawn on any layer";
        EXPECT_FALSE(layerInfo(row.layer).IsExist());
    }
    DL::ClearLayerMap();
}

TEST_F(TinTest, TheRegularGridHasFiftyCellsAlongTheLongerSide) {
    AcGePoint3dArray points;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {100, 0}, {100, 40}, {0, 40}})
        points.append(AcGePoint3d(kX0 + x, kY0 + y, 5 + 0.01 * x));
    AcGePoint3dArray grid;
    ASSERT_TRUE(KVDem::GridData(points, AcGePoint3d(kX0, kY0, 0), AcGePoint3d(kX0 + 100, kY0 + 40, 0), 50,
                                grid, KVDem::kCubicInterp));
    EXPECT_EQ(grid.length(), 51 * 21);
    for (const AcGePoint3d& p : grid)
        EXPECT_NEAR(p.z, 5 + 0.01 * (p.x - kX0), 1e-6);
    AcGePoint3dArray none;
    EXPECT_FALSE(KVDem::GridData(AcGePoint3dArray(), AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), 50, none,
                                 KVDem::kCubicInterp));
}

} // namespace
