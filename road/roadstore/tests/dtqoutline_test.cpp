#include "roadstore/dtq.h"

#include "ge/getol.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Outline points in metres at survey coordinates agree to this.
constexpr double kTol = 1e-6;

// The section's base points: a small local one and one at survey coordinates.
const DL::Point2d kBases[] = {{10, 100}, {500010, 3000100}};

std::vector<DL::Point2d> Points(const Dtq::PointArray& a) {
    return std::vector<DL::Point2d>(a.GetData(), a.GetData() + a.GetSize());
}

Dtq::CDtq Wall(Dtq::DtqType type) {
    Dtq::CDtq w;
    w.m_nType = type;
    w.m_size.b = 1000;
    w.m_size.h = 3000;
    w.m_size.b1 = 500;
    return w;
}

void ExpectPoints(const std::vector<DL::Point2d>& got, const std::vector<DL::Point2d>& want,
                  const DL::Point2d& base) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x - base.x, want[i].x, kTol) << i;
        EXPECT_NEAR(got[i].y - base.y, want[i].y, kTol) << i;
    }
}

TEST(DtqOutline, FillWallOfType1IsPlacedOntoTheBaseWithItsBackInward) {
    for (const DL::Point2d& base : kBases) {
        Dtq::CDtq w = Wall(Dtq::kYXS);
        Dtq::PointArray pts;
        DL::Point2d r = w.GetPointArr(base, pts, 1, 1, false);
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.y, 0);
        // On the left (outward −x): the face P0–P3 outward, the back P1–P2
        // toward the road, its top corner P2 at the base (connection
        // distance 0).
        ExpectPoints(Points(pts), {{-1, -3}, {0, -3}, {0, 0}, {-0.5, 0}}, base);

        Dtq::PointArray right;
        w.GetPointArr(base, right, 1, 1, true); // on the right: mirrored
        ExpectPoints(Points(right), {{1, -3}, {0, -3}, {0, 0}, {0.5, 0}}, base);

        Dtq::PointArray scaled;
        w.GetPointArr(base, scaled, 2, 10, true);
        ExpectPoints(Points(scaled), {{2, -30}, {0, -30}, {0, 0}, {1, 0}}, base);
    }
}

// A 仰斜式 wall of h 3 m (b 1.0, h2 0.2, b1 0.6, N1 0.25, N0 0.1) placed
// with the back's top corner at the base (connection distance 0), in
// offsets outward from the base: worked by hand from the type's local
// vertices P0 (0, 0), P1 (1.0, −0.2), P2 (1.75, 2.8), P3 (1.15, 2.74),
// whose +x is the back. The face leans into the fill (its top 1.15 inward
// of its foot), the top falls 0.06 outward from the base, so no part of
// the wall stands above the road's edge, the heel lies 1.0 inward of the
// toe and 0.2 below it.
TEST(DtqOutline, AFillWallStandsWithItsBackAgainstTheFillOnEitherSide) {
    Dtq::CDtq w;
    w.m_nType = Dtq::kYXS;
    w.m_size.h = 3000;
    w.m_size.b = 1000;
    w.m_size.h2 = 200;
    w.m_size.b1 = 600;
    w.m_size.N1 = 0.25;
    w.m_size.N0 = 0.1;
    const std::vector<DL::Point2d> outward = {{1.75, -2.8}, {0.75, -3.0}, {0, 0}, {0.6, -0.06}};
    for (const DL::Point2d& base : kBases) {
        for (bool right : {false, true}) {
            const double sigma = right ? 1 : -1;
            Dtq::PointArray pts;
            w.GetPointArr(base, pts, 1, 1, right);
            std::vector<DL::Point2d> want;
            for (const DL::Point2d& p : outward)
                want.emplace_back(sigma * p.x, p.y);
            ExpectPoints(Points(pts), want, base);
            // Its design line: from the base over the top to the face's
            // top corner and down the face to the foot.
            Dtq::PointArray faces;
            w.GetPingJuGaoChengArr(base, faces, right);
            ExpectPoints(Points(faces), {{0, 0}, want[3], want[0]}, base);
        }
    }
}

