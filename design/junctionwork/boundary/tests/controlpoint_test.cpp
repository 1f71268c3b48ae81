// Control points and design lines: the inserted block and its elevation,
// the ways of entering an elevation, the grade and interpolation methods,
// and the ridge lines cut to the junction.
#include "junctionwork/boundary/designlines.h"

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswayset.h"

#include "boundarytest.h"

#include "roadcore/frame/drawsettings.h"

#include "testkit/entities.h"
#include "testkit/programrun.h"
#include "testkit/readerfields.h"
#include "testkit/sandbox.h"
#include "testing/oracle.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "win/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using boundarytest::At;
using boundarytest::At2;
using boundarytest::kX0;
using boundarytest::kY0;
using boundarytest::Pick;

constexpr const wchar_t* kSettings = L"T:\\Prj\\kvvrcfg.ini";

// The curves of one layer of a saved drawing as ezdxf reads them: the kind
// and its points (a line's ends, a polyline's vertices, an arc's centre,
// radius and ends), relative to the survey origin.
const char* const kLayerCurves = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
x0, y0 = float(sys.argv[3]), float(sys.argv[4])
def f(v):
    return repr(round(float(v), 6))
def p(v):
    return [f(v[0] - x0), f(v[1] - y0)]
for e in doc.modelspace():
    if e.dxf.layer.upper() != sys.argv[2].upper():
        continue
    kind = e.dxftype()
    if kind == 'LINE':
        print('\t'.join(['LINE'] + p(e.dxf.start) + p(e.dxf.end)))
    elif kind == 'LWPOLYLINE':
        print('\t'.join(['LWPOLYLINE'] + sum((p(v) for v in e.get_points('xy')), [])))
    elif kind == 'ARC':
        print('\t'.join(['ARC'] + p(e.dxf.center) + [f(e.dxf.radius)] + p(e.start_point) + p(e.end_point)))
    elif kind == 'CIRCLE':
        print('\t'.join(['CIRCLE'] + p(e.dxf.center) + [f(e.dxf.radius)]))
    else:
        print(kind)
)";

