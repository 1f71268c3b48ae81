// Chains of connected curves, one step along them and corner filleting, on
// small drawings at survey coordinates.
#include "curvefixture.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/sptidept.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "mfc/collections.h"

#include <cmath>
#include <memory>

namespace {

using framecurves::P;
using ge::kPi;
// Much tighter than the 0.01 within which SptIdEpt joins ends, so the exactly drawn joints here
// must come back without drift.
const AcGeTol kTol(1e-6, 1e-6);

using Chain = CArray<SptIdEpt, SptIdEpt&>;

// Fixture for the chain and fillet tests; the drawing and the helpers that add curves come from
// its base.
class CurveChainTest : public framecurves::CurveDrawingTest {
protected:
    // Every piece starts where the one before ends.
    static void ExpectJoined(const Chain& chain) {
        // Starts at 1 because each piece is compared with its predecessor; an empty or one-piece
        // chain passes without a check, so the tests assert the size first.
        for (INT_PTR i = 1; i < chain.GetSize(); ++i)
            EXPECT_TRUE(chain[i - 1].ept.isEqualTo(chain[i].spt, kTol)) << "piece " << i;
    }
};

TEST_F(CurveChainTest, SingleLineIsAChainOfOnePiece) {
    const AcDbObjectId id = Line(P(0, 0), P(10, 0));
    Chain chain;
    ASSERT_TRUE(CurvePub::CurveSearch(id, chain, false, L""));
    ASSERT_EQ(chain.GetSize(), 1);
    EXPECT_EQ(chain[0].id, id);
    EXPECT_EQ(chain[0].spt, P(0, 0));
    EXPECT_EQ(chain[0].ept, P(10, 0));
}

// The search begins at b, so it has to grow both ways and still report the pieces in running
// order, with a and d turned round.
TEST_F(CurveChainTest, StartedInTheMiddleTheChainRunsFromOneEndToTheOther) {
    // A drawn backwards, B forwards, an arc C, and D beyond it backwards;
    // E on another layer meets D's end and is not taken.
    AddLayer(L"Other");
    const AcDbObjectId a = Line(P(10, 0), P(0, 0));
    const AcDbObjectId b = Line(P(10, 0), P(20, 0));
    // The centre (20, 10) and radius 10 put the arc's start at 270° on (20, 0), where b ends, and
    // its end at 0° on (30, 10), where d was drawn to.
    const AcDbObjectId c = Arc(P(20, 10), 10, 270, 0);
    const AcDbObjectId d = Line(P(30, 20), P(30, 10));
    Line(P(30, 20), P(40, 20), L"Other");
    Chain chain;
    SptIdEpt stale;
    // A leftover entry shows that the search replaces the array's content and does not append to
    // it.
    chain.Add(stale);
    ASSERT_TRUE(CurvePub::CurveSearch(b, chain, false, L""));
    ASSERT_EQ(chain.GetSize(), 4) << "the old content replaced";
    const AcDbObjectId order[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chain[i].id, order[i]) << i;
    // Since a was drawn from (10, 0) to (0, 0), a start at (0, 0) proves its points were swapped.
    EXPECT_TRUE(chain[0].spt.isEqualTo(P(0, 0), kTol));
    EXPECT_TRUE(chain[3].ept.isEqualTo(P(30, 20), kTol));
    ExpectJoined(chain);
}

// Both later lines start at (10, 0); the chain takes the one drawn first and does not branch.
TEST_F(CurveChainTest, WhereTwoCurvesMeetTheEndTheFirstDrawnIsFollowed) {
    const AcDbObjectId a = Line(P(0, 0), P(10, 0));
    const AcDbObjectId first = Line(P(10, 0), P(10, 10));
    Line(P(10, 0), P(20, 0));
    Chain chain;
    ASSERT_TRUE(CurvePub::CurveSearch(a, chain, false, L""));
    ASSERT_EQ(chain.GetSize(), 2);
    EXPECT_EQ(chain[1].id, first);
}

// A ring has no free end to stop at, so the search must end by noticing pieces it already holds.
// The second line is drawn against the others.
TEST_F(CurveChainTest, RingIsWalkedOnce) {
    const AcDbObjectId ids[] = {Line(P(0, 0), P(10, 0)), Line(P(10, 10), P(10, 0)), Line(P(10, 10), P(0, 10)),
                                Line(P(0, 10), P(0, 0))};
    Chain chain;
    ASSERT_TRUE(CurvePub::CurveSearch(ids[2], chain, false, L""));
    ASSERT_EQ(chain.GetSize(), 4);
    for (const AcDbObjectId& id : ids) {
        int seen = 0;
        // Counts how often this id occurs; one for each of four ids in a chain of four rules out
        // repeats and gaps.
        for (INT_PTR i = 0; i < chain.GetSize(); ++i)
            seen += chain[i].id == id;
        EXPECT_EQ(seen, 1);
    }
    ExpectJoined(chain);
    // The last end meets the first start, which ExpectJoined does not compare.
    EXPECT_TRUE(chain[3].ept.isEqualTo(chain[0].spt, kTol));
}

TEST_F(CurveChainTest, CentreLineModeTakesOnlyTheAxisLayer) {
    AddLayer(L"AXIS");
    AddLayer(L"Other");
    const AcDbObjectId off = Line(P(0, 0), P(10, 0), L"Other");
    const AcDbObjectId on = Line(P(0, 5), P(10, 5), L"AXIS");
    // The layer name differs in case from the table's record and must still match.
    const AcDbObjectId next = Line(P(10, 5), P(20, 5), L"axis");
    Line(P(20, 5), P(30, 5), L"Other");
    Chain chain;
    SptIdEpt stale;
    chain.Add(stale);
    // A start curve off the layer is no failure: the call returns true and the old entry is
    // cleared.
    ASSERT_TRUE(CurvePub::CurveSearch(off, chain, true, L""));
    EXPECT_EQ(chain.GetSize(), 0) << "the start is off the filter";
    ASSERT_TRUE(CurvePub::CurveSearch(on, chain, true, L""));
    ASSERT_EQ(chain.GetSize(), 2);
    EXPECT_EQ(chain[1].id, next);

    Chain kept;
    kept.Add(stale);
    // A null id does fail, and then the caller's array stays as it was.
    EXPECT_FALSE(CurvePub::CurveSearch(AcDbObjectId(), kept, true, L""));
    EXPECT_EQ(kept.GetSize(), 1);
}

TEST_F(CurveChainTest, CentreLineModeFollowsTheRoadsApplication) {
    AddLayer(L"AXIS");
    // Draws a line on the axis layer and, when an application name is given, attaches extended
    // data under it; nullptr leaves the line untagged.
    const auto tagged = [this](const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* app) {
        const AcDbObjectId id = Line(a, b, L"AXIS");
        if (app != nullptr) {
            acdbRegApp(app, Db());
            AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForWrite);
            // Group 1001 names the application and must come before its data, here a 1000 string;
            // the final 0 ends the argument list.
            resbuf* data = acutBuildList(1001, app, 1000, L"0+000", 0);
            EXPECT_EQ(e->setXData(data), Acad::eOk);
            // The list is still the caller's after setXData and has to be released here.
            acutRelRb(data);
        }
        return id;
    };
    const AcDbObjectId k1 = tagged(P(0, 0), P(10, 0), L"DOZI_K1");
    tagged(P(10, 0), P(10, 10), L"DOZI_K2"); // another road meets its end first
    const AcDbObjectId next = tagged(P(10, 0), P(20, 0), L"DOZI_K1");
    const AcDbObjectId plain = tagged(P(20, 0), P(30, 0), nullptr);
    Chain chain;
    // The name is given in lower case while the data carries capitals, so the match ignores case.
    ASSERT_TRUE(CurvePub::CurveSearch(k1, chain, true, L"dozi_k1"));
    ASSERT_EQ(chain.GetSize(), 2);
    EXPECT_EQ(chain[1].id, next);
    // The line before plain also touches it but carries DOZI_K1, so an empty name must leave it
    // out.
    ASSERT_TRUE(CurvePub::CurveSearch(plain, chain, true, L""));
    ASSERT_EQ(chain.GetSize(), 1) << "without an application only untagged pieces";
}

