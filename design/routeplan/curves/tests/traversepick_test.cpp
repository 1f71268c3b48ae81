// The picks of a curve design: two lines, three lines, an arc, and the
// pick state they leave in the drawing.
#include "curvedesigntest.h"

#include "roadcore/curves/curvedata.h"

#include "ed/acdocman.h"
#include "mfc/collections.h"

namespace {

using namespace curvedesigntest;

class TraversePickTest : public CurveDesignTest {
protected:
    // Line 1 runs east to the IP, line 2 leaves it turning 40° left.
    void TwoLines() {
        ip = At(100, 0);
        line1 = Line(At(0, 0), ip);
        line2 = Line(ip, ge::polar(ip, 40 * kDeg, 100));
    }
    SELTYPE Run(int ips = 1, int kind = 1) {
        curve = HhQx::CQxData();
        curve.nJdType = ips;
        curve.nQxType = kind;
        names.RemoveAll();
        return PickTraverseForCurve(curve, names, L"\n选择第一条导线:", AcDbObjectId(), false);
    }
    AcGePoint3d ip;
    AcDbObjectId line1, line2;
    HhQx::CQxData curve;
    CStringArray names;
};

TEST_F(TraversePickTest, TwoLinesGiveTheTraverseAndTheDistancesToTheIp) {
    TwoLines();
    // Line 2 drawn from its far end: its IP end still comes first.
    const AcDbObjectId backwards = Line(ge::polar(ip, 40 * kDeg, 100), ip);
    const struct {
        AcDbObjectId second;
        int kind;
    } rows[] = {{line2, 1}, {backwards, 1}, {line2, 14}};
    for (const auto& row : rows) {
        Script(Pick(line1, At(30, 2)) + Pick(row.second, ge::polar(ip, 40 * kDeg, 60)));
        ASSERT_EQ(Run(1, row.kind), SEL_LINE) << row.kind;
        ASSERT_EQ(curve.m_traversePts.length(), 4);
        std::vector<AcGePoint3d> expected = {At(0, 0), ip, ip, ge::polar(ip, 40 * kDeg, 100)};
        if (row.kind == 14) expected = {ip, At(0, 0), ge::polar(ip, 40 * kDeg, 100), ip};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(curve.m_traversePts[i], expected[i], 1e-6)) << row.kind << " point " << i;
        const TraversePickState& state = CurrentTraversePickState();
        EXPECT_NEAR(state.shortestFootToIp, 60, 1e-6);
        EXPECT_NEAR(state.footDistance, At(30, 0).distanceTo(ge::polar(ip, 40 * kDeg, 60)), 1e-6);
        EXPECT_EQ(state.firstPick, line1);
        EXPECT_EQ(state.rightLine, row.second);
    }
    // Road information on both lines makes the pick a road pick.
    RoadInfo(line1);
    RoadInfo(line2);
    Script(Pick(line1, At(30, 0)) + Pick(line2, ge::polar(ip, 40 * kDeg, 60)));
    EXPECT_EQ(Run(), SEL_ROAD_LINE);
}

TEST_F(TraversePickTest, PicksThatTheUserCanMendStartAgainAndEndingsLeaveTheRecord) {
    TwoLines();
    const AcDbObjectId parallel = Line(At(0, 50), At(100, 50));
    const struct {
        std::wstring script;
        const wchar_t* message; // printed, or null when nothing may be
    } rows[] = {
        {Pick(line1, At(30, 0)) + Pick(line1, At(60, 0)) + L"\n", L"\n 两次选择的为一根导线,请重新选择..."},
        {Pick(line1, At(30, 0)) + Pick(parallel, At(60, 50)) + L"\n",
         L"\n所选的两条直线没有交点，请重新选择!\n"},
        {Pick(line1, At(30, 0)) + L"\n", nullptr},
        {Pick(line1, At(30, 0)) + L"<esc>\n", L"\n用户取消操作！\n"},
        {L"<esc>\n", L"\n用户取消操作！\n"},
    };
    for (const auto& row : rows) {
        Printed();
        Script(row.script);
        EXPECT_EQ(Run(), SEL_NONE);
        EXPECT_EQ(curve.m_traversePts.length(), 0);
        const std::wstring printed = Printed();
        if (row.message)
            EXPECT_NE(printed.find(row.message), std::wstring::npos) << printed;
        else
            EXPECT_EQ(printed.find(L"用户取消"), std::wstring::npos) << printed;
    }
}

