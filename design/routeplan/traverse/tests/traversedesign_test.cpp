// The traverse design's working list, IP texts and the tangent-line search.
#include "routeplan/traverse/traversedesign.h"

#include "traversetest.h"

#include "roadcore/curves/curvedata.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using traversetest::At;
using traversetest::kDeg;

// A straight piece of the chain from `start` along `degrees`.
HhQx::CQxData Straight(const AcGePoint3d& start, double degrees, double length) {
    // Type 0 in both fields marks a plain straight piece; a turning point in the working list has
    // nJdType 1. The end point follows from direction and length, so a second piece can start at
    // m_ept and form a joint without a gap.
    HhQx::CQxData piece;
    piece.nQxType = 0;
    piece.nJdType = 0;
    piece.dAng0 = degrees * kDeg;
    piece.m_spt = start;
    piece.m_ept = ge::polar(start, degrees * kDeg, length);
    return piece;
}

struct TurnRow {
    const char* name;
    double secondDegrees; // direction of the second piece
    int turningPoints;
    int side;
};

TEST(BuildWorkingIPList, TurningPointsWhereTheDirectionChanges) {
    // The offsets are radians turned into degrees, as Straight expects: 0.006 rad is 0.344°. The
    // limit between straight and turning lies somewhere between 0.004 and 0.006 rad. A piece
    // running straight back makes no turning point either.
    const TurnRow rows[] = {
        {"collinear", 30.0, 0, 0},
        {"0.006 rad to the left", 30.0 + 0.006 / kDeg, 1, -1},
        {"0.006 rad to the right", 30.0 - 0.006 / kDeg, 1, 1},
        {"0.004 rad stays straight", 30.0 + 0.004 / kDeg, 0, 0},
        {"exactly reversed", 210.0, 0, 0},
    };
    for (const TurnRow& row : rows) {
        SCOPED_TRACE(row.name);
        HhQx::CurveArray read;
        read.Add(Straight(At(0, 0), 30.0, 100));
        read.Add(Straight(read[0].m_ept, row.secondDegrees, 100));
        HhQx::CurveArray working;
        TraverseEnds ends;
        BuildWorkingIPList(read, working, ends);
        EXPECT_TRUE(ends.start.isEqualTo(At(0, 0)));
        EXPECT_TRUE(ends.end.isEqualTo(read[1].m_ept));
        ASSERT_EQ(working.GetSize(), row.turningPoints);
        if (row.turningPoints == 0) continue;
        const HhQx::CQxData& turn = working[0];
        EXPECT_EQ(turn.nQxType, 0);
        EXPECT_EQ(turn.nJdType, 1);
        EXPECT_EQ(turn.k, row.side);
        EXPECT_TRUE(turn.m_jd.isEqualTo(read[1].m_spt));
        EXPECT_TRUE(turn.m_spt.isEqualTo(read[1].m_spt));
        EXPECT_NEAR(turn.dTurnAng1, 0.006, 1e-9);
        // dAng0 is the direction after the turn, that of the second piece.
        EXPECT_NEAR(turn.dAng0, row.secondDegrees * kDeg, 1e-12);
        EXPECT_EQ(turn.m_qxdyArr.GetSize(), 0);
    }
}

TEST(BuildWorkingIPList, EmptyReadLeavesTheEndsAtTheOrigin) {
    HhQx::CurveArray read, working;
    TraverseEnds ends;
    // A start away from the origin shows that an empty read resets the ends instead of leaving
    // what was there.
    ends.start = At(1, 1);
    BuildWorkingIPList(read, working, ends);
    EXPECT_EQ(working.GetSize(), 0);
    EXPECT_TRUE(ends.start.isEqualTo(AcGePoint3d::kOrigin));
    EXPECT_TRUE(ends.firstElement.isNull());
}

TEST(ReverseCurveList, ReversesTheOrder) {
    HhQx::CurveArray list;
    list.Add(Straight(At(0, 0), 0.0, 100));
    list.Add(Straight(At(100, 0), 90.0, 50));
    ReverseCurveList(list);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_NEAR(list[0].m_spt.y, At(100, 0).y, 1e-6);
}

