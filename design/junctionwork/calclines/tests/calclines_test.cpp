// Calculation lines on small fixtures at survey coordinates: a ridge line
// and a second curve divided and paired with their elevations, a ridge
// polyline divided piece by piece, the ring road's radial lines, and the
// creation command's modes (all, by hand, the ring circles, Esc).
#include "junctionwork/calclines/calclines.h"

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswaycheck.h"
#include "junctionwork/model/crosswayset.h"

#include "junctiontest.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/format.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace calclinestest {
namespace {

using junctiontest::kX0;
using junctiontest::kY0;

AcGePoint3d At(double x, double y, double z = 0) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}
std::wstring Pick(double x, double y) {
    return platform::Format(L"%.6f,%.6f", kX0 + x, kY0 + y);
}

struct Made {
    AcGePoint3d start, end;
};

class CalcLinesTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        for (const wchar_t* layer : {L"PP-DL-JCKBJ", L"PP-DL-JCKJSX", L"PP-DL-JCKKZD", L"RROAD", L"road", L"OTHER"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
    }
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
        entity->close();
        return id;
    }
    static AcDbObjectId Line(AcGePoint3d a, AcGePoint3d b, const wchar_t* layer) {
        return Add(new AcDbLine(a, b), layer);
    }
    static AcDbObjectId Polygon(const std::vector<AcGePoint2d>& corners, bool closed, const wchar_t* layer) {
        auto* pline = new AcDbPolyline();
        for (unsigned i = 0; i < corners.size(); ++i)
            pline->addVertexAt(i, AcGePoint2d(kX0 + corners[i].x, kY0 + corners[i].y));
        pline->setClosed(closed);
        return Add(pline, layer);
    }
    static void Control(double x, double y, double z) {
        ASSERT_TRUE(junctionwork::InsertControlPointBlock(At(x, y, z)));
    }
    void EraseAll() {
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
    }
    // The calculation lines, by their start's x, then y.
    std::vector<Made> CalcLines() {
        std::vector<Made> lines;
        suitetest::ForEachEntity<AcDbLine>(
            Db(), [&](const AcDbLine& l) { lines.push_back({l.startPoint(), l.endPoint()}); },
            suitetest::EntityFilter().Layer(L"PP-DL-JCKJSX"));
        std::sort(lines.begin(), lines.end(), [](const Made& a, const Made& b) {
            return a.start.x != b.start.x ? a.start.x < b.start.x : a.start.y < b.start.y;
        });
        return lines;
    }
    // Runs CreateCalcLines on two drawn curves.
    static bool Create(AcDbObjectId ridgeId, AcDbObjectId secondId, double spacing,
                       const AcGePoint3dArray& breaks = AcGePoint3dArray()) {
        AcDbCurve *ridge = nullptr, *second = nullptr;
        EXPECT_EQ(acdbOpenObject(ridge, ridgeId, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(acdbOpenObject(second, secondId, AcDb::kForRead), Acad::eOk);
        std::unique_ptr<AcDbCurve> r(AcDbCurve::cast(ridge->clone())), s(AcDbCurve::cast(second->clone()));
        ridge->close();
        second->close();
        return junctionwork::CreateCalcLines(r.get(), s.get(), spacing, nullptr, breaks);
    }
    static bool Shown(const wchar_t* text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return std::wstring(acedCommandLineText()).find(text) != std::wstring::npos;
    }
};

TEST_F(CalcLinesTest, ARidgeAndASecondCurveDividedAndPaired) {
    const struct {
        const char* what;
        double length;        // of the ridge (0,0)-(L,0) and the second curve at y = 20
        bool secondReversed;  // the second curve drawn from east to west
        bool secondFromRidge; // the second curve starts at the ridge's start instead
        size_t lines;
    } rows[] = {
        {"10.4 long", 10.4, false, false, 11},
        {"10.6 long", 10.6, false, false, 12},
        {"the second curve the other way", 10.4, true, false, 11},
        {"a pair within 0.01", 10.0, false, true, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EraseAll();
        const double l = row.length;
        // Ridge from 10 to 10 + L / 10, the second curve level at 5.
        const AcDbObjectId ridge = Line(At(0, 0), At(l, 0), L"RROAD");
        Control(0, 0, 10);
        Control(l, 0, 10 + l / 10);
        AcGePoint3d s0 = At(0, 20), s1 = At(l, 20);
        if (row.secondReversed) std::swap(s0, s1);
        if (row.secondFromRidge) s0 = At(0, 0), s1 = At(l, 20);
        const AcDbObjectId second = Line(s0, s1, L"OTHER");
        Control(s0.x - kX0, s0.y - kY0, row.secondFromRidge ? 10 : 5);
        Control(s1.x - kX0, s1.y - kY0, 5);
        ASSERT_TRUE(Create(ridge, second, 1.0));
        const std::vector<Made> lines = CalcLines();
        ASSERT_EQ(lines.size(), row.lines);
        const size_t n = row.secondFromRidge ? row.lines : row.lines - 1; // the ridge's parts
        for (size_t i = 0; i < lines.size(); ++i) {
            const size_t k = row.secondFromRidge ? i + 1 : i;
            const double x = l * static_cast<double>(k) / static_cast<double>(n);
            EXPECT_NEAR(lines[i].start.x - kX0, x, 1e-6) << i;
            EXPECT_NEAR(lines[i].start.y - kY0, 0, 1e-6) << i;
            EXPECT_NEAR(lines[i].start.z, 10 + x / 10, 1e-6) << i;
            if (!row.secondFromRidge) {
                EXPECT_NEAR(lines[i].end.x - kX0, x, 1e-6) << i; // straight across
                EXPECT_NEAR(lines[i].end.z, 5, 1e-6) << i;
            }
        }
    }
}

TEST_F(CalcLinesTest, AControlPointCountsWithinFiveHundredthsOfTheRidge) {
    const struct {
        double off;
        double z; // at the middle of the ridge
    } rows[] = {{0.04, 12}, {0.06, 10}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.off);
        EraseAll();
        const AcDbObjectId ridge = Line(At(0, 0), At(10, 0), L"RROAD");
        Control(0, 0, 10);
        Control(10, 0, 10);
        Control(5, row.off, 12);
        const AcDbObjectId second = Line(At(0, 20), At(10, 20), L"OTHER");
        Control(0, 20, 5);
        Control(10, 20, 5);
        ASSERT_TRUE(Create(ridge, second, 5.0));
        const std::vector<Made> lines = CalcLines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_NEAR(lines[1].start.z, row.z, 1e-6);
    }
}

TEST_F(CalcLinesTest, APolylineRidgeIsDividedBetweenItsBreakPoints) {
    // Two legs of 5.4: 5 parts each between the breaks (11 points, the
    // corner once), 11 parts as a whole (12 points).
    const struct {
        bool broken;
        size_t lines;
    } rows[] = {{true, 11}, {false, 12}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.broken);
        EraseAll();
        const AcDbObjectId ridge = Polygon({{0, 0}, {5.4, 0}, {5.4, 5.4}}, false, L"RROAD");
        Control(0, 0, 10);
        Control(5.4, 5.4, 10);
        const AcDbObjectId second = Line(At(0, -20), At(30, -20), L"OTHER");
        Control(0, -20, 8);
        Control(30, -20, 8);
        AcGePoint3dArray breaks;
        if (row.broken) breaks.append(At(5.4, 0));
        ASSERT_TRUE(Create(ridge, second, 1.0, breaks));
        const std::vector<Made> lines = CalcLines();
        ASSERT_EQ(lines.size(), row.lines);
        int atCorner = 0;
        for (const Made& m : lines)
            atCorner += std::hypot(m.start.x - kX0 - 5.4, m.start.y - kY0) < 1e-6 ? 1 : 0;
        EXPECT_EQ(atCorner, row.broken ? 1 : 0);
        // The second curve in as many parts: its points 30 / parts apart.
        std::vector<double> ends;
        for (const Made& m : lines) ends.push_back(m.end.x - kX0);
        std::sort(ends.begin(), ends.end());
        EXPECT_NEAR(ends[1] - ends[0], 30.0 / static_cast<double>(row.lines - 1), 1e-6);
    }
}

