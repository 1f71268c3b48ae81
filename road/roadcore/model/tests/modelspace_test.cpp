// Selection and model-space helpers: curves ending at a point, the outline
// along a curve (the drawing untouched), appending and erasing.
#include "modeltest.h"

#include "roadcore/model/modelspace.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <cmath>
#include <vector>

namespace {

using framecurves::kE;
using framecurves::kN;
using framecurves::P;

class ModelSpaceTest : public framecurves::CurveDrawingTest {
protected:
    // Selects everything in the drawing with mode X. An empty drawing gives no selection set at
    // all, which is reported as 0. The set must be freed, since only a limited number can be open
    // at a time.
    static std::int32_t EntityCount() {
        ads_name all;
        if (acedSSGet(L"X", nullptr, nullptr, nullptr, all) != RTNORM) return 0;
        std::int32_t count = 0;
        acedSSLength(all, &count);
        acedSSFree(all);
        return count;
    }
    // Copies the points out of the chain so that the caller can release it before checking them.
    // It does not release the list itself and reads every node as a point.
    static std::vector<AcGePoint3d> Points(const resbuf* list) {
        std::vector<AcGePoint3d> points;
        for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext)
            points.emplace_back(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
        return points;
    }
};

TEST_F(ModelSpaceTest, CurvesEndingAtThePoint) {
    const AcGePoint3d at = P(10, 10);
    // Only the ends of a curve count. An end 0.05 away is accepted and one 0.15 away is not,
    // although the search square catches that line too, so the tolerance on the ends is separate
    // from the 0.5 passed for the square.
    struct Row {
        const char* what;
        AcGePoint3d from, to;
        bool found;
    } rows[] = {
        {"ends 0.05 away", P(0, 10), P(9.95, 10), true},
        {"starts 0.05 away", P(10, 10.05), P(10, 30), true},
        {"ends 0.15 away, through the square", P(10.15, 0), P(10.15, 10), false},
        {"passes through the point", P(0, 0), P(20, 20), false},
    };
    for (const Row& row : rows) {
        const AcDbObjectId id = Line(row.from, row.to);
        const double point[3] = {at.x, at.y, 0};
        ads_name found = {0, 0};
        ASSERT_EQ(RoadPub::GetSsNearPt(nullptr, point, 0.5, found), row.found) << row.what;
        if (row.found) {
            std::int32_t count = 0;
            acedSSLength(found, &count);
            ASSERT_EQ(count, 1) << row.what;
            ads_name entity;
            acedSSName(found, 0, entity);
            AcDbObjectId got;
            acdbGetObjectId(got, entity);
            EXPECT_EQ(got, id) << row.what;
            acedSSFree(found);
        }
        // The line is removed before the next row, as each row expects exactly one curve or none
        // near the same point.
        RoadPub::RemoveObject(id);
    }
}

TEST_F(ModelSpaceTest, TheFilterAppliesAndEveryEndIsFound) {
    AddLayer(L"ROAD");
    const AcDbObjectId road1 = Line(P(0, 0), P(100, 0), L"ROAD");
    // Starts 0.02 off the searched point and is still found, while the line below ends exactly on
    // the point and is kept out by its layer alone.
    const AcDbObjectId road2 = Line(P(100, 0.02), P(100, 50), L"ROAD");
    Line(P(100, 0), P(200, 0)); // another layer
    // Code 8 selects by layer and the closing 0 ends the list. The name is given in small letters
    // while the layer is ROAD, so the match must ignore case.
    resbuf* filter = acutBuildList(8, L"road", 0);
    const AcGePoint3d at = P(100, 0);
    const double point[3] = {at.x, at.y, 0};
    ads_name found;
    ASSERT_TRUE(RoadPub::GetSsNearPt(filter, point, 1.0, found));
    acutRelRb(filter);
    std::int32_t count = 0;
    acedSSLength(found, &count);
    ASSERT_EQ(count, 2);
    std::vector<AcDbObjectId> ids;
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name entity;
        acedSSName(found, i, entity);
        AcDbObjectId id;
        acdbGetObjectId(id, entity);
        ids.push_back(id);
    }
    acedSSFree(found);
    EXPECT_EQ(ids, (std::vector<AcDbObjectId>{road2, road1})) << "walked from the last selected";
}