TEST_F(TraversePickTest, TouchingLinesOfOneRoadComeBackInStakeOrder) {
    TwoLines();
    Stakes(line1, L"K", 0, 100);
    Stakes(line2, L"K", 100, 200);
    Script(Pick(line2, ge::polar(ip, 40 * kDeg, 60)) + Pick(line1, At(30, 0)));
    ASSERT_EQ(Run(), SEL_LINE);
    EXPECT_EQ(CurrentTraversePickState().firstPick, line1);
    EXPECT_TRUE(Near(curve.m_traversePts[0], At(0, 0)));
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], CString(L"DOZI_K"));

    // Lines of two roads keep the order of the picks.
    const AcDbObjectId other = Line(ip, ge::polar(ip, -30 * kDeg, 80));
    Stakes(other, L"B", 0, 80);
    Script(Pick(other, ge::polar(ip, -30 * kDeg, 50)) + Pick(line1, At(30, 0)));
    ASSERT_EQ(Run(), SEL_LINE);
    EXPECT_EQ(CurrentTraversePickState().firstPick, other);
    EXPECT_EQ(names.GetSize(), 2);
}

TEST_F(TraversePickTest, ThreeLinesMustTurnOneWay) {
    // Line 1 east, the common tangent turning 30° left, line 2 another 30°.
    const AcGePoint3d a = At(100, 0), b = ge::polar(a, 30 * kDeg, 80);
    const AcDbObjectId first = Line(At(0, 0), a), tangent = Line(a, b),
                       second = Line(b, ge::polar(b, 60 * kDeg, 100));
    Script(Pick(first, At(40, 0)) + Pick(second, ge::polar(b, 60 * kDeg, 50)) +
           Pick(tangent, ge::polar(a, 30 * kDeg, 40)));
    ASSERT_EQ(Run(2, 5), SEL_LINE);
    ASSERT_EQ(curve.m_traversePts.length(), 6);
    const AcGePoint3d expected[6] = {At(0, 0), a, b, ge::polar(b, 60 * kDeg, 100), a, b};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Near(curve.m_traversePts[i], expected[i])) << i;
    EXPECT_EQ(CurrentTraversePickState().tangentLine, tangent);

    // An S: the last line turns back right.
    const AcDbObjectId sLine = Line(b, ge::polar(b, -20 * kDeg, 100));
    Printed();
    Script(Pick(first, At(40, 0)) + Pick(sLine, ge::polar(b, -20 * kDeg, 50)) +
           Pick(tangent, ge::polar(a, 30 * kDeg, 40)) + L"\n");
    EXPECT_EQ(Run(2, 5), SEL_NONE);
    EXPECT_NE(Printed().find(L"\n所选的导线转向不符合同向复曲线要求，请重新选择!\n"), std::wstring::npos);

    // The tangent may not be an outer line.
    Script(Pick(first, At(40, 0)) + Pick(second, ge::polar(b, 60 * kDeg, 50)) + Pick(first, At(50, 0)) +
           L"\n");
    EXPECT_EQ(Run(2, 5), SEL_NONE);
    EXPECT_NE(Printed().find(L"\n 公切线不应和前两个导线重复,请重新选择..."), std::wstring::npos);
}