class ControlPointTest : public boundarytest::BoundaryTest {
protected:
    void SetUp() override {
        BoundaryTest::SetUp();
        InputWay(L"0");
    }
    static void InputWay(const wchar_t* value) {
        ASSERT_TRUE(WritePrivateProfileString(L"交叉口", L"修改角点标高", value, kSettings));
    }
    static std::wstring StoredWay() {
        wchar_t way[32] = {0};
        GetPrivateProfileString(L"交叉口", L"修改角点标高", L"", way, 32, kSettings);
        return way;
    }
    // The control points of the drawing, plan relative to the origin, with z.
    std::vector<AcGePoint3d> ControlPoints() {
        std::vector<AcGePoint3d> points;
        for (AcDbObjectId id : suitetest::EntitiesOf<AcDbBlockReference>(Db(), L"PP-DL-JCKKZD")) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3d p;
            if (junctionwork::GetControlPoint(e, p)) points.emplace_back(p.x - kX0, p.y - kY0, p.z);
            e->close();
        }
        std::sort(points.begin(), points.end(), [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x < b.x; });
        return points;
    }
    static AcDbObjectId Text(double x, double y, const wchar_t* text) {
        return Add(new AcDbText(At(x, y), text, AcDbObjectId::kNull, 1.0, 0), L"OTHER");
    }
    static AcDbObjectId MText(double x, double y, const wchar_t* text) {
        auto* m = new AcDbMText();
        m->setLocation(At(x, y));
        m->setContents(text);
        m->setTextHeight(1.0);
        return Add(m, L"OTHER");
    }
    // A junction's curves drawn from one edge of its boundary to another and
    // beyond, through the command that defines them on `layer`: each curve is a
    // piece on the layer, trimmed to the boundary where it runs past it and
    // whole where it ends on it; the one that lies outside is named. Circles
    // are curves like the others: one inside is kept whole, one across the
    // boundary by its arc inside, one outside and one around the whole
    // junction are named. The pieces are those of the saved drawing as
    // ezdxf reads it.
    void ExpectCurvesKeptToTheBoundary(const wchar_t* command, const wchar_t* layer, const std::function<void()>& extra,
                                       const std::wstring& extraPick,
                                       const std::vector<std::vector<double>>& extraPieces) {
        const auto line = [](double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, L"OTHER"); };
        // Outside the boundary (0,0)-(100,100): the picks below land on the
        // parts of the curves away from it and from each other.
        line(0, 50, 100, 50);    // edge to edge
        line(-20, 30, 120, 30);  // beyond both edges
        line(70, 0, 70, 130);    // from an edge, beyond the other
        line(100, 10, 130, 10);  // from an edge outward: nothing inside
        const auto circle = [](double x, double y, double r) {
            Add(new AcDbCircle(At(x, y), AcGeVector3d::kZAxis, r), L"OTHER");
        };
        circle(30, 70, 8);   // inside
        circle(100, 60, 5);  // across the right edge: its left half inside
        circle(-30, 70, 5);  // outside
        circle(50, 50, 90);  // around the whole junction: nothing inside
        extra();
        Script(Pick(20, 50) + L"\n" + Pick(-10, 30) + L"\n" + Pick(70, 120) + L"\n" + Pick(120, 10) + L"\n" +
               Pick(38, 70) + L"\n" + Pick(105, 60) + L"\n" + Pick(-25, 70) + L"\n" + Pick(140, 50) + L"\n" +
               extraPick + L"\n\n");
        Printed();
        Eval(std::wstring(L"(") + command + L")");
        const std::wstring printed = Printed();
        for (const wchar_t* outside : {L"直线(500100.000,3000010.000)-(500130.000,3000010.000)",
                                       L"圆(499970.000,3000070.000) R=5.000", L"圆(500050.000,3000050.000) R=90.000"})
            EXPECT_NE(printed.find(std::wstring(outside) + L"没有定义到图层" + layer + L"：它在路口边界之外。"),
                      std::wstring::npos)
                << platform::WideToUtf8(outside) << " in\n"
                << platform::WideToUtf8(printed);
        EXPECT_EQ(printed.find(L"圆(500030.000"), std::wstring::npos) << platform::WideToUtf8(printed);
        EXPECT_EQ(printed.find(L"圆(500100.000"), std::wstring::npos) << platform::WideToUtf8(printed);
        EXPECT_EQ(printed.find(L"请先定义"), std::wstring::npos) << platform::WideToUtf8(printed);

        const std::string python = platform::test::EzdxfPython();
        if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
        const std::wstring path = L"T:\\Prj\\pieces.dxf";
        ASSERT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);
        const suitetest::ProgramRun run = suitetest::RunPythonScript(
            python, suitetest::Native(L"T:\\Prj") / "pieces.py", kLayerCurves,
            {suitetest::Native(path).string(), platform::WideToUtf8(layer), "500000", "3000000"});
        ASSERT_TRUE(run.Succeeded()) << run.Failure();
        std::vector<std::string> pieces;
        std::size_t at = 0;
        while (at < run.output.size()) {
            const std::size_t end = run.output.find('\n', at);
            std::string text = run.output.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? run.output.size() : end + 1;
            if (!text.empty()) pieces.push_back(text);
        }
        // Each piece: its kind and numbers as read.
        using Piece = std::pair<std::string, std::vector<double>>;
        std::vector<Piece> read;
        for (const std::string& text : pieces) {
            const std::vector<std::string> fields = suitetest::ReaderFields(text);
            Piece piece{fields.empty() ? text : fields[0], {}};
            for (std::size_t i = 1; i < fields.size(); ++i)
                piece.second.push_back(std::stod(fields[i]));
            read.push_back(piece);
        }
        std::vector<Piece> expected = {{"LINE", {0, 50, 100, 50}},
                                       {"LINE", {0, 30, 100, 30}},
                                       {"LINE", {70, 0, 70, 100}},
                                       {"CIRCLE", {30, 70, 8}},
                                       {"ARC", {100, 60, 5, 100, 65, 100, 55}}};
        for (const std::vector<double>& extraPiece : extraPieces)
            expected.emplace_back(extraPiece.size() == 7 ? "ARC" : "LWPOLYLINE", extraPiece);
        const auto close = [](const std::vector<double>& a, const std::vector<double>& b) {
            if (a.size() != b.size()) return false;
            for (std::size_t i = 0; i < a.size(); ++i)
                if (std::fabs(a[i] - b[i]) > 1e-6) return false;
            return true;
        };
        // A line may be kept either way round.
        const auto same = [&close](const Piece& got, const Piece& want) {
            if (got.first != want.first) return false;
            if (close(got.second, want.second)) return true;
            if (got.first != "LINE" || got.second.size() != 4) return false;
            const std::vector<double>& g = got.second;
            return close({g[2], g[3], g[0], g[1]}, want.second);
        };
        EXPECT_EQ(read.size(), expected.size()) << run.output;
        for (const Piece& want : expected)
            EXPECT_EQ(std::count_if(read.begin(), read.end(), [&](const Piece& got) { return same(got, want); }), 1)
                << want.first << " " << ::testing::PrintToString(want.second) << " in\n"
                << run.output;
    }
};

