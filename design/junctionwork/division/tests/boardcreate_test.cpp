// Board creation: the arguments of dljck_createboard, the kerb mid point
// methods behind the dialog with their checks and the way back on failure,
// the kerb point picks, and the two grid methods.
#include "junctionwork/division/boardcreate.h"

#include "junctionwork/division/boarddlg.h"

#include "divisiontest.h"

#include "testkit/dialogsteps.h"

#include <algorithm>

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

} // namespace
