// The centre line's pieces: polylines exploded unless they approximate a
// transition curve, duplicated curves dropped, a staked piece broken at a
// stake with its range split.
#include "plantest.h"

#include "planworks/plandraw/centreline.h"

#include "roadcore/model/roadstake.h"

#include "testkit/entities.h"

#include "db/dbents.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using plantest::P;

class CentreLineTest : public plantest::PlanTest {
protected:
    // A lightweight polyline of `count` vertices whose heading turns by the
    // same step while the segments grow: the radii rise along it, as along
    // a transition curve leaving a circle.
    AcDbObjectId Spiral(int count) {
        auto* polyline = new AcDbPolyline();
        AcGePoint3d at = P(0, 0);
        for (int i = 0; i < count; ++i) {
            polyline->addVertexAt(i, AcGePoint2d(at.x, at.y));
            // The radius is roughly the segment length divided by the heading step: about 1.05 /
            // 0.02 = 52 at the start, and larger with each longer segment. That satisfies both the
            // one-sided turn and the steadily rising radius.
            const double heading = 0.02 * i;
            const double length = 1.0 + 0.1 * i;
            at += AcGeVector3d(std::cos(heading), std::sin(heading), 0) * length;
        }
        polyline->setLayer(L"Axis");
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(polyline, true, id), Acad::eOk);
        return id;
    }
};

TEST_F(CentreLineTest, APolylineIsExplodedUnlessItApproximatesATransitionCurve) {
    AcDbObjectIdArray entities;
    // 30 and 29 vertices lie on either side of the smallest count IsSpiralPolyline accepts; the
    // curves are otherwise built alike, so only the count can make the difference.
    const AcDbObjectId kept = Spiral(30);
    const AcDbObjectId exploded = Spiral(29);
    const AcDbObjectId line = Line(P(0, 50), P(100, 50), L"Axis");
    EXPECT_TRUE(IsSpiralPolyline(kept));
    EXPECT_FALSE(IsSpiralPolyline(exploded)) << "fewer than 30 vertices";
    EXPECT_FALSE(IsSpiralPolyline(line));
    entities.append(kept);
    entities.append(exploded);
    entities.append(line);
    ASSERT_TRUE(ExplodeCenterPolylines(entities));
    // The transition curve and the line stay, and the exploded polyline's own entry gives way to
    // its parts.
    EXPECT_EQ(entities.length(), 2 + 28) << "the 29 vertices give 28 lines";
    EXPECT_TRUE(entities.contains(kept));
    EXPECT_FALSE(entities.contains(exploded));
    // Counted in the drawing as well, to show that the parts were really posted: the line drawn
    // above plus the 28 new ones.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db()).size(), 1u + 28u);

    // A straight run is no transition curve.
    auto* straight = new AcDbPolyline();
    // Enough vertices to pass the count, so the rejection must come from the first three points
    // lying on one line, where the cross product is zero.
    for (int i = 0; i < 30; ++i)
        straight->addVertexAt(i, AcGePoint2d(P(i, 100).x, P(i, 100).y));
    AcDbObjectId straightId;
    ASSERT_EQ(DL::postToDatabase(straight, true, straightId), Acad::eOk);
    EXPECT_FALSE(IsSpiralPolyline(straightId));
}