TEST_F(ControlPointTest, TheBlockCarriesItsElevationAndScalesWithTheDrawing) {
    for (const int scale : {1000, 500}) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(DL::SetDrawingScale(scale));
        const double s = scale / 1000.0;
        EXPECT_EQ(Eval(platform::Format(L"(dljck_definecontrolpoint (list %.3f %.3f 7.0) 35.12)", kX0 + 10, kY0 + 20)),
                  L"T");
        const std::vector<AcDbObjectId> refs = suitetest::EntitiesOf<AcDbBlockReference>(Db(), L"PP-DL-JCKKZD");
        ASSERT_EQ(refs.size(), 1u);
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, refs[0], AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(ref->position(), At(10, 20)); // z 0, whatever the point's z
        EXPECT_DOUBLE_EQ(ref->scaleFactors().sx, s);
        AcGePoint3d read;
        ASSERT_TRUE(junctionwork::GetControlPoint(ref, read));
        EXPECT_DOUBLE_EQ(read.z, 35.12);
        auto attribute = [&](double& height, AcGePoint3d& at, std::wstring& text, std::wstring& tag) {
            std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
            ASSERT_FALSE(it->done());
            AcDbAttribute* a = nullptr;
            ASSERT_EQ(ref->openAttribute(a, it->objectId(), AcDb::kForRead), Acad::eOk);
            height = a->height();
            at = a->position();
            text = a->textStringConst();
            tag = a->tagConst();
            a->close();
        };
        double height = 0;
        AcGePoint3d at;
        std::wstring text, tag;
        attribute(height, at, text, tag);
        EXPECT_EQ(tag, L"BG");
        EXPECT_EQ(text, L"35.120");
        EXPECT_DOUBLE_EQ(height, 2.5 * s);
        EXPECT_NEAR(at.x - kX0, 10 + 1 * s, 1e-9);
        EXPECT_NEAR(at.y - kY0, 20 + 0.5 * s, 1e-9);
        // Moving it takes the attributes along and rewrites the text.
        ASSERT_TRUE(junctionwork::SetControlPoint(ref, AcGePoint3d(kX0 + 13, kY0 + 24, 36)));
        attribute(height, at, text, tag);
        EXPECT_EQ(ref->position(), At(13, 24));
        EXPECT_EQ(text, L"36.000");
        EXPECT_NEAR(at.x - kX0, 13 + 1 * s, 1e-9);
        EXPECT_NEAR(at.y - kY0, 24 + 0.5 * s, 1e-9);
        ASSERT_TRUE(junctionwork::GetControlPoint(ref, read));
        EXPECT_DOUBLE_EQ(read.z, 36);
        ref->erase();
        ref->close();
    }
    EXPECT_EQ(Eval(L"(dljck_definecontrolpoint 1 2)"), L"nil");
    EXPECT_EQ(Eval(L"(dljck_definecontrolpoint '(1 2 3))"), L"nil");
    // A block reference without the elevation is no control point.
    AcDbLine line(At(0, 0), At(1, 0));
    AcGePoint3d p;
    EXPECT_FALSE(junctionwork::GetControlPoint(&line, p));
}