TEST(DtqOutline, StepVerticesByType) {
    struct Row {
        Dtq::DtqType type;
        double b2;
        std::size_t vertices;
    } rows[] = {
        {Dtq::kYXS, 0.05, 6}, {Dtq::kFXS, 0.05, 4}, {Dtq::kZLS, 0.05, 4}, {Dtq::kYXS, 0, 4},
        {Dtq::kFXS, 300, 6},  {Dtq::kZLS, 300, 6},  {Dtq::kHZS, 0, 8},
    };
    for (const Row& r : rows) {
        Dtq::CDtq w = Wall(r.type);
        w.m_size.b2 = r.b2;
        w.m_size.h1 = 1000;
        Dtq::PointArray pts;
        w.GetPointArr(kBases[1], pts, 1, 1, true);
        EXPECT_EQ(static_cast<std::size_t>(pts.GetSize()), r.vertices) << r.type << " " << r.b2;
    }
    Dtq::CDtq odd = Wall(static_cast<Dtq::DtqType>(7));
    Dtq::PointArray pts;
    DL::Point2d r = odd.GetPointArr(kBases[1], pts, 1, 1, true);
    EXPECT_EQ(pts.GetSize(), 0);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
}

TEST(DtqOutline, PositioningDistanceBeyondTheTopIsCutBackForTypes2To4Only) {
    const DL::Point2d base = kBases[1];
    for (Dtq::DtqType type : {Dtq::kYXS, Dtq::kFXS, Dtq::kZLS}) {
        Dtq::CDtq w = Wall(type);
        w.m_dDingWeiDist = 800; // the top is 500 wide
        Dtq::PointArray pts;
        w.GetPointArr(base, pts, 1, 1, true);
        // The face's top corner T (P3) lies at the base when the distance
        // is cut to the width; 仰斜式 keeps it, 0.3 beyond the top.
        const double expected = type == Dtq::kYXS ? -0.3 : 0; // 0.3 inward of the base
        EXPECT_NEAR(pts[3].x - base.x, expected, kTol) << type;
        EXPECT_NEAR(pts[3].y - base.y, 0, kTol) << type;
    }
}

TEST(DtqOutline, CutWallSitsTheEmbedmentAboveItsFoot) {
    const DL::Point2d base = kBases[1];
    for (Dtq::DtqType type : {Dtq::kYXS, Dtq::kZLS, Dtq::kFXS}) {
        Dtq::CDtq w = Wall(type);
        w.m_bFill = false;
        w.m_nMaiShen = 1200;
        w.m_size.N1 = 0.25;
        w.m_size.N2 = 0.1;
        Dtq::PointArray pts;
        DL::Point2d top = w.GetPointArr(base, pts, 1, 1, false);
        const std::vector<DL::Point2d> p = Points(pts);
        EXPECT_NEAR(base.y - p[1].y, 1.2, kTol) << type;
        // The base lies on the face from P0 through the top corner P3.
        const AcGeTol tol(kTol, AcGeTol::kDefaultEqualVector);
        EXPECT_TRUE(ge::isOnSegment(AcGePoint2d(base.x, base.y), AcGePoint2d(p[0].x, p[0].y),
                                    AcGePoint2d(p[3].x, p[3].y), tol))
            << type;
        EXPECT_NEAR(top.x, p[2].x, kTol);
        EXPECT_NEAR(top.y, p[2].y, kTol);
    }
}

