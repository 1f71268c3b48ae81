// The frame of the civil drawing model: profiles in station order and
// clipped to a view, alignments of tangents, arcs and polylines with their
// stations, offsets and plan drawing.
#include "civiltest.h"

#include "sectionwork/walls/civilviews.h"

#include <cmath>

namespace {

using civiltest::kCivilTestTol;
using civiltest::kRoadX;
using civiltest::kRoadY;

class CivilModelTest : public civiltest::CivilDrawingTest {};

// Each row stores elevation 100 + station, so all four describe one straight line and differ only
// in the order of insertion. The last row inserts station 10 twice and expects four points: an
// equal station is kept beside the first, not merged. There 15 lies between 10 and 30, giving 110
// + 5/20 × 20 = 115.
TEST_F(CivilModelTest, AProfileFilledInAnyOrderKeepsItsStationOrder) {
    const struct {
        const char* name;
        std::vector<double> stations;
    } rows[] = {
        {"rising", {0, 10, 20, 30}},
        {"falling", {30, 20, 10, 0}},
        {"mixed", {20, 0, 30, 10}},
        {"an equal station beside its vertex", {0, 30, 10, 10}},
    };
    for (const auto& row : rows) {
        Tarvel::CCivilProfile profile;
        for (double s : row.stations)
            EXPECT_GE(profile.InsertPoint(s, 100 + s), 0) << row.name;
        ASSERT_EQ(profile.NumPoints(), static_cast<int>(row.stations.size())) << row.name;
        for (int i = 1; i < profile.NumPoints(); ++i)
            EXPECT_LE(profile.GetPoint(i - 1).x, profile.GetPoint(i).x) << row.name << " at " << i;
        double e = 0;
        ASSERT_TRUE(profile.ElevationAt(15, e)) << row.name;
        EXPECT_NEAR(e, 115, kCivilTestTol) << row.name;
    }
    // Without points the extremes are reversed, the minimum being the largest value and the
    // maximum its negative. Folding them into a range with min and max leaves that range as it
    // was, but they must not be used as elevations.
    Tarvel::CCivilProfile empty;
    double none = 0;
    EXPECT_FALSE(empty.ElevationAt(0, none));
    EXPECT_EQ(empty.MinElevation(), Tarvel::kCivilFloatMax);
    EXPECT_EQ(empty.MaxElevation(), -Tarvel::kCivilFloatMax);
}

// The profile rises and falls by 0.1 per metre around its peak at station 100, so cuts at 50 and
// 150 land on 105 and cuts at 20 and 40 on 102 and 104. The cut points are new vertices; the third
// row draws nothing else. Where the view reaches past the profile, the line stops at the profile's
// own end.
TEST_F(CivilModelTest, AProfilePartlyInAViewIsClippedWithInterpolatedEnds) {
    Tarvel::CCivilProfile profile;
    for (const auto& [s, e] : std::vector<std::pair<double, double>>{{0, 100}, {100, 110}, {200, 100}})
        profile.InsertPoint(s, e);
    profile.m_style.m_layer = L"DTQ-SJX";
    const struct {
        const char* name;
        double start, end;
        std::vector<std::pair<double, double>> drawn; // (station, elevation)
    } rows[] = {
        {"from inside to beyond the end", 50, 250, {{50, 105}, {100, 110}, {200, 100}}},
        {"from before the start to inside", -50, 150, {{0, 100}, {100, 110}, {150, 105}}},
        {"inside two vertices", 20, 40, {{20, 102}, {40, 104}}},
        {"wholly outside", 300, 400, {}},
    };
    for (const auto& row : rows) {
        // The rows share one drawing and the reader below collects every polyline on the layer, so
        // the previous row's line has to go first.
        EraseEntities<AcDbPolyline>(L"DTQ-SJX");
        Tarvel::CCivilProfileView view(row.start, row.end);
        view.m_verticalScale = 100; // ten times the horizontal
        view.AddProfile(&profile);
        view.m_flags = 0;
        view.SetOrigin(AcGePoint3d(kRoadX, kRoadY, 0));
        view.Draw();
        std::vector<std::pair<double, double>> drawn;
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(),
            [&](const AcDbPolyline& line) {
                for (unsigned i = 0; i < line.numVerts(); ++i) {
                    AcGePoint2d p;
                    line.getPointAt(i, p);
                    // Undoes the view's mapping. In the first row station 100 is drawn at kRoadX +
                    // 50 and comes back as 50 + 50. Ten units upwards are one metre above the
                    // datum, which is read from the view, not assumed.
                    drawn.emplace_back(p.x - kRoadX + row.start, (p.y - kRoadY) / 10 + view.DatumElevation());
                }
            },
            suitetest::EntityFilter().Layer(L"DTQ-SJX"));
        ASSERT_EQ(drawn.size(), row.drawn.size()) << row.name;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_NEAR(drawn[i].first, row.drawn[i].first, kCivilTestTol) << row.name << " " << i;
            EXPECT_NEAR(drawn[i].second, row.drawn[i].second, kCivilTestTol) << row.name << " " << i;
        }
    }
}

