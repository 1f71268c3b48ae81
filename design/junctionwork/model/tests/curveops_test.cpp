// The shared curve operations: elevations along a curve, a curve on another
// entity, thinning polyline vertices, control points at line ends and the
// elevation profile along a boundary.
#include "junctionwork/model/curveops.h"

#include "junctiontest.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using junctiontest::kX0;
using junctiontest::kY0;

// The cases on interpolation, coincidence, thinning and the boundary profile pass curves that
// never enter a drawing, so they need no fixture. Those on simplifying and control points use
// JunctionTest, because these operations find or replace objects in the drawing. Survey and Pline
// shift small plan coordinates by kX0 and kY0, which keeps expected lengths easy to work out.
// Points to be given an elevation start at z = -1.0, so a refused point shows by keeping it.
AcGePoint3d Survey(double x, double y, double z = 0) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}

using Vertices = std::vector<std::array<double, 3>>;

// A lightweight polyline through the plan points (x, y, bulge).
std::unique_ptr<AcDbPolyline> Pline(const Vertices& vertices, bool closed = false) {
    // The polyline is not appended to a database, so the unique_ptr stays its owner and frees it.
    auto pline = std::make_unique<AcDbPolyline>();
    unsigned i = 0;
    for (const auto& v : vertices)
        pline->addVertexAt(i++, AcGePoint2d(kX0 + v[0], kY0 + v[1]), v[2]);
    pline->setClosed(closed);
    return pline;
}

