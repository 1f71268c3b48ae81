// Chain pieces: reading their ends, their direction against the entity's
// and orienting neighbours so that they meet.
#include "frame_test.h"

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/dbbasics.h"

#include "db/dbents.h"
#include "mfc/collections.h"

namespace {

constexpr double kE = 500000.0, kN = 3000000.0;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(kE + x, kN + y, 0);
}

class SptIdEptTest : public frametest::BlankDrawingTest {
protected:
    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b) {
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(new AcDbLine(a, b), true, id), Acad::eOk);
        return id;
    }
};

TEST_F(SptIdEptTest, NewPieceIsEmptyAndCopiesKeepEveryField) {
    SptIdEpt blank;
    EXPECT_EQ(blank.spt, AcGePoint3d::kOrigin);
    EXPECT_EQ(blank.ept, AcGePoint3d::kOrigin);
    EXPECT_TRUE(blank.id.isNull());
    EXPECT_EQ(blank.dist, 0.0);
    SptIdEpt piece(P(0, 0), Line(P(0, 0), P(10, 0)), P(10, 0));
    piece.dist = 12.5;
    SptIdEpt copy = piece;
    EXPECT_EQ(copy.spt, piece.spt);
    EXPECT_EQ(copy.id, piece.id);
    EXPECT_EQ(copy.ept, piece.ept);
    EXPECT_EQ(copy.dist, 12.5);
}

TEST_F(SptIdEptTest, GetPtReadsTheEntityEndsAndKeepsThemWhenItCannot) {
    SptIdEpt piece(P(5, 5), Line(P(0, 0), P(10, 0)), P(6, 6));
    ASSERT_TRUE(piece.GetPt());
    EXPECT_TRUE(piece.spt.isEqualTo(P(0, 0)));
    EXPECT_TRUE(piece.ept.isEqualTo(P(10, 0)));

    SptIdEpt none(P(5, 5), AcDbObjectId(), P(6, 6));
    EXPECT_FALSE(none.GetPt());
    EXPECT_EQ(none.spt, P(5, 5));
    EXPECT_EQ(none.ept, P(6, 6));
}

TEST_F(SptIdEptTest, OrderPtTellsWhetherThePieceRunsTheEntitysWay) {
    const AcDbObjectId id = Line(P(0, 0), P(10, 0));
    SptIdEpt piece(P(0, 0.0005), id, P(10, 0));
    EXPECT_TRUE(piece.Order_Pt()) << "within 0.001 of the start";
    piece.ReversePt();
    EXPECT_FALSE(piece.Order_Pt());
    EXPECT_FALSE(SptIdEpt(P(0, 0), AcDbObjectId(), P(1, 0)).Order_Pt());
}

TEST_F(SptIdEptTest, SortPtContinuesThePreviousPiece) {
    const SptIdEpt previous(P(0, 0), AcDbObjectId(), P(10, 0));
    SptIdEpt along(P(10, 0.005), AcDbObjectId(), P(20, 0));
    EXPECT_TRUE(along.SortPt(previous));
    EXPECT_EQ(along.ept, P(20, 0));
    SptIdEpt against(P(20, 0), AcDbObjectId(), P(10, 0));
    EXPECT_TRUE(against.SortPt(previous));
    EXPECT_EQ(against.spt, P(10, 0));
    EXPECT_EQ(against.ept, P(20, 0));
    SptIdEpt apart(P(10, 0.02), AcDbObjectId(), P(20, 0));
    EXPECT_FALSE(apart.SortPt(previous)) << "0.02 is beyond the chain tolerance";
    EXPECT_EQ(apart.spt, P(10, 0.02));
}

TEST_F(SptIdEptTest, StaticSortPtOrientsTheFirstTwoPieces) {
    // a: (0,0)-(10,0) or reversed; b: (10,0)-(20,0) or reversed; every case
    // ends with a from (0,0) to (10,0) and b from (10,0) to (20,0).
    const struct {
        AcGePoint3d as, ae, bs, be;
    } rows[] = {
        {P(10, 0), P(0, 0), P(10, 0), P(20, 0)}, // start on start
        {P(10, 0), P(0, 0), P(20, 0), P(10, 0)}, // start on end
        {P(0, 0), P(10, 0), P(10, 0), P(20, 0)}, // end on start
        {P(0, 0), P(10, 0), P(20, 0), P(10, 0)}, // end on end
    };
    for (const auto& row : rows) {
        SptIdEpt a(row.as, AcDbObjectId(), row.ae), b(row.bs, AcDbObjectId(), row.be);
        ASSERT_TRUE(SptIdEpt::SortPt(a, b));
        EXPECT_EQ(a.spt, P(0, 0));
        EXPECT_EQ(a.ept, P(10, 0));
        EXPECT_EQ(b.spt, P(10, 0));
        EXPECT_EQ(b.ept, P(20, 0));
    }
    SptIdEpt a(P(0, 0), AcDbObjectId(), P(10, 0)), b(P(11, 0), AcDbObjectId(), P(20, 0));
    EXPECT_FALSE(SptIdEpt::SortPt(a, b));
    EXPECT_EQ(a.spt, P(0, 0));
    EXPECT_EQ(b.spt, P(11, 0));
}

TEST_F(SptIdEptTest, SortOrdersByDist) {
    CArray<SptIdEpt, SptIdEpt&> pieces;
    for (double d : {30.0, 10.0, 20.0}) {
        SptIdEpt piece(P(d, 0), AcDbObjectId(), P(d + 10, 0));
        piece.dist = d;
        pieces.Add(piece);
    }
    SptIdEpt::Sort__(pieces);
    EXPECT_EQ(pieces[0].dist, 10.0);
    EXPECT_EQ(pieces[1].dist, 20.0);
    EXPECT_EQ(pieces[2].dist, 30.0);
    EXPECT_EQ(pieces[0].spt, P(10, 0));
}

} // namespace