TEST(DtqOutline, FacePolylineOfACutWall) {
    Dtq::CDtq w = Wall(Dtq::kZLS);
    EXPECT_EQ(w.For_GetPingJuGaoChengArr_wf({0, 10.0}, {0, 10.00005}, {}), 2);
    EXPECT_EQ(w.For_GetPingJuGaoChengArr_wf({0, 10.0}, {0, 10.5}, {}), 1);
    EXPECT_EQ(w.For_GetPingJuGaoChengArr_wf({0, 10.0}, {0, 9.5}, {}), 3);

    const DL::Point2d base = kBases[1];
    Dtq::PointArray pts;
    int index = 9;
    w.GetPingJuGaoChengArr_wf(base, pts, index, true); // a fill wall: nothing
    EXPECT_EQ(index, 0);
    EXPECT_EQ(pts.GetSize(), 0);

    w.m_bFill = false;
    w.m_nMaiShen = 1000;
    w.GetPingJuGaoChengArr_wf(base, pts, index, true);
    EXPECT_EQ(index, 1);
    ASSERT_EQ(pts.GetSize(), 4);
    EXPECT_EQ(pts[1].x, base.x);
    EXPECT_EQ(pts[1].y, base.y);

    // With a step 2 m up: the base below it comes after the foot.
    w.m_size.b2 = 300;
    w.m_size.h1 = 2000;
    w.m_size.N1 = 0.1;
    Dtq::PointArray step;
    w.GetPingJuGaoChengArr_wf(base, step, index, true);
    EXPECT_EQ(index, 1);
    ASSERT_EQ(step.GetSize(), 6);
    EXPECT_EQ(step[1].y, base.y);
    EXPECT_NEAR(step[2].y - base.y, 1.0, kTol); // the step, E = 1 m above the foot
}

TEST(DtqOutline, ExposedFacesOfFillWalls) {
    // 0.1 m outward of the back's top corner on a top of 0.5 m falling 5 %
    // outward: outward the remaining 0.4 to the face's corner, 0.02 down,
    // then down the face to its foot. 直立式 (b 1.0, h 3): its foot 0.5 out
    // from the top corner, 2.975 below it; with a toe step (b2 0.3 at h1
    // 1.0) the face steps out at 1.0 above the foot.
    const DL::Point2d base = kBases[1];
    struct Row {
        const char* name;
        Dtq::DtqType type;
        double b2;
        std::vector<DL::Point2d> outward; // after the base
    } rows[] = {
        {"直立式", Dtq::kZLS, 0, {{0.4, -0.02}, {0.9, -2.995}}},
        {"直立式 with a toe step",
         Dtq::kZLS,
         300,
         {{0.4, -0.02}, {0.4, -1.995}, {0.7, -1.995}, {0.9, -2.995}}},
    };
    for (const Row& row : rows) {
        Dtq::CDtq w = Wall(row.type);
        w.m_size.N0 = 0.05;
        w.m_size.b2 = row.b2;
        w.m_size.h1 = 1000;
        w.m_dDingWeiDist = 100;
        for (bool right : {false, true}) {
            const double sigma = right ? 1 : -1;
            Dtq::PointArray pts;
            w.GetPingJuGaoChengArr(base, pts, right);
            std::vector<DL::Point2d> want = {{0, 0}};
            for (const DL::Point2d& p : row.outward)
                want.emplace_back(sigma * p.x, p.y);
            SCOPED_TRACE(row.name);
            ExpectPoints(Points(pts), want, base);
        }
    }
}