TEST(CurveInterpolateTest, ElevationsAlongALine) {
    const AcDbLine line(Survey(0, 0), Survey(100, 0));
    AcGePoint3dArray elevations;
    elevations.append(Survey(60, 0.05, 16.0)); // unsorted on purpose
    elevations.append(Survey(20, 0, 12.0));
    elevations.append(Survey(50, 5, 99.0)); // off the curve
    const struct {
        // The usable elevations are 12 at length 20 and 16 at length 60. At 40 this gives 12 + 4 x
        // 20 / 40 = 14; before 20 and beyond 60 the nearest end value holds, with no
        // extrapolation. An offset of 0.05 still counts as on the curve, 0.1 does not.
        const char* name;
        double x, y;
        bool found;
        double z;
    } cases[] = {
        {"between", 40, 0, true, 14.0},
        {"before the first", 5, 0, true, 12.0},
        {"beyond the last", 90, 0.05, true, 16.0},
        {"0.1 off the curve", 40, 0.1, false, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcGePoint3d point = Survey(c.x, c.y, -1.0);
        EXPECT_EQ(junctionwork::CurveInterpolate(&line, elevations, point), c.found);
        EXPECT_NEAR(point.z, c.found ? c.z : -1.0, 1e-9);
    }
    // The list form does not test the distance off the curve.
    AcGePoint3dArray points, out;
    points.append(Survey(40, 0.1, -1.0));
    points.append(Survey(30, 0, -1.0));
    junctionwork::CurveInterpolate(&line, elevations, points, out);
    ASSERT_EQ(out.length(), 2);
    // The results appear both in out and in points, so one of each is checked. The second lies at
    // length 30: 12 + 4 x 10 / 40 = 13.
    EXPECT_NEAR(out[0].z, 14.0, 1e-9);
    EXPECT_NEAR(points[1].z, 13.0, 1e-9);
    // No elevation point on the curve.
    AcGePoint3dArray none;
    none.append(Survey(50, 5, 99.0));
    AcGePoint3d point = Survey(40, 0, -1.0);
    EXPECT_FALSE(junctionwork::CurveInterpolate(&line, none, point));
    EXPECT_EQ(point.z, -1.0);
}

TEST(CurveOnEntityTest, SamplesAlongTheCurve) {
    const AcDbLine longLine(Survey(0, 0), Survey(100, 0));
    const AcDbLine piece(Survey(10, 0), Survey(30, 0));
    const AcDbLine bent(Survey(10, 0), Survey(30, 1));
    const auto hook = Pline({{10, 0, 0}, {20, 0, 0}, {20, 5, 0}});
    EXPECT_TRUE(junctionwork::IsCurveOnEntity(&piece, &longLine, 5, 0.001));
    EXPECT_FALSE(junctionwork::IsCurveOnEntity(&bent, &longLine, 5, 0.001));
    // A count of 1 samples three points: both ends and the middle. The hook
    // leaves the line only after its middle, at its end.
    EXPECT_FALSE(junctionwork::IsCurveOnEntity(hook.get(), &longLine, 1, 0.001));
    // The path is 22 long and its detour covers lengths 3 to 9. The middle sample falls at 11,
    // which is (19, 0) and back on the line, so only a higher count notices the detour. The count
    // has to suit the shortest deviation that matters.
    const auto early = Pline({{10, 0, 0}, {13, 0, 0}, {13, 1, 0}, {17, 1, 0}, {17, 0, 0}, {30, 0, 0}});
    EXPECT_TRUE(junctionwork::IsCurveOnEntity(early.get(), &longLine, 1, 0.001)); // misses the detour
    EXPECT_FALSE(junctionwork::IsCurveOnEntity(early.get(), &longLine, 9, 0.001));
}

TEST(ThinPolylineTest, UnneededVerticesGo) {
    // In the first row (5, 0) lies on the chord and goes. In the last row the bulge of 1.0 makes a
    // half circle from (5, 0) to (10, 0); both middle vertices bound it, so dropping either would
    // change the shape, although all four points are in one line.
    const struct {
        const char* name;
        Vertices vertices;
        bool closedBefore;
        unsigned verts;
        bool closed;
    } cases[] = {
        {"collinear middles", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}}, false, 3, false},
        {"a repeated last vertex closes", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, false, 4, true},
        {"two vertices stay", {{0, 0, 0}, {10, 0, 0}}, false, 2, false},
        {"never below two", {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, false, 2, false},
        {"arcs are kept", {{0, 0, 0}, {5, 0, 1.0}, {10, 0, 0}, {15, 0, 0}}, false, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pline = Pline(c.vertices, c.closedBefore);
        // True also comes back when no vertex could go, so the result does not tell whether the
        // polyline changed.
        EXPECT_TRUE(junctionwork::ThinPolylineVertices(pline.get(), 0.01));
        EXPECT_EQ(pline->numVerts(), c.verts);
        EXPECT_EQ(pline->isClosed(), c.closed);
    }
}

TEST(BoundElevTest, TheSeamJoinsTheLastEntryToTheFirst) {
    // A closed square of side 25: 100 long, starting at its lower left.
    const auto square = Pline({{0, 0, 0}, {25, 0, 0}, {25, 25, 0}, {0, 25, 0}}, true);
    AcGePoint3dArray points;
    points.append(Survey(10, 0, 10.0));   // at 10
    points.append(Survey(25, 10, 99.0));  // 0.002 off: not on it
    // Changes the point appended just before, so it has to stand ahead of the next append.
    points.last().x += 0.002;
    points.append(Survey(15, 25, 20.0));  // at 60
    junctionwork::CBoundElev profile(square.get(), points);
    ASSERT_TRUE(profile.IsValid());
    // The two points on the boundary plus one entry at each end of the seam, lengths 0 and 100.
    // Both seam entries carry the same elevation, so the profile closes without a step.
    ASSERT_EQ(profile.Entries().size(), 4u);
    EXPECT_NEAR(profile.Entries().front().second, 12.0, 1e-9); // 10 + 10 x 10 / (10 + 40)
    EXPECT_NEAR(profile.Entries().back().second, 12.0, 1e-9);
    // (25, 10) is at length 35, between 10 and 60: 10 + 10 x 25 / 50 = 15. (0, 20) is at length
    // 80, between 60 and the seam at 100: 20 - 8 x 20 / 40 = 16.
    const struct {
        double x, y;
        bool on;
        double z;
    } cases[] = {{0, 0, true, 12.0}, {10, 0, true, 10.0}, {25, 10, true, 15.0}, {0, 20, true, 16.0},
                 {5, 5, false, -1.0}};
    for (const auto& c : cases) {
        AcGePoint3d point = Survey(c.x, c.y, -1.0);
        EXPECT_EQ(profile.GetElevation(point), c.on) << c.x << "," << c.y;
        EXPECT_NEAR(point.z, c.z, 1e-9) << c.x << "," << c.y;
    }
    AcGePoint3dArray one;
    one.append(Survey(10, 0, 10.0));
    junctionwork::CBoundElev thin(square.get(), one);
    // A single point gives no profile, and then even that point itself gets no elevation.
    EXPECT_FALSE(thin.IsValid());
    AcGePoint3d point = Survey(10, 0, -1.0);
    EXPECT_FALSE(thin.GetElevation(point));
}

TEST(ElevationRecordTest, ByTheFirstValue) {
    EXPECT_TRUE(junctionwork::IsElevationRecordBefore({1.0, 9.0}, {2.0, 0.0}));
    // Equal first values must give false, as sorting needs a strict order. The values after the
    // first do not count: 9.0 against 0.0 above changes nothing.
    EXPECT_FALSE(junctionwork::IsElevationRecordBefore({2.0}, {2.0}));
    EXPECT_FALSE(junctionwork::IsElevationRecordBefore({3.0}, {2.0}));
}

class ControlPointEndsTest : public junctiontest::JunctionTest {};

class SimplifyCurveTest : public junctiontest::JunctionTest {
protected:
    static AcDbObjectId Append(AcDbEntity* entity) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        // Closed here because SimplifyCurve gets only the id and has to open the curve itself.
        entity->close();
        return id;
    }
};