TEST_F(CalcLinesTest, CurvesWithoutEndControlPointsOrTwoCirclesMakeNothing) {
    const AcDbObjectId ridge = Line(At(0, 0), At(10, 0), L"RROAD");
    Control(0, 0, 10);
    const AcDbObjectId second = Line(At(0, 20), At(10, 20), L"OTHER");
    Control(0, 20, 5);
    Control(10, 20, 5);
    Script(L"OK\n");
    EXPECT_FALSE(Create(ridge, second, 1.0));
    EXPECT_TRUE(Shown(L"基本控制点不够!!!"));
    EraseAll();
    // Concentric circles, each with a control point at its start.
    const AcDbObjectId outer = Add(new AcDbCircle(At(0, 0), AcGeVector3d::kZAxis, 20), L"RROAD");
    const AcDbObjectId inner = Add(new AcDbCircle(At(0, 0), AcGeVector3d::kZAxis, 10), L"OTHER");
    Control(20, 0, 10);
    Control(10, 0, 9);
    EXPECT_FALSE(Create(outer, inner, 1.0));
    EXPECT_TRUE(CalcLines().empty());
}

TEST_F(CalcLinesTest, ASubareasLinesRunToItsPieceOfTheBoundary) {
    const struct {
        const char* what;
        bool closed;          // the boundary (0,0) (100,0) (100,100) (0,100)
        double first, second; // x of the two boundary points on the bottom edge
        bool made;
    } rows[] = {
        {"closed: the piece between the points", true, 80, 20, true},
        {"open: the middle of three pieces", false, 80, 20, true},
        {"open, a point at its start: two pieces", false, 0, 60, false},
        {"closed, one point twice: one piece", true, 50, 50, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EraseAll();
        const AcDbObjectId boundary =
            Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, row.closed, L"PP-DL-JCKBJ");
        AcDbObjectIdArray ridges;
        ridges.append(Line(At(20, 50), At(80, 50), L"RROAD"));
        Control(20, 50, 10);
        Control(80, 50, 10.6);
        Control(row.first, 0, 9);
        Control(row.second, 0, 9.6);
        AcDbCurve *ridge = nullptr, *edge = nullptr;
        ASSERT_EQ(acdbOpenObject(ridge, ridges[0], AcDb::kForRead), Acad::eOk);
        ASSERT_EQ(acdbOpenObject(edge, boundary, AcDb::kForRead), Acad::eOk);
        std::unique_ptr<AcDbCurve> r(AcDbCurve::cast(ridge->clone())), b(AcDbCurve::cast(edge->clone()));
        ridge->close();
        edge->close();
        EXPECT_EQ(junctionwork::CreateSubareaCalcLines(r.get(), b.get(), At(row.first, 0), At(row.second, 0), 10,
                                                       nullptr, ridges),
                  row.made);
        const std::vector<Made> lines = CalcLines();
        if (!row.made) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // Seven lines every 10, straight down, between the points' elevations.
        ASSERT_EQ(lines.size(), 7u);
        for (size_t i = 0; i < lines.size(); ++i) {
            const double x = 20 + 10.0 * static_cast<double>(i);
            EXPECT_NEAR(lines[i].end.x - kX0, x, 1e-6) << i;
            EXPECT_NEAR(lines[i].end.y - kY0, 0, 1e-6) << i;
            EXPECT_NEAR(lines[i].end.z, 9.6 - (x - 20) / 100, 1e-6) << i; // 9.6 at 20, 9 at 80
            EXPECT_NEAR(lines[i].start.z, 10 + (x - 20) / 100, 1e-6) << i;
        }
    }
}

