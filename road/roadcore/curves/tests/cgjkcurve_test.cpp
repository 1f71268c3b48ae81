// The curve record of the superelevation and widening design: stake range,
// part lengths and the summary text.
#include "modeltest.h"

#include "roadcore/curves/cgjkcurve.h"

#include "roadstore/brokenchain.h"

namespace {

using framecurves::P;
using modeltest::SetStakes;

// Builds curve records from drawn pieces and compares their stake range, part lengths and summary
// text. A test draws pieces, hangs stakes on them as L"DOZI_K" data, wraps them in elements of a
// CQxData and constructs the record from that, or straight from an entity id for a lone arc. The
// range is read from the stakes while part lengths and radius come from the elements, so the
// fixture gives these sources different values where a mix-up should show.
class CurveRecordTest : public framecurves::CurveDrawingTest {
protected:
    // A piece standing for an element, with its stakes.
    AcDbObjectId Piece(double from, double to, bool arc = false) {
        const AcDbObjectId id = arc ? Arc(P(0, 0), 100, 0, 30) : Line(P(from, 0), P(to, 0));
        SetStakes(id, L"DOZI_K", from, to);
        return id;
    }
    static HhQx::CQxdy Element(int type, double radius, double length, AcDbObjectId piece) {
        HhQx::CQxdy element;
        element.nType = type;
        element.R1 = radius;
        element.L = length;
        element.entId = piece;
        return element;
    }
};

TEST_F(CurveRecordTest, APlainArcTakesItsPiecesRange) {
    const AcDbObjectId arc = Arc(P(0, 0), 200, 10, 50);
    SetStakes(arc, L"DOZI_K", 1100, 1250);
    CgJk::CWanDaoData record(arc);
    EXPECT_FALSE(record.m_bIsHHQX);
    EXPECT_EQ(record.m_dStartZh, 1100);
    EXPECT_EQ(record.m_dEndZh, 1250);
    EXPECT_EQ(record.m_dHXX1, 0);
    EXPECT_EQ(record.m_dHXX2, 0);
    // Neither need flag has been set, so the text opens with the wording for no need at all.
    // Without a broken chain the stakes are printed with three decimals.
    EXPECT_EQ(record.GetTipInfo(),
              L"本弯道既不需要进行超高也不需要进行加宽\n单弧曲线\n桩号范围:[1100.000,1250.000]");

    const CgJk::CWanDaoData bare(Arc(P(0, 0), 200, 10, 50));
    EXPECT_EQ(bare.m_dStartZh, 0) << "no stakes: the range stays 0 to 0";
    EXPECT_EQ(bare.m_dEndZh, 0);
}

// The arc and the last spiral set the range: 1040 to 1150 and 1150 to 1190 give 1040 to 1190. The
// arc comes first in stake order, so part 1 is its 110 and part 2 the spiral's 40.
TEST_F(CurveRecordTest, TransitionCurvesTakeTheLastArcAndTheLastSpiral) {
    HhQx::CQxData curve;
    curve.m_qxdyArr.Add(Element(2, 0, 40, Piece(1000, 1040)));
    curve.m_qxdyArr.Add(Element(1, 300, 110, Piece(1040, 1150, true)));
    curve.m_qxdyArr.Add(Element(2, 0, 40, Piece(1150, 1190)));
    CgJk::CWanDaoData record(curve);
    EXPECT_TRUE(record.m_bIsHHQX);
    EXPECT_EQ(record.m_dStartZh, 1040) << "the first spiral is not looked at";
    EXPECT_EQ(record.m_dEndZh, 1190);
    EXPECT_EQ(record.m_dHXX1, 110);
    EXPECT_EQ(record.m_dHXX2, 40);
    // The drawn arc has radius 100, so 300 can have come just from the element's R1.
    EXPECT_EQ(record.GetHHQXRadius(), 300);
    record.m_bNeedCG = true;
    EXPECT_EQ(record.GetTipInfo(),
              L"本弯道只需要进行超高\n基本型缓和曲线[曲线段1长:110.000,曲线段2长:40.000]\n"
              L"桩号范围:[1040.000,1190.000]");

    // The spiral first in stake order gives the parts the other way round.
    HhQx::CQxData entry;
    entry.m_qxdyArr.Add(Element(2, 0, 40, Piece(2000, 2040)));
    entry.m_qxdyArr.Add(Element(1, 300, 110, Piece(2040, 2150, true)));
    // The trailing straight element reaches 2170 but does not stretch the range, which ends with
    // the arc at 2150.
    entry.m_qxdyArr.Add(Element(0, 0, 20, Piece(2150, 2170)));
    const CgJk::CWanDaoData other(entry);
    EXPECT_EQ(other.m_dStartZh, 2000);
    EXPECT_EQ(other.m_dEndZh, 2150);
    EXPECT_EQ(other.m_dHXX1, 40);
    EXPECT_EQ(other.m_dHXX2, 110);
}

TEST_F(CurveRecordTest, TwoElementsGiveBothPartsTheSpiralsLength) {
    struct Row {
        bool arcFirst;
        double expected;
    } rows[] = {{true, 35}, {false, 25}};
    for (const Row& row : rows) {
        HhQx::CQxData curve;
        const AcDbObjectId arc = Piece(1000, 1100, true), spiral = Piece(1100, 1135);
        if (row.arcFirst) {
            curve.m_qxdyArr.Add(Element(1, 300, 100, arc));
            curve.m_qxdyArr.Add(Element(2, 0, 35, spiral));
        } else {
            // The stakes of the spiral span 35 but its L is 25, which shows that the part length
            // is taken from the element. The spiral also stands first in the array though its
            // stakes follow the arc's; the range still comes out as 1000 to 1135.
            curve.m_qxdyArr.Add(Element(2, 0, 25, spiral));
            curve.m_qxdyArr.Add(Element(1, 300, 100, arc));
        }
        const CgJk::CWanDaoData record(curve);
        EXPECT_EQ(record.m_dHXX1, row.expected) << row.arcFirst;
        EXPECT_EQ(record.m_dHXX2, row.expected);
        EXPECT_EQ(record.m_dStartZh, 1000);
        EXPECT_EQ(record.m_dEndZh, 1135);
    }
}

TEST_F(CurveRecordTest, APieceWithoutStakesFailsAndKeepsTheOutputs) {
    HhQx::CQxData curve;
    curve.m_qxdyArr.Add(Element(1, 300, 100, Piece(1000, 1100, true)));
    curve.m_qxdyArr.Add(Element(2, 0, 35, Line(P(0, 10), P(35, 10))));
    CgJk::CWanDaoData record(curve);
    // Four different start values make an overwritten or swapped output visible after the failure.
    double start = -1, end = -2, part1 = -3, part2 = -4;
    EXPECT_FALSE(record.GetPqxMinZh_MaxZh_HXX1_HXX2(start, end, part1, part2));
    EXPECT_EQ(start, -1);
    EXPECT_EQ(part2, -4);
    EXPECT_EQ(record.m_dStartZh, 0);
    // The radius needs no stakes, so it is available although the range could not be found.
    EXPECT_EQ(record.GetHHQXRadius(), 300);
    EXPECT_EQ(CgJk::CWanDaoData().GetHHQXRadius(), 0);
}

TEST_F(CurveRecordTest, TheSummaryNamesTheNeedsAndTheChainStakes) {
    const AcDbObjectId arc = Arc(P(0, 0), 200, 10, 50);
    // The extra 0.0004 must vanish in the summary: with the chain's shift of 100 the stake is
    // 1140.0004, printed as b1140.
    SetStakes(arc, L"DOZI_K", 1040.0004, 1190);
    CgJk::CWanDaoData record(arc);
    const CBrokenChain chain = [] {
        CBrokenChain c;
        c.AddOneBC(1000, 1100);
        return c;
    }();
    // The record keeps the address and not a copy, so the chain must outlive the record and its
    // copies.
    CBrokenChain held = chain;
    record.SetBrokenChain(&held);
    record.m_bNeedCG = record.m_bNeedJK = true;
    EXPECT_EQ(record.GetTipInfo(), L"本弯道需要进行超高和加宽\n单弧曲线\n桩号范围:[b1140,b1290]");
    record.m_bNeedCG = false;
    EXPECT_EQ(record.GetTipInfo().Find(L"本弯道只需要进行加宽\n单弧曲线\n"), 0);

    const CgJk::CWanDaoData copy = record;
    EXPECT_EQ(copy.m_pBrokenChain, &held) << "copies share the chain";
    record.InIt();
    EXPECT_EQ(record.m_pBrokenChain, nullptr);
    EXPECT_EQ(record.m_dStartZh, 0);
    EXPECT_FALSE(record.m_bNeedJK);
}

} // namespace