TEST_F(TraversePickTest, AnArcWithoutTangentLinesGetsShortOnesErasedAgainInAOneIpDesign) {
    // A quarter arc turning left from east to north.
    const AcGePoint3d centre = At(0, 200);
    const AcDbObjectId arc = Arc(centre, 200, 270, 360);
    Script(Pick(arc, ge::polar(centre, 315 * kDeg, 200)));
    ASSERT_EQ(Run(), SEL_ARC);
    ASSERT_EQ(curve.m_traversePts.length(), 4);
    // The stubs' ends, whose lines meet at the IP of the arc's tangents.
    const AcGePoint3d stubs[4] = {At(0, 0), At(0.1, 0), At(200, 200), At(200, 200.1)};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(curve.m_traversePts[i], stubs[i], 1e-6)) << i;
    ASSERT_TRUE(curve.CalcJd());
    EXPECT_TRUE(Near(curve.m_jd, At(200, 0), 1e-6));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(CurrentTraversePickState().tangentLine, arc);

    // Lines already at the arc's ends are found and kept.
    const AcDbObjectId before = Line(At(-100, 0), At(0, 0)), after = Line(At(200, 200), At(200, 300));
    Script(Pick(arc, ge::polar(centre, 315 * kDeg, 200)));
    ASSERT_EQ(Run(), SEL_ARC);
    EXPECT_EQ(CurrentTraversePickState().firstPick, before);
    EXPECT_EQ(CurrentTraversePickState().rightLine, after);
    EXPECT_TRUE(Near(curve.m_traversePts[0], At(-100, 0)));
    EXPECT_TRUE(Near(curve.m_traversePts[3], At(200, 300)));
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(TraversePickTest, ATwoIpDesignOnAnArcMakesATemporaryTangentThatGoesWithTheDesign) {
    const AcGePoint3d centre = At(0, 200);
    const AcDbObjectId arc = Arc(centre, 200, 270, 360);
    Script(Pick(arc, ge::polar(centre, 315 * kDeg, 200)));
    ASSERT_EQ(Run(2, 5), SEL_ARC);
    ASSERT_EQ(curve.m_traversePts.length(), 6);
    const AcDbObjectId temp = CurrentTraversePickState().tempTangentLine;
    ASSERT_FALSE(temp.isNull());
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(temp, s, e));
    EXPECT_NEAR(s.distanceTo(e), 0.2, 1e-9);
    EXPECT_TRUE(Near(s + (e - s) / 2, ge::polar(centre, 315 * kDeg, 200), 1e-6));
    EraseTempTangentLine();
    EXPECT_TRUE(temp.isErased());
    EXPECT_TRUE(CurrentTraversePickState().tempTangentLine.isNull());
}

TEST_F(TraversePickTest, AHandedInEntityIsTakenWithoutAPrompt) {
    TwoLines();
    // A handed-in line stands for its pick by its middle.
    curve = HhQx::CQxData();
    curve.nJdType = 1;
    curve.nQxType = 1;
    Script(Pick(line2, ge::polar(ip, 40 * kDeg, 60)));
    ASSERT_EQ(PickTraverseForCurve(curve, names, L"", line1, true), SEL_LINE);
    EXPECT_NEAR(CurrentTraversePickState().shortestFootToIp, 50, 1e-9);

    // A circle is no traverse: the handed-in pick ends.
    const AcDbObjectId circle = Post(new AcDbCircle(At(0, -50), AcGeVector3d::kZAxis, 10), L"AXIS");
    Printed();
    EXPECT_EQ(PickTraverseForCurve(curve, names, L"", circle, true), SEL_NONE);
    EXPECT_NE(Printed().find(L"\n 你选择的不是导线或曲线,请重新选择..."), std::wstring::npos);
}

TEST_F(TraversePickTest, EachDrawingKeepsItsOwnPicksAndANewDesignForgetsTheOldOnes) {
    TwoLines();
    Script(Pick(line1, At(30, 0)) + Pick(line2, ge::polar(ip, 40 * kDeg, 60)));
    ASSERT_EQ(Run(), SEL_LINE);
    AcApDocument* first = acDocManager->curDocument();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    EXPECT_TRUE(CurrentTraversePickState().firstPick.isNull());
    ads_name name;
    // An id of the other drawing gives no name here.
    TraversePickState& other = CurrentTraversePickState();
    other.firstPick = line1;
    EXPECT_FALSE(TraversePickState::NameOf(other.firstPick, name));
    acDocManager->closeDocument(acDocManager->curDocument());
    acDocManager->setCurDocument(first);
    EXPECT_EQ(CurrentTraversePickState().rightLine, line2);
    EXPECT_TRUE(TraversePickState::NameOf(CurrentTraversePickState().rightLine, name));

    // A design that ends at once leaves no picks of the one before.
    Script(L"\n");
    EXPECT_EQ(Run(), SEL_NONE);
    EXPECT_TRUE(CurrentTraversePickState().rightLine.isNull());
}

} // namespace
