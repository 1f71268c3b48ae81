// Board creation: the arguments of dljck_createboard, the kerb mid point
// methods behind the dialog with their checks and the way back on failure,
// the kerb points from the attributes or picked, and the two grid methods
// with one common base point or each leg's own.
#include "junctionwork/division/boardcreate.h"

#include "junctionwork/division/boarddlg.h"
#include "junctionwork/model/crosswayattr.h"

#include "divisiontest.h"

#include "testkit/dialogsteps.h"

#include "ge/planpoint.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

namespace {

using divisiontest::At;
using divisiontest::Board;
using divisiontest::kKerbMid;
using divisiontest::Pick;
using junctionwork::CAutoBkHfDlg;
namespace step = suitetest::step;

class BoardCreateTest : public divisiontest::DivisionTest {
protected:
    static std::wstring Method(const wchar_t* text) {
        return step::Lines({step::Choose(CAutoBkHfDlg::IDC_METHODS, text), L"ok"}) + L"\n";
    }
    static std::wstring KerbPicks(const AcGePoint3dArray& points) {
        std::wstring picks;
        for (const AcGePoint3d& p : points)
            picks += Pick(p.x - divisiontest::kX0, p.y - divisiontest::kY0) + L"\n";
        return picks;
    }
    static bool IsMultiple(double value, double step) {
        return std::fabs(value - std::round(value / step) * step) < 1e-4;
    }
    // The crossroads' attributes: its centre and the four roads in turn
    // round it (east, north, west, south), each side from the leg's end to
    // the kerb return's tangent point, left and right as seen driving in.
    void WriteCrossroadsAttributes() {
        junctionwork::CCrosswayAttribute attribute;
        attribute.m_ptCentre = At(0, 0);
        const double h = divisiontest::kHalfWidth, c = divisiontest::kHalfWidth + divisiontest::kKerbRadius,
                     l = divisiontest::kLeg;
        // Entry, left end, left tangent, right end, right tangent: (x, y) in
        // the road's own turn, east first; each next road is a quarter turn on.
        const double legs[5][2] = {{l, 0}, {l, -h}, {c, -h}, {l, h}, {c, h}};
        for (int turn = 0; turn < 4; ++turn) {
            auto road = std::make_unique<junctionwork::CCrosswayRoad>();
            AcGePoint3d* points[] = {&road->m_ptEntry, &road->m_ptLeft[0], &road->m_ptLeft[1],
                                     &road->m_ptRight[0], &road->m_ptRight[1]};
            for (int k = 0; k < 5; ++k) {
                double x = legs[k][0], y = legs[k][1];
                for (int q = 0; q < turn; ++q)
                    std::tie(x, y) = std::pair{-y, x};
                *points[k] = At(x, y);
            }
            attribute.AddRoad(std::move(road));
        }
        junctionwork::CCrosswayEntitySet set(m_boundary);
        ASSERT_TRUE(set.WriteAttribute(attribute));
    }
};

TEST_F(BoardCreateTest, TheArgumentIsAnInteger) {
    Crossroads();
    const struct {
        const wchar_t* call;
        bool refused;
    } rows[] = {{L"(dljck_createboard 5.0)", true},
                {L"(dljck_createboard \"a\")", true},
                {L"(dljck_createboard)", true},
                {L"(dljck_createboard 3)", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.call);
        suitetest::CommandLineText();
        const std::wstring value = Eval(row.call);
        const std::wstring shown = suitetest::CommandLineText();
        EXPECT_EQ(shown.find(L"\n错误：参数不匹配") != std::wstring::npos, row.refused);
        if (row.refused) EXPECT_EQ(value, L"nil");
        EXPECT_TRUE(Boards().empty());
    }
}

TEST_F(BoardCreateTest, KerbPointsEachSideOfBothRidges) {
    Crossroads();
    AcGePoint3dArray points = KerbMids();
    EXPECT_TRUE(junctionwork::CheckKerbMidpoints(m_ridge1, m_ridge2, points));
    points[1] = At(kKerbMid, -2); // three right of the second ridge, two left of the first
    EXPECT_FALSE(junctionwork::CheckKerbMidpoints(m_ridge1, m_ridge2, points));
    points = KerbMids();
    points[0] = At(-kKerbMid, -kKerbMid - 1); // three below the first ridge
    EXPECT_FALSE(junctionwork::CheckKerbMidpoints(m_ridge1, m_ridge2, points));
    EXPECT_FALSE(junctionwork::CheckKerbMidpoints(AcDbObjectId::kNull, m_ridge2, KerbMids()));
}

TEST_F(BoardCreateTest, PickingTheKerbPointsLeavesNoMark) {
    const size_t before = suitetest::Entities(Db()).size();
    AcGePoint3dArray points;
    Script(Pick(1, 1) + L"\n" + Pick(2, 2) + L"\n<esc>\n");
    EXPECT_FALSE(junctionwork::PickKerbMidpoints(points));
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
    points.setLogicalLength(0);
    Script(KerbPicks(KerbMids()));
    EXPECT_TRUE(junctionwork::PickKerbMidpoints(points));
    EXPECT_EQ(points.length(), 4);
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
    const std::wstring shown = suitetest::CommandLineText();
    for (const wchar_t* prompt : {L"\n请点取第一个路缘石中点：", L"\n请点取第二个路缘石中点：",
                                  L"\n请点取第三个路缘石中点：", L"\n请点取第四个路缘石中点："})
        EXPECT_NE(shown.find(prompt), std::wstring::npos) << prompt;
}

TEST_F(BoardCreateTest, TheDialogsMethodReplacesTheBoardLines) {
    for (const wchar_t* method : {L"方法一", L"方法二", L"方法三"}) {
        SCOPED_TRACE(method);
        Crossroads();
        Line(-20, 1, 20, 1, L"PP-DL-JCKBK"); // an old board line
        // Without attributes no kerb point is found: the user picks them.
        Script(Method(method) + KerbPicks(KerbMids()));
        Eval(L"(dljck_createboard 0)");
        const std::wstring shown = suitetest::CommandLineText();
        EXPECT_NE(shown.find(L"\n自动提取四个路缘石中点失败!!!"), std::wstring::npos);
        EXPECT_NE(shown.find(L"\n手工提取成功!!!"), std::wstring::npos);
        const std::vector<Board> boards = Boards();
        EXPECT_GT(boards.size(), 10u);
        for (const Board& b : boards) {
            EXPECT_FALSE(b.Horizontal() && std::fabs(b.a.y - 1) < 1e-6); // the old line went
            EXPECT_TRUE(InsideBoundary(b.a) && InsideBoundary(b.b));
            EXPECT_TRUE(b.Horizontal() || b.Vertical());
        }
        for (AcDbObjectId id : suitetest::Entities(Db()))
            KV::Erase(id);
    }
}

// With the junction's attributes the kerb mid points come from them: each
// road's right control point 3, where the ray from the centre through its
// corner meets the kerb return; nobody is asked to pick them.
TEST_F(BoardCreateTest, TheKerbPointsComeFromTheAttributesWhenTheyFitTheRidges) {
    for (const wchar_t* method : {L"方法一", L"方法二", L"方法三"}) {
        SCOPED_TRACE(method);
        Crossroads();
        WriteCrossroadsAttributes();
        Script(Method(method));
        Eval(L"(dljck_createboard 0)");
        const std::wstring shown = suitetest::CommandLineText();
        EXPECT_EQ(shown.find(L"\n自动提取四个路缘石中点失败!!!"), std::wstring::npos);
        EXPECT_EQ(shown.find(L"\n请点取第一个路缘石中点："), std::wstring::npos);
        const std::vector<Board> boards = Boards();
        EXPECT_GT(boards.size(), 10u);
        for (const Board& b : boards)
            EXPECT_TRUE(InsideBoundary(b.a) && InsideBoundary(b.b));
        for (AcDbObjectId id : suitetest::Entities(Db()))
            KV::Erase(id);
    }
    // The points themselves: the four kerb returns' middles.
    Crossroads();
    WriteCrossroadsAttributes();
    junctionwork::CCrosswayEntitySet set(m_boundary);
    junctionwork::CCrosswayAttribute attribute;
    ASSERT_TRUE(set.ReadAttribute(attribute));
    AcDbCurve* boundary = nullptr;
    ASSERT_EQ(acdbOpenObject(boundary, m_boundary, AcDb::kForRead), Acad::eOk);
    ASSERT_TRUE(attribute.CalcRoadElevations(boundary));
    AcGePoint3dArray points;
    EXPECT_EQ(attribute.CollectCornerThirdPoints(boundary, points), 4);
    boundary->close();
    const AcGePoint3dArray expected = KerbMids();
    ASSERT_EQ(points.length(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(ge::planDistance(points[i], expected[i]), 0, 1e-6) << i;
}

TEST_F(BoardCreateTest, AFailingMethodLeavesTheOldBoardLines) {
    AcGePoint3dArray skewed = KerbMids();
    skewed[1] = At(kKerbMid, -2);
    const struct {
        const char* what;
        bool oneRidge;
        std::wstring picks;
        const wchar_t* message;
    } rows[] = {
        {"kerb points split three to one", false, KerbPicks(skewed), L"\n手工提取四个路缘石中点失败!!!"},
        {"the picks cancelled", false, Pick(1, 1) + L"\n<esc>\n", L"\n自动提取四个路缘石中点失败!!!"},
        {"one ridge line", true, L"", L"\n获得路脊线出错!!!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Crossroads();
        if (row.oneRidge) KV::Erase(m_ridge2);
        Line(-20, 1, 20, 1, L"PP-DL-JCKBK");
        Script(Method(L"方法一") + row.picks);
        Eval(L"(dljck_createboard 0)");
        EXPECT_NE(suitetest::CommandLineText().find(row.message), std::wstring::npos);
        const std::vector<Board> boards = Boards();
        ASSERT_EQ(boards.size(), 1u);
        EXPECT_NEAR(boards[0].a.y, 1, 1e-9);
        EXPECT_EQ(Count(L"RROAD"), row.oneRidge ? 1u : 2u);
        for (AcDbObjectId id : suitetest::Entities(Db()))
            KV::Erase(id);
    }
}

TEST_F(BoardCreateTest, RidgePiecesJoinIntoTwoRidges) {
    m_boundary = Add(CrossBoundary(), L"PP-DL-JCKBJ");
    Line(-32, 0, 0, 0, L"RROAD");
    Line(0, 0, 32, 0, L"RROAD");
    Line(0, -32, 0, 32, L"RROAD");
    junctionwork::CCrosswayEntitySet set(m_boundary);
    ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    AcDbObjectId main, second;
    ASSERT_TRUE(set.GetRidgeLines(main, second));
    EXPECT_EQ(Count(L"RROAD"), 2u);
    AcDbCurve* curve = nullptr;
    ASSERT_EQ(acdbOpenObject(curve, main, AcDb::kForRead), Acad::eOk);
    double end = 0, length = 0;
    curve->getEndParam(end);
    curve->getDistAtParam(end, length);
    curve->close();
    EXPECT_NEAR(length, 64, 1e-6);
}

TEST_F(BoardCreateTest, TheGridOverTheWholeJunction) {
    Crossroads();
    // Enter takes the first candidate, the crossing of the ridges.
    Script(Method(L"方格网法(全部)") + L"\n0\n");
    Eval(L"(dljck_createboard 0)");
    const std::vector<Board> boards = Boards();
    ASSERT_GT(boards.size(), 10u);
    bool across = false, along = false;
    for (const Board& b : boards) {
        EXPECT_TRUE(InsideBoundary(b.a) && InsideBoundary(b.b));
        if (b.Horizontal()) {
            EXPECT_TRUE(IsMultiple(b.a.y, 3)) << b.a.y;
            along = along || std::fabs(b.a.y) < 1e-6;
        } else {
            // The cross direction is the angle plus 1.5707963: nearly
            // square, at the board length.
            const AcGeVector3d d = (b.b - b.a).normal();
            EXPECT_NEAR(std::fabs(d.y), 1, 1e-9);
            EXPECT_GT(std::fabs(d.x), 1e-9);
            EXPECT_TRUE(IsMultiple((b.a.x + b.b.x) / 2, 4)) << b.a.x;
            across = across || std::fabs(b.a.x) < 1e-4;
        }
    }
    EXPECT_TRUE(along && across);
}

TEST_F(BoardCreateTest, TheGridByPartitionFillsEachRoadLeg) {
    Crossroads();
    Script(Method(L"方格网法(分区)"));
    Eval(L"(dljck_createboard 0)");
    const std::vector<Board> boards = Boards();
    ASSERT_GT(boards.size(), 8u);
    // Each leg has lines along it at the width and across it at the length,
    // all through the one base point, the ridges' crossing.
    int legs[4] = {0, 0, 0, 0};
    for (const Board& b : boards) {
        EXPECT_TRUE(InsideBoundary(b.a) && InsideBoundary(b.b));
        const AcGePoint3d m = b.a + (b.b - b.a) / 2;
        const int leg = std::fabs(m.x) > std::fabs(m.y) ? (m.x > 0 ? 0 : 2) : (m.y > 0 ? 1 : 3);
        ++legs[leg];
        EXPECT_TRUE(b.Horizontal() || b.Vertical());
        const double level = b.Horizontal() ? m.y : m.x;
        const bool alongLeg = (leg % 2 == 0) == b.Horizontal();
        EXPECT_TRUE(IsMultiple(level, alongLeg ? 3 : 4)) << level;
    }
    for (int leg : legs)
        EXPECT_GT(leg, 2);
}

// Road edges without one common base point: the second ridge zigzags across
// the first three times, so the corners' inner points differ; the road legs
// built are the north and the south one, whose edges meet nowhere on both. Each
// leg's grid then runs through its own reference point, the ridge's end on
// the boundary (2.5, 31) and (-2.5, -31): lines along the leg at the width
// 3, across it at the length 4, from there.
TEST_F(BoardCreateTest, TheGridByPartitionWithoutACommonBasePointRunsEachLegThroughItsOwnReference) {
    m_boundary = Add(CrossBoundary(), L"PP-DL-JCKBJ");
    m_ridge1 = Line(-divisiontest::kRidgeEnd, 0, divisiontest::kRidgeEnd, 0, L"RROAD");
    auto* zigzag = new AcDbPolyline();
    const double corners[4][2] = {{-2.5, -32}, {-2.5, 2.5}, {2.5, -2.5}, {2.5, 32}};
    for (unsigned i = 0; i < 4; ++i)
        zigzag->addVertexAt(
            i, AcGePoint2d(divisiontest::kX0 + corners[i][0], divisiontest::kY0 + corners[i][1]));
    m_ridge2 = Add(zigzag, L"RROAD");
    {
        junctionwork::CCrosswayEntitySet set(m_boundary);
        ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
        AcGePoint3dArray bases;
        ASSERT_TRUE(set.GetGridBasePoints(bases));
        EXPECT_EQ(bases.length(), 0) << "no point lies on two road edges";
    }
    Script(Method(L"方格网法(分区)"));
    Eval(L"(dljck_createboard 0)");
    const std::vector<Board> boards = Boards();
    int north = 0, south = 0;
    for (const Board& b : boards) {
        EXPECT_TRUE(InsideBoundary(b.a) && InsideBoundary(b.b));
        ASSERT_TRUE(b.Horizontal() || b.Vertical());
        const AcGePoint3d m = b.a + (b.b - b.a) / 2;
        const bool upper = m.y > 0;
        ++(upper ? north : south);
        // Shifted to the leg's own reference, the lines fall on its steps.
        const double level = b.Vertical() ? m.x - (upper ? 2.5 : -2.5) : m.y - (upper ? 31 : -31);
        EXPECT_TRUE(IsMultiple(level, b.Vertical() ? 3 : 4))
            << (upper ? "north " : "south ") << m.x << "," << m.y;
    }
    EXPECT_GT(north, 4);
    EXPECT_GT(south, 4);
}

} // namespace
