// Chain pieces: reading their ends, their direction against the entity's
// and orienting neighbours so that they meet.
#include "frame_test.h"

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/dbbasics.h"

#include "db/dbents.h"
#include "mfc/collections.h"

namespace {

// Offsets of survey size, so the tolerances are tried at the magnitudes of real coordinates. Near
// 3000000 neighbouring doubles lie about 5e-10 apart, far below the 0.0005 to 0.02 gaps used here.
constexpr double kSptIdePtE = 500000.0, kSptIdePtN = 3000000.0;

AcGePoint3d SptIdePtP(double x, double y) {
    return AcGePoint3d(kSptIdePtE + x, kSptIdePtN + y, 0);
}

class SptIdEptTest : public frametest::BlankDrawingTest {
protected:
    // A failed post is recorded but does not stop the test, since ASSERT_EQ cannot be used in a
    // function that returns a value.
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
    // Every field differs from its blank default, so a copy that dropped one would show.
    SptIdEpt piece(SptIdePtP(0, 0), Line(SptIdePtP(0, 0), SptIdePtP(10, 0)), SptIdePtP(10, 0));
    piece.dist = 12.5;
    SptIdEpt copy = piece;
    EXPECT_EQ(copy.spt, piece.spt);
    EXPECT_EQ(copy.id, piece.id);
    EXPECT_EQ(copy.ept, piece.ept);
    EXPECT_EQ(copy.dist, 12.5);
}

TEST_F(SptIdEptTest, GetPtReadsTheEntityEndsAndKeepsThemWhenItCannot) {
    // The stored ends start off the line, so the checks pass only if GetPt overwrites both from
    // the entity.
    SptIdEpt piece(SptIdePtP(5, 5), Line(SptIdePtP(0, 0), SptIdePtP(10, 0)), SptIdePtP(6, 6));
    ASSERT_TRUE(piece.GetPt());
    EXPECT_TRUE(piece.spt.isEqualTo(SptIdePtP(0, 0)));
    EXPECT_TRUE(piece.ept.isEqualTo(SptIdePtP(10, 0)));

    SptIdEpt none(SptIdePtP(5, 5), AcDbObjectId(), SptIdePtP(6, 6));
    EXPECT_FALSE(none.GetPt());
    EXPECT_EQ(none.spt, SptIdePtP(5, 5));
    EXPECT_EQ(none.ept, SptIdePtP(6, 6));
}

TEST_F(SptIdEptTest, OrderPtTellsWhetherThePieceRunsTheEntitysWay) {
    const AcDbObjectId id = Line(SptIdePtP(0, 0), SptIdePtP(10, 0));
    SptIdEpt piece(SptIdePtP(0, 0.0005), id, SptIdePtP(10, 0));
    EXPECT_TRUE(piece.Order_Pt()) << "within 0.001 of the start";
    // Reversed, the piece starts at (10, 0), 10 away from the line's start.
    piece.ReversePt();
    EXPECT_FALSE(piece.Order_Pt());
    // False also stands for a piece without an entity, so false alone does not prove opposite
    // travel.
    EXPECT_FALSE(SptIdEpt(SptIdePtP(0, 0), AcDbObjectId(), SptIdePtP(1, 0)).Order_Pt());
}

TEST_F(SptIdEptTest, SortPtContinuesThePreviousPiece) {
    const SptIdEpt previous(SptIdePtP(0, 0), AcDbObjectId(), SptIdePtP(10, 0));
    SptIdEpt along(SptIdePtP(10, 0.005), AcDbObjectId(), SptIdePtP(20, 0));
    EXPECT_TRUE(along.SortPt(previous));
    EXPECT_EQ(along.ept, SptIdePtP(20, 0));
    // Here the end, not the start, touches the previous end at (10, 0), so the ends are swapped.
    // True means the pieces join, whether or not a swap was needed.
    SptIdEpt against(SptIdePtP(20, 0), AcDbObjectId(), SptIdePtP(10, 0));
    EXPECT_TRUE(against.SortPt(previous));
    EXPECT_EQ(against.spt, SptIdePtP(10, 0));
    EXPECT_EQ(against.ept, SptIdePtP(20, 0));
    // The start is 0.02 from the previous end and the other end about 10, so neither joins and the
    // piece must stay as it was.
    SptIdEpt apart(SptIdePtP(10, 0.02), AcDbObjectId(), SptIdePtP(20, 0));
    EXPECT_FALSE(apart.SortPt(previous)) << "0.02 is beyond the chain tolerance";
    EXPECT_EQ(apart.spt, SptIdePtP(10, 0.02));
}

TEST_F(SptIdEptTest, StaticSortPtOrientsTheFirstTwoPieces) {
    // a: (0,0)-(10,0) or reversed; b: (10,0)-(20,0) or reversed; every case
    // ends with a from (0,0) to (10,0) and b from (10,0) to (20,0).
    const struct {
        AcGePoint3d as, ae, bs, be;
    } rows[] = {
        {SptIdePtP(10, 0), SptIdePtP(0, 0), SptIdePtP(10, 0), SptIdePtP(20, 0)}, // start on start
        {SptIdePtP(10, 0), SptIdePtP(0, 0), SptIdePtP(20, 0), SptIdePtP(10, 0)}, // start on end
        {SptIdePtP(0, 0), SptIdePtP(10, 0), SptIdePtP(10, 0), SptIdePtP(20, 0)}, // end on start
        {SptIdePtP(0, 0), SptIdePtP(10, 0), SptIdePtP(20, 0), SptIdePtP(10, 0)}, // end on end
    };
    // The ids are null, so orientation must come from the stored points alone. Unlike the member
    // form, which takes the previous piece as const, this one may turn both.
    for (const auto& row : rows) {
        SptIdEpt a(row.as, AcDbObjectId(), row.ae), b(row.bs, AcDbObjectId(), row.be);
        ASSERT_TRUE(SptIdEpt::SortPt(a, b));
        EXPECT_EQ(a.spt, SptIdePtP(0, 0));
        EXPECT_EQ(a.ept, SptIdePtP(10, 0));
        EXPECT_EQ(b.spt, SptIdePtP(10, 0));
        EXPECT_EQ(b.ept, SptIdePtP(20, 0));
    }
    // The closest ends, (10, 0) and (11, 0), are 1 apart.
    SptIdEpt a(SptIdePtP(0, 0), AcDbObjectId(), SptIdePtP(10, 0)), b(SptIdePtP(11, 0), AcDbObjectId(), SptIdePtP(20, 0));
    EXPECT_FALSE(SptIdEpt::SortPt(a, b));
    EXPECT_EQ(a.spt, SptIdePtP(0, 0));
    EXPECT_EQ(b.spt, SptIdePtP(11, 0));
}

TEST_F(SptIdEptTest, SortOrdersByDist) {
    CArray<SptIdEpt, SptIdEpt&> pieces;
    // Each start's x offset equals its dist, so the last check shows that whole pieces moved, not
    // just their dist values.
    for (double d : {30.0, 10.0, 20.0}) {
        SptIdEpt piece(SptIdePtP(d, 0), AcDbObjectId(), SptIdePtP(d + 10, 0));
        piece.dist = d;
        pieces.Add(piece);
    }
    SptIdEpt::Sort__(pieces);
    EXPECT_EQ(pieces[0].dist, 10.0);
    EXPECT_EQ(pieces[1].dist, 20.0);
    EXPECT_EQ(pieces[2].dist, 30.0);
    EXPECT_EQ(pieces[0].spt, SptIdePtP(10, 0));
}

} // namespace