TEST(DtqOutline, ExposedFacesOfCutWallsRunUpTheFaceTowardTheRoadThenOverTheTop) {
    // 直立式 h 3, b 1.0, b1 0.5, N0 0.05, buried 1 m: the face (battered
    // 0.5 over 2.975) toward the road, the back upright against the slope.
    // From the base on the face 1 m above the foot up to the top corner
    // (1.975 up, 0.332 toward the slope) and over the top outward to the
    // back's corner, 0.025 higher.
    const DL::Point2d base = kBases[1];
    Dtq::CDtq w = Wall(Dtq::kZLS);
    w.m_bFill = false;
    w.m_nMaiShen = 1000;
    w.m_size.N0 = 0.05;
    const double up = 3 - 0.025 - 1, out = 0.5 * up / 2.975;
    for (bool right : {false, true}) {
        const double sigma = right ? 1 : -1;
        Dtq::PointArray pts;
        w.GetPingJuGaoChengArr(base, pts, right);
        ExpectPoints(Points(pts), {{0, 0}, {sigma * out, up}, {sigma * (out + 0.5), up + 0.025}}, base);
        Dtq::PointArray outline;
        const DL::Point2d top = w.GetPointArr(base, outline, 1, 1, right);
        // The heel (P1) lies outward, under the back.
        EXPECT_NEAR(outline[1].x - base.x, sigma * (out + 0.5), kTol) << right;
        EXPECT_NEAR(top.x - base.x, sigma * (out + 0.5), kTol) << right;
    }
}

TEST(DtqOutline, HiddenFacesRunTheOtherWayRoundTheOutlineToWhereTheExposedOnesEnd) {
    // 直立式 h 3, b 1.0, b1 0.5, N0 0.05. In fill 0.1 m outward of the back's
    // top corner T′ (as ExposedFacesOfFillWalls): back along the top to T′,
    // down the upright back to the heel and along the base to the face's
    // foot. In cut buried 1 m (as ExposedFacesOfCutWalls...): down the face
    // to its foot, along the base to the heel under the back and up the back
    // to T′.
    // 仰斜式 of the same sizes with an upright back (N1 0), its connection
    // distance 0.6 m, more than its top is wide (kept, not cut back): the
    // base lies off the outline 0.1 m outward of the face's top corner T
    // and 0.005 under it; the hidden faces go on from T, where the exposed
    // ones first meet the outline, over the top to T′, down the back and
    // along the base to the face's foot.
    // In cut buried 0.2 m, less than its foot stands above its heel (h2
    // 0.4 m): the foot stands over the base 0.2 m above it; down to the
    // foot, along the base to the heel and up the back.
    const double toFoot = 0.5 / 2.975;
    const struct {
        const char* name;
        bool fill;
        std::vector<DL::Point2d> hidden; // after the base
        Dtq::DtqType type = Dtq::kZLS;
        double dist = 100, burial = 1000, h2 = 0;
    } rows[] = {
        {"in fill", true, {{-0.1, 0.005}, {-0.1, -2.995}, {0.9, -2.995}}},
        {"in cut", false, {{-toFoot, -1}, {1 - toFoot, -1}, {1 - toFoot, 2}}},
        {"仰斜式 in fill beyond its top", true, {{-0.1, 0.005}, {-0.6, 0.03}, {-0.6, -2.97}, {0.4, -2.97}},
         Dtq::kYXS, 600},
        {"仰斜式 in cut buried less than its foot", false, {{0, 0.2}, {1, -0.2}, {1, 2.8}}, Dtq::kYXS, 100, 200,
         400},
    };
    for (const auto& row : rows) {
        Dtq::CDtq w = Wall(row.type);
        w.m_bFill = row.fill;
        w.m_nMaiShen = static_cast<int>(row.burial);
        w.m_size.N0 = 0.05;
        w.m_size.N1 = 0;
        w.m_size.h2 = row.h2;
        w.m_dDingWeiDist = row.dist;
        for (const DL::Point2d& base : kBases)
            for (bool right : {false, true}) {
                SCOPED_TRACE(std::string(row.name) + (right ? " right" : " left"));
                const double sigma = right ? 1 : -1;
                Dtq::PointArray hidden, exposed;
                w.GetHiddenFaces(base, hidden, right);
                std::vector<DL::Point2d> want = {{0, 0}};
                for (const DL::Point2d& p : row.hidden)
                    want.emplace_back(sigma * p.x, p.y);
                ExpectPoints(Points(hidden), want, base);
                w.GetPingJuGaoChengArr(base, exposed, right);
                if (hidden.IsEmpty() || exposed.IsEmpty()) continue;
                EXPECT_NEAR(hidden[hidden.GetSize() - 1].x, exposed[exposed.GetSize() - 1].x, kTol);
            }
    }
    // A base that is no point of the outline has none.
    Dtq::CDtq none = Wall(Dtq::kZLS);
    none.m_size = Dtq::DtqSize{};
    Dtq::PointArray hidden;
    none.GetHiddenFaces(kBases[1], hidden, true);
    EXPECT_EQ(hidden.GetSize(), 0);
}

