// Control points and design lines: the inserted block and its elevation,
// the ways of entering an elevation, the grade and interpolation methods,
// and the ridge lines cut to the junction.
#include "junctionwork/boundary/designlines.h"

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswayset.h"

#include "boundarytest.h"

#include "roadcore/frame/drawsettings.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "win/profile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

} // namespace