TEST_F(CalcLinesTest, RingRoadLinesRunFromTheInnerCircleToTheOuter) {
    const AcDbObjectId outer = Add(new AcDbCircle(At(0, 0), AcGeVector3d::kZAxis, 20), L"RROAD");
    const AcDbObjectId inner = Add(new AcDbCircle(At(0, 0), AcGeVector3d::kZAxis, 10), L"road");
    // The outer circle at 10 on both control points, the inner at 11.
    Control(20, 0, 10);
    Control(-20, 0, 10);
    Control(10, 0, 11);
    Control(-10, 0, 11);
    // Two lines meet the outer circle at (0, 20): one radial line there.
    Line(At(0, 20, 10), At(0, 40, 8), L"PP-DL-JCKJSX");
    Line(At(0, 20, 10), At(10, 40, 8), L"PP-DL-JCKJSX");
    ASSERT_TRUE(junctionwork::CreateRingCalcLines(outer, inner, true));
    std::vector<Made> radial;
    for (const Made& m : CalcLines())
        if (std::hypot(m.start.x - kX0, m.start.y - kY0) < 10 + 1e-6) radial.push_back(m);
    ASSERT_EQ(radial.size(), 1u);
    EXPECT_NEAR(radial[0].start.x - kX0, 0, 1e-6);
    EXPECT_NEAR(radial[0].start.y - kY0, 10, 1e-6);
    EXPECT_NEAR(radial[0].start.z, 11, 1e-6);
    EXPECT_NEAR(radial[0].end.y - kY0, 20, 1e-6);
    EXPECT_NEAR(radial[0].end.z, 10, 1e-6);

    // The outer circle smaller than the inner: refused with its message.
    Script(L"OK\n");
    EXPECT_FALSE(junctionwork::CreateRingCalcLines(inner, outer, true));
    EXPECT_TRUE(Shown(L"表示路基线的必须是大圆！"));
}

