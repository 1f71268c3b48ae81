// The channelising islands' shared geometry.
#include "plantest.h"

#include "planworks/islands/islandgeometry.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "testkit/entities.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

using plantest::P;

class IslandGeometryTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"KERB");
    }
    static bool Near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-6; }
    AcDbObjectId TwoVertexPolyline(double bulge) {
        auto* polyline = new AcDbPolyline();
        polyline->addVertexAt(0, AcGePoint2d(P(0, 0).x, P(0, 0).y), bulge);
        polyline->addVertexAt(1, AcGePoint2d(P(20, 0).x, P(20, 0).y), 0);
        polyline->setLayer(L"KERB");
        polyline->setColorIndex(3);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(polyline, true, id), Acad::eOk);
        return id;
    }
};

TEST_F(IslandGeometryTest, OnlyABulgingTwoVertexPolylineBecomesAnArc) {
    struct Row {
        double bulge;
        bool converted;
    } const rows[] = {{0.00001, false}, {-0.00001, false}, {0.0000101, true}, {1, true}, {-0.5, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bulge);
        const AcDbObjectId polyline = TwoVertexPolyline(row.bulge);
        AcDbObjectId id = polyline;
        EXPECT_EQ(planworks::ConvertArcPolyline(id), row.converted);
        if (!row.converted) {
            EXPECT_EQ(id, polyline);
            EXPECT_FALSE(polyline.isErased());
            continue;
        }
        EXPECT_TRUE(polyline.isErased());
        AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
        ASSERT_EQ(arc.openStatus(), Acad::eOk);
        EXPECT_EQ(std::wstring(arc->layer()), L"KERB");
        EXPECT_EQ(arc->colorIndex(), 3);
        AcGePoint3d start, end;
        arc->getStartPoint(start);
        arc->getEndPoint(end);
        EXPECT_TRUE((Near(start, P(0, 0)) && Near(end, P(20, 0))) || (Near(start, P(20, 0)) && Near(end, P(0, 0))));
        if (row.bulge == 1) {
            EXPECT_NEAR(arc->radius(), 10, 1e-9);
        }
    }
    // A line and a polyline of three vertices stay as they are.
    AcDbObjectId line = Line(P(0, 50), P(10, 50));
    EXPECT_FALSE(planworks::ConvertArcPolyline(line));
    auto* three = new AcDbPolyline();
    for (unsigned int i = 0; i < 3; ++i)
        three->addVertexAt(i, AcGePoint2d(P(10.0 * i, 80).x, P(10.0 * i, 80).y), 0.5);
    AcDbObjectId threeId;
    ASSERT_EQ(DL::postToDatabase(three, true, threeId), Acad::eOk);
    AcDbObjectId kept = threeId;
    EXPECT_FALSE(planworks::ConvertArcPolyline(kept));
    EXPECT_EQ(kept, threeId);
}

// The entry centre line along x, the exit centre line at 45° through
// (50, 0): from a kerb point whose way to the entry line crosses the exit
// line, the entry side point goes 10 past the crossing, away from where it
// was.
TEST_F(IslandGeometryTest, ASidePointBeyondTheOtherCentreLineGoesPastTheCrossing) {
    const AcDbObjectId entry = Line(P(0, 0), P(100, 0));
    const AcDbObjectId exit = Line(P(0, -50), P(100, 50));
    struct Row {
        AcGePoint3d reference, side1, side2;
    } const rows[] = {
        {P(70, 30), P(40, 0), P(75, 25)},  // the way down to the entry line crosses the exit line
        {P(70, 10), P(70, 0), P(65, 15)},  // inside the corner: both feet
        {P(30, -30), P(60, 0), P(25, -25)}, // before the crossing: side 1 goes past it the other way
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reference.x - plantest::kE);
        AcGePoint3d side1, side2;
        ASSERT_TRUE(planworks::ProjectSidePoints(entry, exit, row.reference, side1, side2));
        EXPECT_TRUE(Near(side1, row.side1)) << side1.x - plantest::kE << " " << side1.y - plantest::kN;
        EXPECT_TRUE(Near(side2, row.side2)) << side2.x - plantest::kE << " " << side2.y - plantest::kN;
    }
    const AcDbObjectId parallel = Line(P(0, 20), P(100, 20));
    AcGePoint3d side1, side2;
    EXPECT_FALSE(planworks::ProjectSidePoints(entry, parallel, P(50, 10), side1, side2));
}