TEST(GetCurveTypeName, NamesByCodeAndPartnerSide) {
    // `next` picks between the wordings for a partner after and a partner before in a compound
    // curve. The codes 15 and -1 lie outside the known types and fall back to the name for an
    // unknown one.
    const struct {
        int code;
        bool next;
        const wchar_t* name;
    } rows[] = {
        {0, true, L"转折点"},
        {1, true, L"基本型曲线"},
        {2, false, L"凸形曲线"},
        {3, true, L"与后点成同向复曲线"},
        {5, false, L"与前点成同向复曲线"},
        {12, true, L"三单元回头曲线"},
        {13, true, L"五单元平曲线"},
        {14, true, L"五单元回头曲线"},
        {15, true, L"未知类型曲线"},
        {-1, true, L"未知类型曲线"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(GetCurveTypeName(row.code, row.next), CString(row.name)) << row.code;
}

HhQx::CQxdy Element(int type, double r1, double r2, double length, double a) {
    HhQx::CQxdy e;
    e.nType = type;
    e.R1 = r1;
    e.R2 = r2;
    e.L = length;
    e.A = a;
    return e;
}

TEST(FillParameterTexts, SpiralArcSpiral) {
    HhQx::CQxData curve;
    curve.nQxType = 1;
    // A = √(300·60) = 134.164 to three decimals, while whole values lose their zeros, as in 60.
    // The radius 1e8 stands for the straight end of the spiral, and the other end has the arc's
    // 300.
    curve.m_qxdyArr.Add(Element(2, 1e8, 300, 60, std::sqrt(300.0 * 60)));
    curve.m_qxdyArr.Add(Element(1, 300, 300, 125.5, 0));
    curve.m_qxdyArr.Add(Element(2, 300, 1e8, 60, std::sqrt(300.0 * 60)));
    CurveParamTexts texts;
    FillParameterTexts(curve, texts);
    EXPECT_EQ(texts.A1, CString(L"134.164"));
    EXPECT_EQ(texts.Ls1, CString(L"60"));
    EXPECT_EQ(texts.R1, CString(L"300"));
    EXPECT_EQ(texts.Ly1, CString(L"125.5"));
    EXPECT_EQ(texts.A2, CString(L"134.164"));
    EXPECT_EQ(texts.Ls2, CString(L"60"));
    // With no second arc its radius stays blank while its length reads 0; the values of the third
    // spiral read 0 as well.
    EXPECT_EQ(texts.R2, CString(L""));
    EXPECT_EQ(texts.Ly2, CString(L"0"));
    EXPECT_EQ(texts.A3, CString(L"0"));
    EXPECT_EQ(texts.Ls3, CString(L"0"));
}

TEST(FillParameterTexts, InfiniteRadiusAndNoElements) {
    HhQx::CQxData curve;
    CurveParamTexts texts;
    FillParameterTexts(curve, texts);
    EXPECT_EQ(texts.R1, CString(L""));
    EXPECT_EQ(texts.Ls1, CString(L"0"));
    // The spiral runs from 300 out to 1e8, and R1 shows the far end as infinite. `texts` still
    // holds the first result, which has to be overwritten.
    curve.m_qxdyArr.Add(Element(2, 300, 1e8, 60, 134));
    FillParameterTexts(curve, texts);
    EXPECT_EQ(texts.R1, CString(L"无穷大"));
    EXPECT_EQ(RadiusText(1e10), CString(L"无穷大"));
    EXPECT_EQ(RadiusText(500), CString(L"500"));
}

TEST(TurnAngleText, SideAndDegrees) {
    EXPECT_EQ(TurnAngleText(-1, 20 * kDeg), CString(L"左转20°"));
    EXPECT_EQ(TurnAngleText(1, 12.5 * kDeg), CString(L"右转12.5°"));
}

class AdjacentLinesTest : public traversetest::TraverseTest {};

TEST_F(AdjacentLinesTest, TurningPointFindsBothLinesEitherWayDrawn) {
    const AcGePoint3d ip = At(300, 200);
    const AcGePoint3d before = ge::polar(ip, (180 + 10) * kDeg, 200);
    const AcGePoint3d after = ge::polar(ip, 30 * kDeg, 200);
    // The line leaves the IP at 190°, so travel along it arrives at 10°, which is the outgoing 30°
    // less the left turn of 20°. The search must accept a line whichever way it was drawn.
    const AcDbObjectId in = Line(ip, before); // drawn against the travel
    const AcDbObjectId out = Line(ip, after);
    Line(ge::polar(ip, 100 * kDeg, 50), ge::polar(ip, 280 * kDeg, 50)); // crosses the IP on another bearing
    Line(ip, ge::polar(ip, 30 * kDeg, 80), L"0");                       // same bearing, another layer

    HhQx::CQxData turn;
    turn.nQxType = 0;
    turn.nJdType = 1;
    turn.m_jd = turn.m_spt = turn.m_ept = ip;
    turn.dAng0 = 30 * kDeg;
    turn.k = -1;
    turn.dTurnAng1 = 20 * kDeg;
    AcDbObjectId first, second;
    EXPECT_TRUE(FindAdjacentAxisLines(turn, first, second));
    EXPECT_EQ(first, in);
    EXPECT_EQ(second, out);

    // Only m_jd moves while m_spt and m_ept stay at the old IP, so the search goes by m_jd. Both
    // ids still hold the lines found before and must come back null.
    turn.m_jd = At(0, 0);
    EXPECT_FALSE(FindAdjacentAxisLines(turn, first, second));
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

} // namespace