TEST_F(CalcLinesTest, ARingWithOneControlPointOnEachCircleReportsTheInnerFirst) {
    const AcDbObjectId outer = Add(new AcDbCircle(At(0, 0), AcGeVector3d::kZAxis, 20), L"RROAD");
    const AcDbObjectId inner = Add(new AcDbCircle(At(0, 0), AcGeVector3d::kZAxis, 10), L"road");
    Control(20, 0, 10);
    Control(10, 0, 11);
    Line(At(0, 20, 10), At(0, 40, 8), L"PP-DL-JCKJSX");
    acedClearCommandLineText();
    EXPECT_FALSE(junctionwork::CreateRingCalcLines(outer, inner, true));
    EXPECT_TRUE(Shown(L"\n内圆上的控制点太少.应>=2!!"));
    EXPECT_FALSE(Shown(L"\n外圆上的控制点太少.应>=2!!"));
    EXPECT_EQ(CalcLines().size(), 1u);
}

TEST_F(CalcLinesTest, RidgeChainsPickedByHand) {
    const struct {
        const char* what;
        std::vector<std::pair<AcGePoint2d, AcGePoint2d>> lines; // on "RROAD"
        bool circle;            // a circle of radius 20 round (50, 50) first
        std::vector<std::pair<double, double>> picks;
        unsigned count; // vertices of the chain, 0 for any
        std::pair<double, double> first, last;
    } rows[] = {
        {"a circle opens at the pick", {}, true, {{50, 30}}, 3, {50, 30}, {50, 30}},
        {"a second ridge crossing once is cut and joined",
         {{{10, 50}, {60, 50}}, {{50, 40}, {50, 90}}},
         false,
         {{20, 50}, {50, 80}},
         3,
         {10, 50},
         {50, 90}},
        {"a separate ridge within 4 is joined",
         {{{10, 50}, {40, 50}}, {{43, 50}, {43, 90}}},
         false,
         {{20, 50}, {43, 80}},
         0,
         {10, 50},
         {43, 90}},
        {"one 5 away is not", {{{10, 50}, {40, 50}}, {{45, 50}, {45, 90}}}, false, {{20, 50}, {45, 80}}, 2,
         {10, 50}, {40, 50}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EraseAll();
        for (const auto& [a, b] : row.lines) Line(At(a.x, a.y), At(b.x, b.y), L"RROAD");
        if (row.circle) Add(new AcDbCircle(At(50, 50), AcGeVector3d::kZAxis, 20), L"RROAD");
        std::wstring steps;
        for (const auto& [x, y] : row.picks) steps += Pick(x, y) + L"\n";
        Script(steps + L"\n");
        AcDbObjectId chainId;
        ASSERT_TRUE(junctionwork::PickRidgeLineChain(AcDbObjectId(), chainId));
        AcDbPolyline* chain = nullptr;
        ASSERT_EQ(acdbOpenObject(chain, chainId, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(std::wstring(chain->layer()), L"RROAD");
        double width = 0;
        EXPECT_EQ(chain->getConstantWidth(width), Acad::eOk);
        EXPECT_DOUBLE_EQ(width, 0.5);
        if (row.count != 0) EXPECT_EQ(chain->numVerts(), row.count);
        AcGePoint3d first, last;
        chain->getStartPoint(first);
        chain->getEndPoint(last);
        EXPECT_NEAR(first.x - kX0, row.first.first, 1e-6);
        EXPECT_NEAR(first.y - kY0, row.first.second, 1e-6);
        EXPECT_NEAR(last.x - kX0, row.last.first, 1e-6);
        EXPECT_NEAR(last.y - kY0, row.last.second, 1e-6);
        chain->close();
        // The chain is the only polyline: a cut chain replaced the old one.
        EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db()).size(), 1u);
    }
    // Enter at the first ridge: no chain.
    Script(L"\n");
    AcDbObjectId none;
    EXPECT_FALSE(junctionwork::PickRidgeLineChain(AcDbObjectId(), none));
}

// The command on a junction: a square boundary 100 wide and its attribute
// record with a spacing of 10.
class CreateCalcLineCommandTest : public CalcLinesTest {
protected:
    void SetUp() override {
        CalcLinesTest::SetUp();
        m_boundary = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, L"PP-DL-JCKBJ");
    }
    void WriteSpacing(double spacing) {
        junctionwork::CCrosswayAttribute attribute;
        attribute.m_dCalcLineSpacing = spacing;
        junctionwork::CCrosswayEntitySet set(m_boundary);
        ASSERT_TRUE(set.WriteAttribute(attribute));
    }
    size_t PolylineCount() { return suitetest::EntitiesOf<AcDbPolyline>(Db()).size(); }
    AcDbObjectId m_boundary;
};