TEST_F(CurveChainTest, PointStepMovesToTheNextCurve) {
    AddLayer(L"Axis");
    const AcDbObjectId a = Line(P(0, 0), P(10, 0), L"Axis");
    const AcDbObjectId b = Line(P(20, 0), P(10, 0), L"Axis");
    AcDbObjectId id = a;
    AcGePoint3d point = P(10, 0);
    // The line b was drawn towards (10, 0), so the step enters at its end and moves the point to
    // its other end, (20, 0).
    ASSERT_TRUE(CurvePub::ptSearch(id, point));
    EXPECT_EQ(id, b);
    EXPECT_EQ(point, P(20, 0));
    // On failure neither the id nor the point may change, so a caller can loop until false.
    EXPECT_FALSE(CurvePub::ptSearch(id, point)) << "nothing beyond b";
    EXPECT_EQ(id, b);
    EXPECT_EQ(point, P(20, 0));

    const AcDbObjectId arc = Arc(P(20, 10), 10, 270, 0, L"Axis");
    AcDbObjectId stepped = b;
    AcGePoint3d from = P(20, 0);
    // The arc does touch (20, 0), yet this form passes over it.
    EXPECT_FALSE(CurvePub::ptSearch(stepped, from)) << "lines only";
    AcDbObjectId found;
    AcGePoint3d next;
    ASSERT_TRUE(CurvePub::ptSearch(b, P(20, 0), found, next)) << "every kind on b's layer";
    EXPECT_EQ(found, arc);
    EXPECT_TRUE(next.isEqualTo(P(30, 10), kTol));
    stepped = b;
    EXPECT_FALSE(CurvePub::ptSearch(stepped, from, L"Axis", L"DOZI_K1", false))
        << "none carries the application";
    EXPECT_EQ(stepped, b);
}