// 衡重式 in cut (h 6, h1 2.4, b 2.0, b1 0.6, b4 0.3, h4 1.2, N0 0.2, N2 N3
// 0.25), worked by hand from its local vertices P0 (0, 0), P1 (2.0, 0),
// P2 (2.9, 3.6), P3 (2.3, 3.6), P4 (1.7, 6.0), P5 (1.2, 5.9), P6 (0.3, 1.2),
// P7 (0, 1.2): the edge stands on its exposed front the burial above the
// base, on the toe's upright front P0–P7 when the burial is less than the
// toe's 1.2 (the design line then goes up it, over the toe and up the face),
// on the face P6–P5 above it; nothing of the wall toward the road stands
// above the edge. In offsets outward from the base.
TEST(DtqOutline, ACutWallsEdgeStandsOnItsExposedFrontAboveTheToe) {
    const struct {
        double burial;
        std::vector<DL::Point2d> line; // after the base
    } rows[] = {
        {1000, {{0, 0.2}, {0.3, 0.2}, {1.2, 4.9}, {1.7, 5.0}}},
        {1500, {{1.2 - (0.3 + 0.9 / 4.7 * 0.3), 4.4}, {1.7 - (0.3 + 0.9 / 4.7 * 0.3), 4.5}}},
    };
    Dtq::CDtq w;
    w.m_nType = Dtq::kHZS;
    w.m_bFill = false;
    w.m_size = Dtq::DtqSize{0.2, 0.3, 0.25, 0.25, 6000, 600, 2000, 0, 2400, 0, 0, 300, 1200};
    for (const auto& row : rows) {
        w.m_nMaiShen = static_cast<int>(row.burial);
        for (const DL::Point2d& base : kBases)
            for (bool right : {false, true}) {
                SCOPED_TRACE(std::to_string(row.burial) + (right ? " right" : " left"));
                const double sigma = right ? 1 : -1;
                Dtq::PointArray outline;
                w.GetPointArr(base, outline, 1, 1, right);
                ASSERT_EQ(outline.GetSize(), 8);
                EXPECT_NEAR(base.y - outline[0].y, row.burial / 1000, kTol) << "the foot";
                for (INT_PTR i = 0; i < outline.GetSize(); ++i)
                    if (sigma * (outline[i].x - base.x) < -kTol)
                        EXPECT_LT(outline[i].y, base.y) << "P" << i << " toward the road above the edge";
                Dtq::PointArray line;
                w.GetPingJuGaoChengArr(base, line, right);
                std::vector<DL::Point2d> want = {{0, 0}};
                for (const DL::Point2d& p : row.line)
                    want.emplace_back(sigma * p.x, p.y);
                ExpectPoints(Points(line), want, base);
            }
    }
}