TEST_F(CentreLineTest, ACurveOnAnotherIsDroppedButAChordBesideItsArcStays) {
    // Each row gives the lines to draw, whether a half circle of radius 50 joins them, and how
    // many curves must be left. The chord shares both ends with that arc, but its middle (0, 0) is
    // 50 away from it, so both stay. Lines that only touch share one point, and the far end of
    // each is 100 from the other.
    const struct {
        const char* what;
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
        bool arc;
        size_t left;
    } rows[] = {
        {"two identical lines", {{P(0, 0), P(100, 0)}, {P(0, 0), P(100, 0)}}, false, 1},
        {"a short line on a longer one", {{P(10, 0), P(20, 0)}, {P(0, 0), P(100, 0)}}, false, 1},
        {"a chord and the arc over its ends", {{P(-50, 0), P(50, 0)}}, true, 2},
        {"two lines that only touch", {{P(0, 0), P(100, 0)}, {P(100, 0), P(200, 0)}}, false, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        AcDbObjectIdArray entities;
        for (const auto& [a, b] : row.lines)
            entities.append(Line(a, b, L"Axis"));
        if (row.arc) {
            auto* arc = new AcDbArc(P(0, 0), 50, 0, std::numbers::pi);
            AcDbObjectId id;
            ASSERT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
            entities.append(id);
        }
        ASSERT_TRUE(RemoveDuplicateCurves(entities));
        EXPECT_EQ(static_cast<size_t>(entities.length()), row.left);
        // The count alone would also hold if the wrong line had gone. The short line stands first
        // in the list, so the survivor's end at x = 100 shows that it was the one dropped.
        if (row.what == std::string("a short line on a longer one")) {
            AcDbLine* kept = nullptr;
            ASSERT_EQ(acdbOpenObject(kept, entities[0], AcDb::kForRead), Acad::eOk);
            EXPECT_TRUE(kept->endPoint().isEqualTo(P(100, 0))) << "the longer one stays";
            kept->close();
        }
    }
}

TEST_F(CentreLineTest, BreakingAPieceSplitsItsStakeRangeAtTheStake) {
    const AcDbObjectId piece = StakedAxis(P(0, 0), P(200, 0), 0, 200);
    SptIdEptArray pieces;
    SptIdEpt chained(P(0, 0), piece, P(200, 0));
    pieces.Add(chained);
    AcDbObjectIdArray entities;
    entities.append(piece);
    const double range[2] = {0, 200};
    // With `atEnd` false the cut is at 120, the overlap's start; 150 plays no part in this call.
    ASSERT_TRUE(BreakPieceAtStake(piece, 120, 150, range, 0, false, pieces, entities));
    ASSERT_EQ(entities.length(), 2);
    double start = 0, end = 0;
    // The piece handed in keeps the first place and the range up to the cut; the part appended
    // after it carries the rest.
    ASSERT_TRUE(CRoadStake::GetEntZh(entities[0], start, end, false));
    EXPECT_NEAR(start, 0, road::kSameStake);
    EXPECT_NEAR(end, 120, road::kSameStake);
    ASSERT_TRUE(CRoadStake::GetEntZh(entities[1], start, end, false));
    EXPECT_NEAR(start, 120, road::kSameStake);
    EXPECT_NEAR(end, 200, road::kSameStake);
    // The list holds one piece, so index 3 is turned down before anything in the drawing is
    // touched.
    EXPECT_FALSE(BreakPieceAtStake(piece, 120, 150, range, 3, false, pieces, entities)) << "no such piece";
}

TEST_F(CentreLineTest, APickedStakedPieceBringsEveryPieceOfItsRoad) {
    const AcDbObjectId first = StakedAxis(P(0, 0), P(100, 0), 0, 100);
    // The piece is sqrt(100² + 50²) = 111.803 long, so its stakes run from 100 to 211.803 and
    // continue those of `first`.
    const AcDbObjectId second = StakedAxis(P(100, 0), P(200, 50), 100, 211.803);
    StakedAxis(P(0, 300), P(100, 300), 0, 100, L"K2"); // another road
    // Neither the other road nor this unstaked line may turn up in the result; together they check
    // both the stake code and the application data in the filter.
    Line(P(0, 100), P(100, 100), L"Axis");
    // The typed point falls on the middle of `first`. No second selection is scripted, since a
    // staked pick finds the rest of its road by itself.
    Script(L"500050,3000000\n");
    AcDbObjectIdArray entities;
    bool staked = false;
    EXPECT_EQ(SelectCenterLineEntities(entities, staked), 0);
    EXPECT_TRUE(staked);
    ASSERT_EQ(entities.length(), 2);
    EXPECT_TRUE(entities.contains(first));
    EXPECT_TRUE(entities.contains(second));
}

TEST_F(CentreLineTest, UnstakedPiecesComeFromTheSelectionWithoutDuplicates) {
    Line(P(0, 100), P(100, 100), L"Axis");
    Line(P(0, 100), P(100, 100), L"Axis");
    const AcDbObjectId picked = Line(P(0, 200), P(100, 200), L"Axis");
    auto* text = new AcDbText(P(0, 0), L"not a centre line");
    AcDbObjectId textId;
    ASSERT_EQ(DL::postToDatabase(text, true, textId), Acad::eOk);
    // The first line picks the line at height 200; "all" and the empty line make up the second
    // selection. That selection holds the picked line again, which must still be listed once.
    Script(L"500050,3000200\nall\n\n");
    AcDbObjectIdArray entities;
    // Starts as true, so the check below shows that the call itself sets it to false.
    bool staked = true;
    EXPECT_EQ(SelectCenterLineEntities(entities, staked), 0);
    EXPECT_FALSE(staked);
    EXPECT_EQ(entities.length(), 2) << "one of the two identical lines, and the line picked";
    EXPECT_TRUE(entities.contains(picked));
    EXPECT_FALSE(entities.contains(textId)) << "only lines, arcs and polylines";

    // Escape at the first prompt must give 2, and a bare Enter 1, so that a caller can tell a
    // cancel from an empty pick.
    Script(L"<esc>\n");
    EXPECT_EQ(SelectCenterLineEntities(entities, staked), 2);
    Script(L"\n");
    EXPECT_EQ(SelectCenterLineEntities(entities, staked), 1) << "nothing picked";
}

} // namespace