TEST_F(CreateCalcLineCommandTest, HandModeJoinsAPickedRidgeAndABoundaryPiece) {
    WriteSpacing(10);
    Line(At(20, 50), At(80, 50), L"RROAD");
    Control(20, 50, 10);
    Control(80, 50, 10.6);
    // On the top edge: 9 at (20, 100) and 9.6 at (80, 100); a block 0.11
    // below the edge is refused, one 0.09 below it accepted.
    Control(20, 100, 9);
    Control(80, 100, 9.6);
    Control(50, 99.89, 9);
    Control(60, 99.91, 9.6);
    acedClearCommandLineText();
    Script(L"H\n" + Pick(50, 50) + L"\n\n" + Pick(50, 99.89) + L"\n" + Pick(20, 100) + L"\n" + Pick(80, 100) +
           L"\n" + Pick(50, 100) + L"\n" +
           // A second pass: the same ridge, from the block near the edge.
           Pick(30, 50) + L"\n\n" + Pick(60, 99.91) + L"\n" + Pick(80, 100) + L"\n" + Pick(70, 100) + L"\n" +
           // Enter at the ridge ends the mode.
           L"\n");
    EXPECT_EQ(Eval(L"(dljck_createcalcline)"), L"T");
    EXPECT_TRUE(Shown(L"\n选择的标高控制点1离参考线太远,请重新选择!"));
    const std::vector<Made> lines = CalcLines();
    // Seven lines a pass: the first straight across, every 10.
    EXPECT_EQ(lines.size(), 14u);
    for (int i = 0; i < 7; ++i) {
        const double x = 20 + 10.0 * i;
        const auto across = std::find_if(lines.begin(), lines.end(), [&](const Made& m) {
            return std::fabs(m.start.x - kX0 - x) < 1e-6 && std::fabs(m.end.x - kX0 - x) < 1e-6 &&
                   std::fabs(m.end.y - kY0 - 100) < 1e-6;
        });
        ASSERT_NE(across, lines.end()) << x;
        EXPECT_NEAR(across->start.z, 10 + (x - 20) / 100, 1e-6) << x;
        EXPECT_NEAR(across->end.z, 9 + (x - 20) / 100, 1e-6) << x;
    }
    // The second pass ends between 60 and 80 on the edge.
    int second = 0;
    for (const Made& m : lines)
        second += m.end.x - kX0 > 60 - 1e-6 && m.start.x - kX0 < 80 - 1e-6 && m.end.x - m.start.x > 1 ? 1 : 0;
    EXPECT_EQ(second, 6);
    // No chain or boundary piece is left: the boundary is the one polyline.
    EXPECT_EQ(PolylineCount(), 1u);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"RROAD").size(), 1u);
}