// A user-defined wall as a designer draws it, its face on the left and its
// back on the right as the library's sketches draw a wall (metres): the
// toe's foot A (0, 0), the toe B (0, 0.5) and C (0.3, 0.5), the face up to
// D (0.6, 4.0), the level top to the back's corner E (1.2, 4.0), the back
// battered down to the heel F (2.0, −0.3) and the base back to A. Its rows
// (mm) run round it from the heel up the back (to E, D, C, B, A, F) or from
// the toe's foot up its front (to B, C, D, E, F, A); the wall stands 4.3 m
// high, its own height. Worked by hand in offsets outward from the base: in
// fill E stands at the base (with a connection distance of 0.2 m the base
// lies that far along the top toward D), the face outward, the heel 0.8
// under the road; in cut, buried 1 m above the heel, the base lies on the
// face 0.7 above A, 0.3 + 0.3·0.2/3.5 from its line, the face toward the
// road and the back against the slope.
TEST(DtqOutline, AUserDefinedWallStandsAsTheLibrarysWallsDoInFillAndInCut) {
    const std::vector<DL::Point2d> fromTheHeel = {{-800, 4300}, {-600, 0}, {-300, -3500},
                                                  {-300, 0},    {0, -500}, {2000, -300}};
    const std::vector<DL::Point2d> fromTheToe = {{0, 500},   {300, 0},     {300, 3500},
                                                 {600, 0},   {800, -4300}, {-2000, 300}};
    // The same polyline drawn from its foot A, the heel its first step,
    // and from its top's back corner E: the wall is its outline's extent
    // high, whichever vertex was drawn first.
    const std::vector<DL::Point2d> fromTheFoot = {{2000, -300}, {-800, 4300}, {-600, 0},
                                                  {-300, -3500}, {-300, 0},   {0, -500}};
    const std::vector<DL::Point2d> fromTheTop = {{-600, 0}, {-300, -3500}, {-300, 0},
                                                 {0, -500}, {2000, -300},  {-800, 4300}};
    const double c = 0.3 + 0.3 * 0.2 / 3.5;
    // A, B, C, D, E, F
    const std::vector<DL::Point2d> fill = {{1.2, -4.0}, {1.2, -3.5}, {0.9, -3.5},
                                           {0.6, 0},    {0, 0},      {-0.8, -4.3}};
    const std::vector<DL::Point2d> cut = {{-c, -0.7},      {-c, -0.2},      {0.3 - c, -0.2},
                                          {0.6 - c, 3.3}, {1.2 - c, 3.3},  {2.0 - c, -1.0}};
    // In cut buried 0.15 m, less than its foot A stands above its heel F:
    // the foot stands over the base, 0.15 m above it.
    const std::vector<DL::Point2d> underFoot = {{0, 0.15},   {0, 0.65},   {0.3, 0.65},
                                                {0.6, 4.15}, {1.2, 4.15}, {2.0, -0.15}};
    enum { A, B, C, D, E, F };
    const struct {
        const char* name;
        const std::vector<DL::Point2d>* steps;
        bool fill;
        double dist = 0; // the connection distance, mm
        double burial = 1000;
    } rows[] = {
        {"in cut buried 0.15 m, rows from the heel", &fromTheHeel, false, 0, 150},
        {"in cut buried 0.15 m, rows from the toe", &fromTheToe, false, 0, 150},
        {"in cut buried 0, rows from the top", &fromTheTop, false, 0, 0},
        {"in fill, rows from the heel", &fromTheHeel, true},
        {"in fill, rows from the toe", &fromTheToe, true},
        {"in fill 0.2 m along the top from its back end", &fromTheHeel, true, 200},
        {"in cut, rows from the heel", &fromTheHeel, false},
        {"in cut, rows from the toe", &fromTheToe, false},
        {"in fill, rows from the foot", &fromTheFoot, true},
        {"in fill, rows from the top", &fromTheTop, true},
        {"in fill 0.2 m along the top, rows from the top", &fromTheTop, true, 200},
        {"in cut, rows from the foot", &fromTheFoot, false},
        {"in cut, rows from the top", &fromTheTop, false},
    };
    for (const auto& row : rows) {
        Dtq::CDtq w;
        w.m_nType = Dtq::kCustom;
        w.m_bFill = row.fill;
        w.m_nMaiShen = static_cast<int>(row.burial);
        w.m_dDingWeiDist = row.dist;
        w.m_size.h = 4300;
        for (const DL::Point2d& step : *row.steps)
            w.m_ptArr.Add(step);
        const bool under = !row.fill && row.burial < 300;
        std::vector<DL::Point2d> corners = row.fill ? fill : under ? underFoot : cut;
        if (under && row.burial == 0)
            for (DL::Point2d& p : corners)
                p.y += 0.15;
        for (DL::Point2d& p : corners)
            p.x -= row.dist / 1000;
        std::vector<int> exposed = row.fill ? std::vector<int>{D, C, B, A}
                                   : under  ? std::vector<int>{A, B, C, D, E}
                                            : std::vector<int>{D, E};
        std::vector<int> hidden = row.fill ? std::vector<int>{F, A}
                                  : under  ? std::vector<int>{A, F, E}
                                           : std::vector<int>{C, B, A, F, E};
        if (row.dist > 0) hidden.insert(hidden.begin(), E);
        for (const DL::Point2d& base : kBases)
            for (bool right : {false, true}) {
                SCOPED_TRACE(std::string(row.name) + (right ? ", right" : ", left"));
                const double sigma = right ? 1 : -1;
                auto placed = [&](const std::vector<int>& which) {
                    std::vector<DL::Point2d> want = {{0, 0}};
                    for (int k : which)
                        want.emplace_back(sigma * corners[static_cast<std::size_t>(k)].x,
                                          corners[static_cast<std::size_t>(k)].y);
                    return want;
                };
                // Every corner once, nothing else (the closing vertex
                // repeats the first); drawn at scales of 2 across and 10 up
                // as well, the burial and the placing with them.
                for (const double across : {1.0, 2.0}) {
                    const double up = across == 1 ? 1 : 10;
                    Dtq::PointArray outline;
                    w.GetPointArr(base, outline, across, up, right);
                    for (const DL::Point2d& p : Points(outline)) {
                        int same = 0;
                        for (const DL::Point2d& q : corners)
                            if (std::fabs(p.x - base.x - sigma * across * q.x) < kTol &&
                                std::fabs(p.y - base.y - up * q.y) < kTol)
                                ++same;
                        EXPECT_EQ(same, 1) << across << ": " << (p.x - base.x) << " " << (p.y - base.y);
                    }
                    EXPECT_EQ(outline.GetSize(), 8);
                }
                Dtq::PointArray faces, behind;
                w.GetPingJuGaoChengArr(base, faces, right);
                ExpectPoints(Points(faces), placed(exposed), base);
                w.GetHiddenFaces(base, behind, right);
                ExpectPoints(Points(behind), placed(hidden), base);
            }
    }
}