TEST_F(IslandGeometryTest, BisectorAwayFromTheReferenceOrTheOtherOne) {
    const double tenDegrees = std::numbers::pi / 18;
    AcDbLine along(P(0, 0), P(100, 0));
    AcDbLine up(P(0, 0), P(0, 100));
    AcDbLine slanted(P(0, 0), P(100 * std::cos(tenDegrees), 100 * std::sin(tenDegrees)));
    struct Row {
        const char* what;
        const AcDbLine* second;
        AcGePoint3d reference;
        double angle; // of the xline's direction
    } const rows[] = {
        {"inside a right angle", &up, P(30, 10), std::numbers::pi / 4},
        {"the way to the bisector crosses the first line", &slanted, P(50, -5), tenDegrees / 2 + std::numbers::pi / 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AcDbXline xline;
        ASSERT_TRUE(planworks::SetBisectorXline(&along, row.second, row.reference, xline));
        EXPECT_TRUE(Near(xline.basePoint(), P(0, 0)));
        const AcGeVector3d expected(std::cos(row.angle), std::sin(row.angle), 0);
        EXPECT_TRUE(xline.unitDir().isParallelTo(expected, AcGeTol(1e-9, 1e-9)))
            << xline.unitDir().x << " " << xline.unitDir().y;
    }
    AcDbLine parallel(P(0, 20), P(100, 20));
    AcDbXline none;
    EXPECT_FALSE(planworks::SetBisectorXline(&along, &parallel, P(50, 10), none));
}

// The lane edges of a corner: centre lines along y = 0 and x = 0, a kerb
// arc about (35, 35) between them.
TEST_F(IslandGeometryTest, LaneEdgesAreOffsetTowardsTheSidePointsOntoTheDesignLayer) {
    AddLayer(L"PP-COM");
    const AcDbObjectId picks[3] = {Line(P(-100, 0), P(100, 0)), Line(P(0, -100), P(0, 100)),
                                   [&] {
                                       auto* arc = new AcDbArc(P(35, 35), 20, std::numbers::pi, 1.5 * std::numbers::pi);
                                       AcDbObjectId id;
                                       EXPECT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
                                       return id;
                                   }()};
    planworks::IslandSidePoints sides;
    sides.first = P(20, 0);
    sides.second = P(0, 20);
    sides.third = P(21, 21);
    AcDbObjectId offsets[3];
    ASSERT_TRUE(planworks::OffsetThreeLines(picks, 3, 4, 5, sides, offsets));
    {
        AcDbObjectPointer<AcDbLine> entry(offsets[0], AcDb::kForRead);
        AcDbObjectPointer<AcDbLine> exit(offsets[1], AcDb::kForRead);
        AcDbObjectPointer<AcDbArc> kerb(offsets[2], AcDb::kForRead);
        ASSERT_EQ(entry.openStatus(), Acad::eOk);
        ASSERT_EQ(exit.openStatus(), Acad::eOk);
        ASSERT_EQ(kerb.openStatus(), Acad::eOk);
        EXPECT_NEAR(entry->startPoint().y - plantest::kN, 3, 1e-9);
        EXPECT_NEAR(exit->startPoint().x - plantest::kE, 4, 1e-9);
        EXPECT_NEAR(kerb->radius(), 25, 1e-9);
        for (const AcDbEntity* each : {static_cast<const AcDbEntity*>(entry.object()),
                                       static_cast<const AcDbEntity*>(exit.object()),
                                       static_cast<const AcDbEntity*>(kerb.object())})
            EXPECT_EQ(std::wstring(each->layer()), L"PP-COM");
    }
    // Types a and b1: each edge towards the other's side point.
    AcDbObjectId entryOffset, exitOffset;
    ASSERT_TRUE(planworks::OffsetEntryExit(picks[0], picks[1], 2, 6, sides, entryOffset, exitOffset));
    AcDbObjectPointer<AcDbLine> entry(entryOffset, AcDb::kForRead);
    AcDbObjectPointer<AcDbLine> exit(exitOffset, AcDb::kForRead);
    EXPECT_NEAR(entry->startPoint().y - plantest::kN, 2, 1e-9);
    EXPECT_NEAR(exit->startPoint().x - plantest::kE, 6, 1e-9);
}

TEST_F(IslandGeometryTest, PieceBetweenTwoPointsInEitherOrder) {
    AcDbLine line(P(0, 0), P(100, 0));
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        AcDbCurve* made = nullptr;
        const AcGePoint3d a = P(20, -2), b = P(70, 3);
        ASSERT_TRUE(planworks::CurvePieceBetween(&line, reversed ? b : a, reversed ? a : b, made));
        std::unique_ptr<AcDbCurve> piece(made);
        ASSERT_NE(piece, nullptr);
        AcGePoint3d start, end;
        piece->getStartPoint(start);
        piece->getEndPoint(end);
        EXPECT_TRUE(Near(start, P(20, 0)));
        EXPECT_TRUE(Near(end, P(70, 0)));
        EXPECT_TRUE(piece->database() == nullptr);
    }
    // A piece from the line's start: one break point inside.
    AcDbCurve* made = nullptr;
    ASSERT_TRUE(planworks::CurvePieceBetween(&line, P(0, 1), P(40, 1), made));
    std::unique_ptr<AcDbCurve> piece(made);
    ASSERT_NE(piece, nullptr);
    double length = 0, endParam = 0;
    piece->getEndParam(endParam);
    piece->getDistAtParam(endParam, length);
    EXPECT_NEAR(length, 40, 1e-9);
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

} // namespace
