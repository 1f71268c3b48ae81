// Widening edges: the offset law, the transition between two edge lines and
// the choice of a curve's end.
#include "modeltest.h"

#include "roadcore/model/widening.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/getol.h"

#include <vector>

namespace {

using framecurves::kE;
using framecurves::kN;
using framecurves::P;

// The first test checks the offset law as plain numbers, with no drawing. The others draw edge
// lines and call the static functions of CLFBKData on them. DrawGDCurveNoZH returns nothing, so
// its outcome is read from the drawing: the last entity is either a new polyline, whose vertices
// are compared, or still the one from before. The choice of a curve's end is checked in pairs, as
// GetFilltePt and GetBreakPt must give opposite ends for the same input.
TEST(WideningLaw, OffsetsAlongTheStakes) {
    struct Row {
        double zh1, zh2, zh, w1, w2;
        int type;
        double expected;
    } rows[] = {
        {0, 10, 5, 2, 4, 0, 3.0},
        {0, 10, 5, 2, 4, 1, 2.625},
        {0, 10, 2.5, 2, 4, 1, 2.1015625},
        {0, 10, 7.5, 4, 2, 1, 2.1015625},
        {0, 10, 0, 2, 4, 1, 2},
        {0, 10, 10, 2, 4, 1, 4},
        {0, 10, 0, 4, 2, 7, 4},
        {0, 10, 10, 4, 2, 0, 2},
        {0, 10, 3, 2.5, 2.5, 1, 2.5},
        {0, 10, 3, 2.5, 2.5, 0, 2.5},
        {1200, 1260, 1230, 3.5, 5.0, 0, 4.25},
    };
    // At half way the parabola gives 4/8 - 3/16 = 0.3125, so 2 to 4 is 2 + 2 * 0.3125 = 2.625. At
    // a quarter it gives 0.05078125, hence 2.1015625; going from 4 to 2 at stake 7.5 gives the
    // same, since v is measured back from the narrow end at 10. Kind 7 stands for any kind other
    // than 0.
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(CLFBKData::GetEx(r.zh1, r.zh2, r.zh, r.w1, r.w2, r.type), r.expected)
            << r.zh << " between " << r.w1 << " and " << r.w2 << ", kind " << r.type;
}

class WideningDrawingTest : public framecurves::CurveDrawingTest {
protected:
    // A null id when the drawing has no entity, so two calls can be compared even then.
    static AcDbObjectId LastEntity() {
        ads_name last;
        AcDbObjectId id;
        if (acdbEntLast(last) == RTNORM) acdbGetObjectId(id, last);
        return id;
    }
    // The vertices of the last polyline drawn, or none.
    std::vector<AcGePoint3d> LastPolyline() {
        // Each failure, including a last entity that is not a polyline, returns an empty list, so
        // the caller's size check fails before a vertex is indexed.
        ads_name last;
        AcDbObjectId id;
        std::vector<AcGePoint3d> points;
        if (acdbEntLast(last) != RTNORM || acdbGetObjectId(id, last) != Acad::eOk) return points;
        AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
        if (pl.openStatus() != Acad::eOk) return points;
        for (unsigned i = 0; i < pl->numVerts(); ++i) {
            AcGePoint3d p;
            pl->getPointAt(i, p);
            points.push_back(p);
        }
        return points;
    }
};

TEST_F(WideningDrawingTest, ATransitionBetweenTwoEdgeLines) {
    // The foot of (0, 0) on the second line is (0, 10), so an offset of 10 is made up over the 50
    // from there to (50, 10).
    const AcDbObjectId first = Line(P(-50, 0), P(0, 0));
    const AcDbObjectId second = Line(P(0, 10), P(100, 10));
    const AcGeTol tol(ge::kOnCurveTol, ge::kOnCurveTol);
    struct Row {
        int type;
        double middleOffset; // at half the length: half the width, or the parabola's 0.3125
    } rows[] = {{0, 5}, {1, 3.125}};
    for (const Row& row : rows) {
        CLFBKData::DrawGDCurveNoZH(first, P(0, 0), second, P(50, 10), 0, row.type);
        // Read straight after the drawing call, as the next row adds another polyline that becomes
        // the last entity.
        const std::vector<AcGePoint3d> points = LastPolyline();
        // 100 steps of 0.5 give 101 vertices, so index 50 is the middle, at x = 25.
        ASSERT_EQ(points.size(), 101u) << "a divide of 0 counts as 100";
        EXPECT_TRUE(points.front().isEqualTo(P(0, 0), tol));
        EXPECT_TRUE(points.back().isEqualTo(P(50, 10), tol));
        EXPECT_TRUE(points[50].isEqualTo(P(25, row.middleOffset), tol))
            << row.type << ": " << points[50].x - kE << ", " << points[50].y - kN;
    }
}

TEST_F(WideningDrawingTest, AStepBelowAThousandthDrawsNothing) {
    const AcDbObjectId first = Line(P(-50, 0), P(0, 0));
    const AcDbObjectId second = Line(P(0, 10), P(100, 10));
    const AcDbObjectId before = LastEntity();
    // 50 / 200000 is 0.00025, which becomes 0 when kept to three decimals.
    CLFBKData::DrawGDCurveNoZH(first, P(0, 0), second, P(50, 10), 200000, 0);
    EXPECT_EQ(LastEntity(), before);
}

TEST_F(WideningDrawingTest, TheEndToFilletOrToCut) {
    const AcDbObjectId edge = Line(P(0, 0), P(100, 0));
    const AcGePoint3d start = P(0, 0), end = P(100, 0);
    // On this edge the distance along the curve equals x, so 80 against 20 means that p1 lies
    // farther from the start and flag true gives the end point. Equal points count as p1 not
    // nearer, as in the first row. The points 3 off the line project to 80 and 20 and choose the
    // same ends.
    struct Row {
        AcGePoint3d p1, p2;
        bool flag;
        AcGePoint3d fillet, cut;
    } rows[] = {
        {P(80, 0), P(20, 0), true, end, start}, {P(80, 0), P(20, 0), false, start, end},
        {P(20, 0), P(80, 0), true, start, end}, {P(20, 0), P(80, 0), false, end, start},
        {P(50, 0), P(50, 0), true, end, start}, {P(80, 3), P(20, -3), true, end, start},
    };
    const AcGeTol tol(ge::kOnCurveTol, ge::kOnCurveTol);
    for (const Row& row : rows) {
        AcGePoint3d fillet, cut;
        ASSERT_TRUE(CLFBKData::GetFilltePt(edge, row.p1, row.p2, fillet, row.flag));
        ASSERT_TRUE(CLFBKData::GetBreakPt(edge, row.p1, row.p2, cut, row.flag));
        EXPECT_TRUE(fillet.isEqualTo(row.fillet, tol)) << row.p1.x - kE << " " << row.flag;
        EXPECT_TRUE(cut.isEqualTo(row.cut, tol)) << row.p1.x - kE << " " << row.flag;
    }
    // A point that is neither end of the edge, so a write to it on failure would show.
    AcGePoint3d kept = P(1, 2);
    EXPECT_FALSE(CLFBKData::GetFilltePt(AcDbObjectId::kNull, start, end, kept, true));
    EXPECT_FALSE(CLFBKData::GetBreakPt(AcDbObjectId::kNull, start, end, kept, true));
    EXPECT_TRUE(kept.isEqualTo(P(1, 2), tol));
}

} // namespace