TEST_F(ControlPointTest, TheElevationIsTypedOrTakenFromAText) {
    Text(0, 0, L"8.5");
    Text(0, 10, L"abc");
    MText(0, 20, L"abc");
    MText(0, 30, L"9.75");
    const struct {
        const char* what;
        const wchar_t* way;
        std::wstring steps;
        bool ok;
        double z;
        const wchar_t* stored; // the way afterwards
    } rows[] = {
        {"typed", L"0", L"12.5\n", true, 12.5, L"0"},
        {"Enter keeps it", L"0", L"\n", true, 5, L"0"},
        {"Esc", L"0", L"<esc>\n", false, 5, L"0"},
        {"H, then the pick cancelled", L"0", L"H\n<esc>\n", false, 5, L"1"},
        {"I, then the keyboard cancelled", L"1", L"I\n<esc>\n", false, 5, L"0"},
        {"a text", L"1", Pick(0.2, 0.3) + L"\n", true, 8.5, L"1"},
        {"a text that is no number", L"1", Pick(0.2, 10.3) + L"\n", false, 5, L"1"},
        {"a multi-line text that is no number", L"1", Pick(0.2, 19.7) + L"\n", false, 5, L"1"},
        {"a multi-line number", L"1", Pick(0.2, 29.7) + L"\n", true, 9.75, L"1"},
        {"another value asks by keyboard", L"2", L"7.25\n", true, 7.25, L"2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        InputWay(row.way);
        Script(row.steps);
        AcGePoint3d point(kX0, kY0, 5);
        EXPECT_EQ(junctionwork::InputPointElevation(point), row.ok);
        EXPECT_DOUBLE_EQ(point.z, row.z);
        EXPECT_EQ(StoredWay(), row.stored);
    }
}

TEST_F(ControlPointTest, GradeAndInterpolationMethods) {
    ASSERT_TRUE(junctionwork::InsertControlPointBlock(AcGePoint3d(kX0, kY0, 10)));
    // 25 m on at 0.02: 10.500.
    Script(L"G\n" + Pick(0, 0) + L"\n" + Pick(25, 0) + L"\n0.02\n<esc>\n");
    EXPECT_EQ(Eval(L"(dljck_definecontrolpoint)"), L"T");
    std::vector<AcGePoint3d> points = ControlPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].x, 25, 1e-9);
    EXPECT_NEAR(points[1].z, 10.5, 1e-9);
    points.clear();

    // Between (0, 0) at 10 and (40, 0) at 14 with a known point at (15, 0)
    // at 12: three points 10 apart, each between its neighbours.
    const AcDbObjectId line = Line(0, 100, 40, 100, L"OTHER");
    (void)line;
    ASSERT_TRUE(junctionwork::InsertControlPointBlock(AcGePoint3d(kX0, kY0 + 100, 10)));
    ASSERT_TRUE(junctionwork::InsertControlPointBlock(AcGePoint3d(kX0 + 15, kY0 + 100, 12)));
    ASSERT_TRUE(junctionwork::InsertControlPointBlock(AcGePoint3d(kX0 + 40, kY0 + 100, 14)));
    Script(L"D\n" + Pick(7, 100) + L"\n" + Pick(0, 100) + L"\n" + Pick(40, 100) + L"\n3\n\n");
    EXPECT_EQ(Eval(L"(dljck_definecontrolpoint)"), L"T");
    std::vector<AcGePoint3d> onLine;
    for (const AcGePoint3d& p : ControlPoints())
        if (std::fabs(p.y - 100) < 1e-6) onLine.push_back(p);
    ASSERT_EQ(onLine.size(), 6u);
    const double expected[][2] = {{0, 10}, {10, 10 + 2.0 * 10 / 15}, {15, 12}, {20, 12.4}, {30, 13.2}, {40, 14}};
    for (size_t i = 0; i < onLine.size(); ++i) {
        EXPECT_NEAR(onLine[i].x, expected[i][0], 1e-6) << i;
        EXPECT_NEAR(onLine[i].z, expected[i][1], 1e-6) << i;
    }
}