TEST_F(SimplifyCurveTest, SplinesKeepTheFitPointsTheyNeed) {
    AcGePoint3dArray straight, bumpy;
    for (int i = 0; i <= 4; ++i) {
        // The straight run needs only its two ends. The zigzag goes 0, 3, 0, 3, 0 in y, far beyond
        // the tolerance of 0.01, so all five points stay.
        straight.append(Survey(10.0 * i, 0));
        bumpy.append(Survey(10.0 * i, (i % 2) * 3.0));
    }
    const struct {
        const char* name;
        AcGePoint3dArray* points;
        int left;
    } cases[] = {{"a straight run", &straight, 2}, {"a zigzag", &bumpy, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbObjectId id = Append(new AcDbSpline(*c.points, 4, 0.0));
        const AcDbObjectId before = id;
        EXPECT_TRUE(junctionwork::SimplifyCurve(id, 0.01));
        // A spline that has fit points is thinned in place, so references to its id stay good.
        EXPECT_EQ(id, before);
        AcDbObjectPointer<AcDbSpline> spline(id, AcDb::kForRead);
        ASSERT_EQ(spline.openStatus(), Acad::eOk);
        EXPECT_EQ(spline->numFitPoints(), c.left);
    }
}

TEST_F(SimplifyCurveTest, AControlPointSplineIsRefittedUnderANewId) {
    AcGePoint3dArray control;
    for (int i = 0; i <= 4; ++i)
        control.append(Survey(10.0 * i, 0));
    AcGeDoubleArray knots, weights;
    // Degree 3 with 5 control points needs 5 + 3 + 1 = 9 knots; four equal ones at each end make
    // the curve start and finish on its end control points. The weights stay empty because the
    // spline is not rational.
    for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 2.0, 2.0, 2.0})
        knots.append(k);
    AcDbObjectId id = Append(new AcDbSpline(3, false, false, false, control, knots, weights));
    const AcDbObjectId before = id;
    // The id is passed by reference and then names the new spline. A caller that kept its own copy
    // would be left with an erased object.
    EXPECT_TRUE(junctionwork::SimplifyCurve(id, 0.01));
    EXPECT_NE(id, before);
    AcDbObjectPointer<AcDbSpline> old(before, AcDb::kForRead);
    EXPECT_NE(old.openStatus(), Acad::eOk); // erased
    AcDbObjectPointer<AcDbSpline> fitted(id, AcDb::kForRead);
    ASSERT_EQ(fitted.openStatus(), Acad::eOk);
    EXPECT_TRUE(fitted->hasFitData());
    EXPECT_EQ(fitted->numFitPoints(), 2);
}

TEST_F(ControlPointEndsTest, BlocksAtBothEnds) {
    KV::CreateLayer(L"PP-DL-JCKKZD", L"Continuous", 7, false);
    AcDbObjectId block;
    {
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord;
        record->setName(L"JCKKZD");
        ASSERT_EQ(table->add(block, record), Acad::eOk);
        auto* circle = new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 0.5);
        record->appendAcDbEntity(circle);
        circle->close();
        record->close();
        table->close();
    }
    for (const AcGePoint3d& at : {Survey(0, 0), Survey(20, 0)}) {
        auto* reference = new AcDbBlockReference(at, block);
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(reference, id), Acad::eOk);
        reference->setLayer(L"PP-DL-JCKKZD");
        reference->close();
    }
    const AcDbLine both(Survey(0, 0), Survey(20, 0));
    const AcDbLine one(Survey(0, 0), Survey(40, 0));
    EXPECT_TRUE(junctionwork::HasControlPointsAtEnds(&both));
    // This line starts on a control point but ends at x = 40, where there is none; one end is not
    // enough.
    EXPECT_FALSE(junctionwork::HasControlPointsAtEnds(&one));
}

} // namespace