TEST_F(CreateCalcLineCommandTest, CircleModeCutAtATransitionAndEscAtTheMode) {
    Add(new AcDbCircle(At(50, 50), AcGeVector3d::kZAxis, 20), L"RROAD");
    Add(new AcDbCircle(At(50, 50), AcGeVector3d::kZAxis, 10), L"road");
    Control(70, 50, 10);
    Control(30, 50, 10);
    Control(60, 50, 11);
    Control(40, 50, 11);
    Line(At(50, 70, 10), At(50, 100, 8), L"PP-DL-JCKJSX");
    // A transition section across the ring at y = 65, at 10.25 throughout.
    KV::CreateLayer(L"PP-DL-JCKGdd", L"Continuous", 7, false);
    Line(At(40, 65), At(60, 65), L"PP-DL-JCKGdd");
    Control(40, 65, 10.25);
    Control(60, 65, 10.25);
    Script(L"C\n" + Pick(50, 30) + L"\n" + Pick(50, 40) + L"\n");
    EXPECT_EQ(Eval(L"(dljck_createcalcline)"), L"T");
    // The radial line from (50, 60) at 11 to (50, 70) at 10, cut at the
    // transition section with its elevation there.
    const std::vector<Made> lines = CalcLines();
    ASSERT_EQ(lines.size(), 3u);
    int cut = 0;
    for (const Made& m : lines)
        for (const AcGePoint3d& p : {m.start, m.end})
            if (std::fabs(p.y - kY0 - 65) < 1e-6) {
                ++cut;
                EXPECT_NEAR(p.z, 10.25, 1e-6);
            }
    EXPECT_EQ(cut, 2);
    // Esc at the mode: nil and nothing erased; Enter at the first circle: nil.
    Script(L"<esc>\n");
    EXPECT_EQ(Eval(L"(dljck_createcalcline)"), L"nil");
    Script(L"C\n\n");
    EXPECT_EQ(Eval(L"(dljck_createcalcline)"), L"nil");
    EXPECT_EQ(CalcLines().size(), 3u);
}

// The cross of the road analysis: ridge lines along the axes, a boundary
// with four mouths, control points at the centre and at each road's entry,
// turning and kerb points at the elevations `z` gives them (kind 0 the
// centre, 1 an entry, 2 a turning point, 3 a kerb point); a spacing of 10.
class CrossCommandTest : public CreateCalcLineCommandTest {
protected:
    void DrawCross(const std::function<double(const AcGePoint3d&, int)>& z) {
        EraseAll();
        m_boundary = Polygon({{50, -10}, {50, 10}, {25, 15}, {15, 25}, {10, 50}, {-10, 50}, {-15, 25}, {-25, 15},
                              {-50, 10}, {-50, -10}, {-25, -15}, {-15, -25}, {-10, -50}, {10, -50}, {15, -25},
                              {25, -15}},
                             true, L"PP-DL-JCKBJ");
        m_ridges.setLogicalLength(0);
        m_ridges.append(Line(At(-50, 0), At(50, 0), L"RROAD"));
        m_ridges.append(Line(At(0, -50), At(0, 50), L"RROAD"));
        junctionwork::CCrosswayAttribute attribute;
        {
            junctionwork::CCrosswayCheck analysis(&attribute, m_boundary, m_ridges);
            ASSERT_TRUE(analysis.AnalyseRoads());
        }
        attribute.m_ptCentre.z = z(attribute.m_ptCentre, 0);
        ASSERT_TRUE(junctionwork::InsertControlPointBlock(attribute.m_ptCentre));
        for (int i = 0; i < attribute.RoadCount(); ++i) {
            junctionwork::CCrosswayRoad& road = *attribute.Road(i);
            road.m_ptEntry.z = z(road.m_ptEntry, 1);
            for (int side = 0; side < 2; ++side) {
                road.m_ptLeft[side].z = z(road.m_ptLeft[side], 2 + side);
                road.m_ptRight[side].z = z(road.m_ptRight[side], 2 + side);
            }
            for (const AcGePoint3d& p :
                 {road.m_ptEntry, road.m_ptLeft[0], road.m_ptRight[0], road.m_ptLeft[1], road.m_ptRight[1]})
                ASSERT_TRUE(junctionwork::InsertControlPointBlock(p));
        }
        attribute.m_dCalcLineSpacing = 10;
        junctionwork::CCrosswayEntitySet set(m_boundary);
        ASSERT_TRUE(set.WriteAttribute(attribute));
    }
    AcDbObjectIdArray m_ridges;
};

// "All" fans the lines out over the corners, and a second run replaces them.
TEST_F(CrossCommandTest, AllOnAJunctionWhoseRidgesMeetAtTheCentre) {
    DrawCross([](const AcGePoint3d&, int kind) { return std::array<double, 4>{10, 9, 8.9, 8.8}[kind]; });
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Script(L"\n");
        EXPECT_EQ(Eval(L"(dljck_createcalcline)"), L"T");
        const std::vector<Made> lines = CalcLines();
        ASSERT_EQ(lines.size(), 44u); // 11 a corner
        int fromCentre = 0;
        for (const Made& m : lines)
            if (std::hypot(m.start.x - kX0, m.start.y - kY0) < 1e-6) {
                ++fromCentre;
                EXPECT_NEAR(m.start.z, 10, 1e-6);
                EXPECT_NEAR(m.end.z, 8.8, 1e-6);
            }
        EXPECT_EQ(fromCentre, 4);
    }
}