TEST(DtqOutline, UserDefinedWallTakesTheWallHeight) {
    const DL::Point2d base = kBases[1];
    Dtq::CDtq w;
    w.m_nType = Dtq::kCustom;
    w.m_size.h = 8000;
    w.m_ptArr.Add(DL::Point2d(0, 1));
    w.m_ptArr.Add(DL::Point2d(0.5, 2));
    w.m_ptArr.Add(DL::Point2d(0.25, 1));
    Dtq::PointArray pts;
    DL::Point2d r = w.GetPointArr(base, pts, 1, 1, false);
    ASSERT_EQ(pts.GetSize(), 5); // origin, three steps, closing origin
    double lo = pts[0].y, hi = pts[0].y;
    for (INT_PTR i = 0; i < pts.GetSize(); ++i) {
        lo = std::min(lo, pts[i].y);
        hi = std::max(hi, pts[i].y);
    }
    EXPECT_NEAR(hi - lo, 8, kTol);
    // A fill wall is placed by its top: the highest vertex at the base.
    EXPECT_NEAR(pts[3].y, base.y, kTol);
    EXPECT_NEAR(r.x, pts[3].x, kTol); // the vertex of greatest x on this side

    Dtq::CDtq flat = w;
    flat.m_ptArr.RemoveAll();
    flat.m_ptArr.Add(DL::Point2d(500, 0));
    Dtq::PointArray none;
    flat.GetPointArr(base, none, 1, 1, false);
    EXPECT_EQ(none.GetSize(), 0); // no height: nothing to place
}

} // namespace