// Stations run on from the alignment's start: the tangent covers 1000 to 1100 and the arc adds 50
// × π/2 ≈ 78.54. Station 1100 belongs to both curves and must give their common point. The end
// station itself is still on the road, while a metre beyond either end is refused.
TEST_F(CivilModelTest, ATangentThenAnArcMeetAtTheTangentsEndAndAddTheirLengths) {
    Tarvel::CCivilAlignment road(1000);
    road.AddTangent(AcGePoint2d(kRoadX, kRoadY), AcGePoint2d(kRoadX + 100, kRoadY));
    // A quarter circle of radius 50 turning right (clockwise) from the east.
    const double r = 50, c = std::sqrt(0.5);
    // The arc is given by its start, a point on it and its end, and the turn follows from these
    // alone. The centre is 50 south of the start, so the halfway point lies 35.36 east and 50 −
    // 35.36 = 14.64 south.
    Tarvel::CCivilAlignmentArc* arc =
        road.AddArc(AcGePoint2d(kRoadX + 100, kRoadY), AcGePoint2d(kRoadX + 100 + r * c, kRoadY - r + r * c),
                    AcGePoint2d(kRoadX + 150, kRoadY - 50));
    EXPECT_TRUE(arc->IsClockwise());
    EXPECT_EQ(arc->Type(), 2);
    EXPECT_EQ(road.GetCurve(0)->Type(), 1);
    EXPECT_NEAR(arc->StartStation(), 1100, kCivilTestTol);
    EXPECT_NEAR(road.EndStation(), 1000 + 100 + r * M_PI / 2, 1e-6);
    AcGePoint2d p;
    ASSERT_TRUE(road.PointAt(1100, 0, p));
    EXPECT_NEAR(p.x, kRoadX + 100, kCivilTestTol);
    EXPECT_NEAR(p.y, kRoadY, kCivilTestTol);
    ASSERT_TRUE(road.PointAt(road.EndStation(), 0, p));
    EXPECT_NEAR(p.x, kRoadX + 150, 1e-6);
    EXPECT_NEAR(p.y, kRoadY - 50, 1e-6);
    EXPECT_FALSE(road.PointAt(999, 0, p));
    EXPECT_FALSE(road.PointAt(road.EndStation() + 1, 0, p));
}

TEST_F(CivilModelTest, PositiveOffsetsLieRightOfTravelForEveryKind) {
    const double r = 50, c = std::sqrt(0.5);
    const AcGePoint2d origin(kRoadX, kRoadY);
    struct Row {
        const char* name;
        int kind; // 0 tangent, 1 arc, 2 polyline
        std::vector<AcGePoint2d> points;
    };
    const Row rows[] = {
        {"tangent east", 0, {origin, origin + AcGeVector2d(100, 0)}},
        {"tangent north", 0, {origin, origin + AcGeVector2d(0, 100)}},
        {"clockwise arc", 1, {origin, origin + AcGeVector2d(r * c, -r + r * c), origin + AcGeVector2d(r, -r)}},
        {"counter-clockwise arc", 1, {origin, origin + AcGeVector2d(r * c, r - r * c), origin + AcGeVector2d(r, r)}},
        {"polyline east then north", 2, {origin, origin + AcGeVector2d(10, 0), origin + AcGeVector2d(10, 10)}},
    };
    for (const Row& row : rows) {
        Tarvel::CCivilAlignment road(0);
        if (row.kind == 0)
            road.AddTangent(row.points[0], row.points[1]);
        else if (row.kind == 1)
            road.AddArc(row.points[0], row.points[1], row.points[2]);
        else {
            AcGePoint2dArray points;
            for (const AcGePoint2d& p : row.points)
                points.append(p);
            road.AddPolyline(points);
        }
        const double s = 2;
        AcGePoint2d on, right, ahead;
        ASSERT_TRUE(road.PointAt(s, 0, on)) << row.name;
        ASSERT_TRUE(road.PointAt(s, 3, right)) << row.name;
        ASSERT_TRUE(road.PointAt(s + 1, 0, ahead)) << row.name;
        // The distance is the same on either side, so the sign of the cross product has to settle
        // which. For the tangent east, travel (1, 0) and offset (0, −3) give −3. Stations 2 and 3
        // are both on the polyline's first leg, so its corner plays no part.
        EXPECT_NEAR(on.distanceTo(right), 3, 1e-6) << row.name;
        // Travel crossed with the offset points down: the offset is to the right.
        EXPECT_LT((ahead - on).crossProduct(right - on), 0) << row.name;
    }
}

// Stations 10 to 30 of a radius of 50 span 20 / 50 = 0.4 radian. A bulge is the tangent of a
// quarter of the included angle, here tan(0.1) ≈ 0.1003, and is negative for a clockwise arc. The
// bulge of the whole quarter circle, about 0.414, would fail here.
TEST_F(CivilModelTest, AnArcDrawnOverPartOfItsLengthKeepsTheSideOfItsBulge) {
    const double r = 50, c = std::sqrt(0.5);
    const AcGePoint2d origin(kRoadX, kRoadY);
    const struct {
        const char* name;
        AcGePoint2d mid, end;
        bool negative;
    } rows[] = {
        {"clockwise", origin + AcGeVector2d(r * c, -r + r * c), origin + AcGeVector2d(r, -r), true},
        {"counter-clockwise", origin + AcGeVector2d(r * c, r - r * c), origin + AcGeVector2d(r, r), false},
    };
    for (const auto& row : rows) {
        Tarvel::CCivilAlignment road(0);
        road.m_style.m_layer = L"DTQ-AXIS";
        road.AddArc(origin, row.mid, row.end);
        Tarvel::CCivilPlanView plan(road, 10, 30);
        plan.Draw();
        double bulge = 0;
        int seen = 0;
        for (const AcDbObjectId& id : plan.DrawnEntities()) {
            AcDbPolyline* line = nullptr;
            ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
            line->getBulgeAt(0, bulge);
            line->erase();
            line->close();
            ++seen;
        }
        ASSERT_EQ(seen, 1) << row.name;
        EXPECT_EQ(bulge < 0, row.negative) << row.name;
        EXPECT_NEAR(std::fabs(bulge), std::tan(20.0 / r / 4), 1e-9) << row.name;
    }
}

} // namespace