// Staked ridge lines: the junction stake record 1010 (start, end) with the
// direction 1070 eastward or northward.
void StakeRidge(AcDbObjectId id, const wchar_t* code, double start, double end) {
    const std::wstring app = std::wstring(L"JCKZH_") + code;
    acdbRegApp(app.c_str());
    ads_point range = {start, end, 0};
    resbuf* data = acutBuildList(1001, app.c_str(), 1000, L"路", 1010, range, 1070, static_cast<short>(1), 0);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(entity->setXData(data), Acad::eOk);
    entity->close();
    acutRelRb(data);
}

TEST_F(CreateCalcLineCommandTest, TwoPickedLinesTakeTheGradeLineOnStakedRidges) {
    WriteSpacing(10);
    StakeRidge(Line(At(20, 50), At(80, 50), L"RROAD"), L"J1", 0, 60);
    suitetest::WriteText(L"T:\\Prj\\J1.bgs", L"0 35.000\r\n60 35.600\r\n");
    Control(20, 50, 10);
    Control(80, 50, 10);
    Line(At(20, 90), At(80, 90), L"OTHER");
    Control(20, 90, 9);
    Control(80, 90, 9);
    acedClearCommandLineText();
    // The grade file dialog, the ridge, the ridge again, the other line.
    Script(L"ok\n" + Pick(30, 50) + L"\n" + Pick(30, 50) + L"\n" + Pick(50, 90) + L"\n");
    Eval(L"(dljck_createcalclinefromanytwolines)");
    EXPECT_TRUE(Shown(L"\n选中的是同一条线，请选择不同的线。"));
    const std::vector<Made> lines = CalcLines();
    ASSERT_EQ(lines.size(), 7u);
    for (size_t i = 0; i < lines.size(); ++i) {
        const double x = 20 + 10.0 * static_cast<double>(i);
        EXPECT_NEAR(lines[i].start.x - kX0, x, 1e-6) << i;
        EXPECT_NEAR(lines[i].start.z, 35 + (x - 20) / 100, 1e-6) << i; // the grade line's
        EXPECT_NEAR(lines[i].end.z, 9, 1e-6) << i;
    }
}

TEST_F(CreateCalcLineCommandTest, ADeclinedCentreCheckCreatesNothing) {
    StakeRidge(Line(At(20, 50), At(80, 50), L"RROAD"), L"J1", 0, 60);
    StakeRidge(Line(At(50, 20), At(50, 80), L"RROAD"), L"J2", 0, 60);
    suitetest::WriteText(L"T:\\Prj\\J1.bgs", L"0 35.000\r\n60 35.600\r\n");
    suitetest::WriteText(L"T:\\Prj\\J2.bgs", L"0 36.000\r\n60 36.000\r\n");
    for (const wchar_t* call : {L"(dljck_createcalcline)", L"(dljck_createcalclinefromanytwolines)"}) {
        Script(L"ok\nN\n");
        EXPECT_EQ(Eval(call), L"nil") << call;
    }
    EXPECT_TRUE(CalcLines().empty());
}