TEST_F(ControlPointTest, RidgeLinesAreCutToTheJunctionAndDesignLinesChangeLayer) {
    Pline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, L"PP-DL-JCKBJ");
    KV::CreateLayer(L"RROAD", L"Continuous", 7, false);
    const AcDbObjectId onRidge = Line(-20, 50, 120, 50, L"RROAD");
    const AcDbObjectId other = Line(50, -20, 50, 120, L"OTHER");
    Script(Pick(0 - 10, 50) + L"\n" + Pick(50, -10) + L"\n\n");
    Eval(L"(dljck_defineroadridge)");
    bool erased = false;
    ASSERT_TRUE(KV::IsErased(onRidge, erased));
    EXPECT_TRUE(erased);
    ASSERT_TRUE(KV::IsErased(other, erased));
    EXPECT_FALSE(erased);
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> ridges;
    suitetest::ForEachEntity<AcDbLine>(
        Db(), [&](const AcDbLine& l) { ridges.emplace_back(l.startPoint(), l.endPoint()); },
        suitetest::EntityFilter().Layer(L"RROAD"));
    ASSERT_EQ(ridges.size(), 2u);
    for (const auto& [a, b] : ridges) {
        EXPECT_NEAR(a.distanceTo(b), 100, 1e-6); // trimmed to the boundary
    }

    // Board lines and centre lines move to their layers; T either way.
    const AcDbObjectId board = Line(200, 0, 210, 0, L"OTHER");
    Script(Pick(205, 0) + L"\n\n");
    EXPECT_EQ(Eval(L"(dljck_defineboardline)"), L"T");
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, board, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(e->layer()), L"PP-DL-JCKBK");
    e->close();
    Script(Pick(205, 0) + L"\n\n");
    EXPECT_EQ(Eval(L"(dljck_definecenterline)"), L"T");
    ASSERT_EQ(acdbOpenObject(e, board, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(e->layer()), L"AXIS");
    e->close();
}

TEST_F(ControlPointTest, RidgeLinesDrawnFromEdgeToEdgeAreKeptWholeAndThoseBeyondCut) {
    Pline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, L"PP-DL-JCKBJ");
    ExpectCurvesKeptToTheBoundary(
        L"dljck_defineroadridge", L"RROAD",
        [] {
            // A polyline from edge to edge through a vertex inside.
            Pline({{0, 80}, {40, 90}, {100, 80}}, false, L"OTHER");
        },
        Pick(20, 85), {{0, 80, 40, 90, 100, 80}});
}

TEST_F(ControlPointTest, TransitionLinesDrawnFromEdgeToEdgeAreKeptWholeAndThoseBeyondCut) {
    Pline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, L"PP-DL-JCKBJ");
    ExpectCurvesKeptToTheBoundary(
        L"dljck_gdddefine", L"PP-DL-JCKGdd",
        [] {
            // An arc from the top edge to the top edge, dipping inside.
            Arc(30, 100, 15, 180, 360, L"OTHER");
        },
        Pick(30, 85), {{30, 100, 15, 15, 100, 45, 100}});
}

} // namespace