struct FilletRow {
    const char* name;
    double endX, endY; // the third vertex after (0,0), (10,0)
    double bulge;
};

TEST_F(CurveChainTest, RightAngleCornerBecomesATangentArc) {
    // A bulge is the tangent of a quarter of the turn, so 90° gives tan(22.5°), about 0.414,
    // positive to the left and negative to the right.
    const FilletRow rows[] = {{"left turn", 10, 4, std::tan(kPi / 8)},
                              {"right turn", 10, -4, -std::tan(kPi / 8)}};
    for (const FilletRow& row : rows) {
        AcDbPolyline source;
        source.addVertexAt(0, AcGePoint2d(P(0, 0).x, P(0, 0).y));
        source.addVertexAt(1, AcGePoint2d(P(10, 0).x, P(10, 0).y));
        source.addVertexAt(2, AcGePoint2d(P(10, 0).x, P(10, 0).y)); // repeated: removed
        source.addVertexAt(3, AcGePoint2d(P(row.endX, row.endY).x, P(row.endX, row.endY).y));
        std::unique_ptr<AcDbPolyline> r(CurvePub::ArcAcDbPolyline(&source));
        ASSERT_TRUE(r) << row.name;
        // The call edits its argument: the repeated vertex is gone from the source, leaving three
        // of four.
        EXPECT_EQ(source.numVerts(), 3u);
        ASSERT_EQ(r->numVerts(), 4u) << row.name;
        // The arc touches both legs 2 away from the corner, half the short leg of 4: at (8, 0)
        // and, for the left turn, at (10, 2).
        const AcGePoint3d expected[] = {P(0, 0), P(8, 0), P(10, row.endY / 2), P(row.endX, row.endY)};
        for (unsigned i = 0; i < 4; ++i) {
            AcGePoint3d p;
            r->getPointAt(i, p);
            EXPECT_TRUE(p.isEqualTo(expected[i], kTol)) << row.name << " vertex " << i;
        }
        double bulge = 0;
        r->getBulgeAt(1, bulge);
        EXPECT_NEAR(bulge, row.bulge, 1e-12) << row.name;
        EXPECT_FALSE(r->isClosed());
    }
}

TEST_F(CurveChainTest, ClosedSquareGetsFourRoundedCornersAndItsSourceIsOpened) {
    AcDbPolyline source;
    unsigned i = 0;
    // The corners run counter-clockwise, so all four turns are to the left and the bulges are
    // positive.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
        source.addVertexAt(i++, AcGePoint2d(P(x, y).x, P(x, y).y));
    source.setClosed(true);
    std::unique_ptr<AcDbPolyline> r(CurvePub::ArcAcDbPolyline(&source));
    ASSERT_TRUE(r);
    EXPECT_FALSE(source.isClosed());
    EXPECT_EQ(source.numVerts(), 5u) << "its start appended";
    EXPECT_TRUE(r->isClosed());
    // Each of the four corners is replaced by the two ends of its arc.
    ASSERT_EQ(r->numVerts(), 8u);
    // Arcs start at the even vertices; the odd ones begin the straight parts between them.
    for (unsigned k = 0; k < 8; k += 2) {
        double bulge = 0;
        r->getBulgeAt(k, bulge);
        EXPECT_NEAR(bulge, std::tan(kPi / 8), 1e-12) << k;
    }
}

// Going 10 out and 5 back turns by 180°, where the two legs lie on one line and no arc can touch
// both.
TEST_F(CurveChainTest, FoldBackOrNoPolylineGivesNull) {
    AcDbPolyline back;
    back.addVertexAt(0, AcGePoint2d(P(0, 0).x, P(0, 0).y));
    back.addVertexAt(1, AcGePoint2d(P(10, 0).x, P(10, 0).y));
    back.addVertexAt(2, AcGePoint2d(P(5, 0).x, P(5, 0).y));
    EXPECT_EQ(CurvePub::ArcAcDbPolyline(&back), nullptr);
    EXPECT_EQ(CurvePub::ArcAcDbPolyline(nullptr), nullptr);
}

} // namespace