// Both ridge lines staked, the side road's grade file putting the centre
// 0.1 above the main road's: the centre question comes once, before
// anything is erased. No keeps the lines the junction holds and answers
// nil; Yes builds them anew and answers T, each ridge end on its road's
// profile and each outer end on the boundary between its control points,
// which stand at the profile beside them plus a cross fall of 2 %.
TEST_F(CrossCommandTest, TheCentreQuestionAskedOnceBeforeTheLinesAreReplaced) {
    const auto mainProfile = [](double x) { return 9.5 + (x + 50) / 100; };  // J1, 0 at x = -50
    const auto sideProfile = [](double y) { return 9.6 + (y + 50) / 100; };  // J2, 0 at y = -50
    const auto designed = [&](const AcGePoint3d& p, int kind) {
        if (kind == 0) return mainProfile(0);
        const double x = p.x - kX0, y = p.y - kY0;
        return std::fabs(y) <= std::fabs(x) ? mainProfile(x) - 0.02 * std::fabs(y) : sideProfile(y) - 0.02 * std::fabs(x);
    };
    DrawCross(designed);
    StakeRidge(m_ridges[0], L"J1", 0, 100);
    StakeRidge(m_ridges[1], L"J2", 0, 100);
    suitetest::WriteText(L"T:\\Prj\\J1.bgs", L"0 9.500\r\n100 10.500\r\n");
    suitetest::WriteText(L"T:\\Prj\\J2.bgs", L"0 9.600\r\n100 10.600\r\n");
    const auto asked = [] {
        int n = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            n += line.find(L"中心控制点高程不一致:最低:10.000,最高:10.100.要忽略吗?") != std::wstring::npos ? 1 : 0;
        return n;
    };
    // The lines the drawing holds, drawn before.
    for (int x = -40; x <= 40; x += 20) Line(At(x, 0, 1), At(x, 10, 2), L"PP-DL-JCKJSX");
    const std::vector<Made> held = CalcLines();
    // The grade files' dialog, No at the question.
    int before = asked();
    Script(L"ok\nN\n");
    EXPECT_EQ(Eval(L"(dljck_createcalcline)"), L"nil");
    EXPECT_EQ(asked() - before, 1);
    const std::vector<Made> kept = CalcLines();
    ASSERT_EQ(kept.size(), held.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_TRUE(kept[i].start.isEqualTo(held[i].start) && kept[i].end.isEqualTo(held[i].end)) << i;
    }
    // The dialog, Yes at the question, Enter for all.
    before = asked();
    Script(L"ok\nY\n\n");
    EXPECT_EQ(Eval(L"(dljck_createcalcline)"), L"T");
    EXPECT_EQ(asked() - before, 1);
    const std::vector<Made> lines = CalcLines();
    ASSERT_EQ(lines.size(), 44u); // 11 a corner, the held ones gone
    // The boundary's corners in order, each at its design elevation.
    const std::vector<AcGePoint2d> corners = {{50, -10}, {50, 10}, {25, 15}, {15, 25}, {10, 50}, {-10, 50},
                                              {-15, 25}, {-25, 15}, {-50, 10}, {-50, -10}, {-25, -15}, {-15, -25},
                                              {-10, -50}, {10, -50}, {15, -25}, {25, -15}};
    for (const Made& m : lines) {
        const double x = m.start.x - kX0, y = m.start.y - kY0;
        if (std::hypot(x, y) < 1e-6) {
            // The centre is on both roads: either profile.
            EXPECT_TRUE(std::fabs(m.start.z - mainProfile(0)) < 1e-6 || std::fabs(m.start.z - sideProfile(0)) < 1e-6)
                << m.start.z;
        } else if (std::fabs(y) < 1e-6) {
            EXPECT_NEAR(m.start.z, mainProfile(x), 1e-6) << x;
        } else {
            ASSERT_NEAR(x, 0, 1e-6) << y;
            EXPECT_NEAR(m.start.z, sideProfile(y), 1e-6) << y;
        }
        // The outer end on a boundary side, its elevation in proportion
        // between the side's ends.
        bool onSide = false;
        for (size_t k = 0; k < corners.size() && !onSide; ++k) {
            const AcGePoint3d a = At(corners[k].x, corners[k].y), b = At(corners[(k + 1) % corners.size()].x,
                                                                          corners[(k + 1) % corners.size()].y);
            const AcGePoint3d end(m.end.x, m.end.y, 0);
            const double along = a.distanceTo(end), side = a.distanceTo(b);
            if (std::fabs(along + end.distanceTo(b) - side) > 1e-6) continue;
            onSide = true;
            const double za = designed(a, 3), zb = designed(b, 3);
            EXPECT_NEAR(m.end.z, za + (zb - za) * along / side, 1e-6) << m.end.x - kX0 << "," << m.end.y - kY0;
        }
        EXPECT_TRUE(onSide) << m.end.x - kX0 << "," << m.end.y - kY0;
    }
}

// "All" on a junction whose ridge lines neither meet at the centre nor
// make sub-areas: the message, and nil, as nothing was built.
TEST_F(CreateCalcLineCommandTest, AllWithoutSubareasSaysSoAndAnswersNil) {
    WriteSpacing(10);
    acedClearCommandLineText();
    Script(L"\n");
    EXPECT_EQ(Eval(L"(dljck_createcalcline)"), L"nil");
    EXPECT_TRUE(Shown(L"不满足选择分区生成的条件，请尝试选线法生成!"));
}

} // namespace
} // namespace calclinestest
