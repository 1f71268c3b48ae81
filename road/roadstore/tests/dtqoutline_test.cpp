#include "roadstore/dtq.h"

#include "ge/getol.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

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

TEST(DtqOutline, FillWallOfType1IsMirroredOntoTheBase) {
    for (const DL::Point2d& base : kBases) {
        Dtq::CDtq w = Wall(Dtq::kYXS);
        Dtq::PointArray pts;
        DL::Point2d r = w.GetPointArr(base, pts, 1, 1, false);
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.y, 0);
        // (10.5, 97), (9.5, 97), (9.5, 100), (10, 100) at the base (10, 100).
        ExpectPoints(Points(pts), {{0.5, -3}, {-0.5, -3}, {-0.5, 0}, {0, 0}}, base);

        Dtq::PointArray same;
        w.GetPointArr(base, same, 1, 1, true); // the side of the wall: not mirrored
        ExpectPoints(Points(same), {{-0.5, -3}, {0.5, -3}, {0.5, 0}, {0, 0}}, base);

        Dtq::PointArray scaled;
        w.GetPointArr(base, scaled, 2, 10, true);
        ExpectPoints(Points(scaled), {{-1, -30}, {1, -30}, {1, 0}, {0, 0}}, base);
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
        // T′ (P2) lies at the base when the distance is cut to the width.
        const double expected = type == Dtq::kYXS ? -0.3 : 0;
        EXPECT_NEAR(pts[2].x - base.x, expected, kTol) << type;
        EXPECT_NEAR(pts[2].y - base.y, 0, kTol) << type;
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
    const DL::Point2d base = kBases[1];
    Dtq::CDtq w = Wall(Dtq::kZLS);
    w.m_size.N0 = 0.05;
    w.m_dDingWeiDist = 100;
    Dtq::PointArray pts;
    w.GetPingJuGaoChengArr(base, pts, true);
    ASSERT_EQ(pts.GetSize(), 3);
    EXPECT_NEAR(pts[1].x - base.x, 0.4, kTol); // the rest of the top
    EXPECT_NEAR(pts[1].y - base.y, 0.02, kTol);
    EXPECT_NEAR(pts[2].x, pts[1].x, kTol); // straight down the wall's height
    EXPECT_NEAR(pts[1].y - pts[2].y, 3, kTol);

    Dtq::PointArray left;
    w.GetPingJuGaoChengArr(base, left, false);
    EXPECT_NEAR(left[1].x - base.x, -0.4, kTol);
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