TEST_F(ModelSpaceTest, TheOutlineAlongALineLeavesTheDrawingAlone) {
    const AcDbObjectId id = Line(P(0, 0), P(20, 0));
    // Counted before and after the call, so a helper entity left behind in the drawing would be
    // noticed.
    const std::int32_t before = EntityCount();
    ads_name name;
    Name(id, name);
    resbuf* outline = RoadPub::GetSsWin(name, P(0, 0), P(20, 0), 0, 0);
    const std::vector<AcGePoint3d> points = Points(outline);
    acutRelRb(outline);
    // The line from 0 to 20 is lengthened by 3 at either end and widened by 1 to either side,
    // giving x from -3 to 23 and y from -1 to 1. The points run forward along the right side and
    // come back along the left, forming one closed outline.
    const std::vector<AcGePoint3d> expected = {P(-3, -1), P(23, -1), P(23, 1), P(-3, 1)};
    ASSERT_EQ(points.size(), expected.size());
    const AcGeTol tol(ge::kOnCurveTol, ge::kOnCurveTol);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_TRUE(points[i].isEqualTo(expected[i], tol))
            << i << ": " << points[i].x - kE << ", " << points[i].y - kN;

    EXPECT_EQ(EntityCount(), before);
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    // An end at 23 would mean that the line in the drawing had been lengthened instead of a copy
    // or a calculation.
    EXPECT_TRUE(line->endPoint().isEqualTo(P(20, 0), tol)) << "the line keeps its length";
}

TEST_F(ModelSpaceTest, TheOutlineAlongAnArcFollowsItsCircle) {
    // A quarter arc of radius 50 about C, run from 0 to 90 degrees.
    const AcGePoint3d centre = P(0, 0);
    const AcDbObjectId id = Arc(centre, 50, 0, 90);
    const std::int32_t before = EntityCount();
    ads_name name;
    Name(id, name);
    // The two angles are the arc's directions of travel at its ends: north, π/2, at (50, 0) and
    // west, π, at (0, 50).
    resbuf* outline = RoadPub::GetSsWin(name, P(50, 0), P(0, 50), ge::kPi / 2, ge::kPi);
    const std::vector<AcGePoint3d> points = Points(outline);
    acutRelRb(outline);
    ASSERT_EQ(points.size(), 202u) << "two sides of 101 division points";
    // The extension of 3 is measured square to the radius at the end, hence the arc sine:
    // asin(0.06) is about 0.060 rad. The outline then runs from -0.060 to π/2 + 0.060.
    const double reach = std::asin(3.0 / 50); // the extension's angle at either end
    const AcGeTol tol(ge::kOnCurveTol, ge::kOnCurveTol);
    EXPECT_TRUE(points.front().isEqualTo(P(51 * std::cos(-reach), 51 * std::sin(-reach)), tol));
    // Points 0 to 100 lie on the outer side at radius 50 + 1, and 101 to 201 on the inner side at
    // 50 - 1, running back. Points 100 and 101 therefore face each other across the far end.
    EXPECT_TRUE(points[100].isEqualTo(
        P(51 * std::cos(ge::kPi / 2 + reach), 51 * std::sin(ge::kPi / 2 + reach)), tol));
    EXPECT_TRUE(points[101].isEqualTo(
        P(49 * std::cos(ge::kPi / 2 + reach), 49 * std::sin(ge::kPi / 2 + reach)), tol));
    EXPECT_TRUE(points.back().isEqualTo(P(49 * std::cos(-reach), 49 * std::sin(-reach)), tol));
    EXPECT_EQ(EntityCount(), before);
    // A name that belongs to no entity gives a null list instead of an outline, so callers have to
    // test for null before they walk it.
    ads_name missing = {0, 0};
    EXPECT_EQ(RoadPub::GetSsWin(missing, P(50, 0), P(0, 50), 0, 0), nullptr);
}

TEST_F(ModelSpaceTest, AppendingGivesTheNewIdOrNull) {
    AcDbObjectId id;
    auto* line = new AcDbLine(P(0, 0), P(5, 0));
    RoadPub::addToModelSpace(id, line);
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(line->objectId(), id);
    EXPECT_TRUE(line->isWriteEnabled()) << "the entity stays open";
    // Closing is left to the caller after the plain form. The line could not be opened for reading
    // below while it was still open for writing.
    line->close();

    // Starts as a valid id, so the null found afterwards must have been written by the failing
    // call.
    AcDbObjectId again = id;
    AcDbEntity* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForRead), Acad::eOk);
    RoadPub::addToModelSpace(again, opened); // already in the drawing
    EXPECT_TRUE(again.isNull());
    opened->close();
    RoadPub::addToModelSpace(again, nullptr);
    EXPECT_TRUE(again.isNull());

    AcDbObjectId closed;
    RoadPub::addToModelSpaceAndClose(closed, new AcDbLine(P(0, 1), P(5, 1)));
    ASSERT_FALSE(closed.isNull());
    RoadPub::RemoveObject(closed);
    AcDbEntity* gone = nullptr;
    EXPECT_NE(acdbOpenObject(gone, closed, AcDb::kForRead), Acad::eOk) << "erased";
    RoadPub::RemoveObject(AcDbObjectId::kNull); // nothing happens
}

} // namespace
