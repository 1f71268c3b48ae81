// The scene's value types: rectangles, box crossing, vectors and the turn of
// PerpVector.
#include "scene3d/openglutils.h"
#include "scene3d/scenegeom.h"

#include "ge/getol.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Large offsets, at which a double has fewer digits left for the fraction. Whole and half numbers
// are still exact here, so many checks can compare for equality.
constexpr double kX0 = 500000, kY0 = 3000000;

// Pass the size of the coordinates that went into a result, not of the result itself: a distance
// of 5 between survey points is checked with Tol(kY0).
double Tol(double magnitude) {
    return ge::pointTol(AcGeContext::gTol, magnitude);
}

// Coordinates are relative to the lower left corner of the rectangle, which the test shifts.
struct InsideCase {
    double x, y;
    bool inside;
};

TEST(SceneRectangle, OnlyPointsStrictlyInsideAreInside) {
    const InsideCase cases[] = {{5, 2, true}, {0, 2, false}, {10, 2, false}, {5, 5, false}, {5, 0, false},
                                {-1, 2, false}, {5, 6, false}, {9.5, 4.5, true}};
    // The same rectangle near the origin and at survey coordinates.
    for (const double dx : {0.0, kX0}) {
        const double dy = dx == 0 ? 0 : kY0;
        // The arguments are left, right, top, bottom, so the larger y comes before the smaller.
        const CGeRectangle r(dx + 0, dx + 10, dy + 5, dy + 0);
        EXPECT_EQ(r.GetWidth(), 10);
        EXPECT_EQ(r.GetHeight(), 5);
        for (const InsideCase& c : cases) {
            SCOPED_TRACE(testing::Message() << dx << ": " << c.x << ", " << c.y);
            // The z of 99 must make no difference.
            EXPECT_EQ(r.IsPointInside(CGePoint3d(dx + c.x, dy + c.y, 99)), c.inside);
        }
    }
    const CGeRectangle empty;
    EXPECT_FALSE(empty.IsPointInside(CGePoint3d()));
    const CGeRectangle copy(CGeRectangle(1, 2, 3, 4));
    EXPECT_EQ(copy.m_minX, 1);
    EXPECT_EQ(copy.m_maxX, 2);
    EXPECT_EQ(copy.m_maxY, 3);
    EXPECT_EQ(copy.m_minY, 4);
}

// a and b are opposite ends of one box, c and d of the other, in either order.
struct CrossCase {
    double a[2], b[2], c[2], d[2];
    bool cross;
};

TEST(SceneCrossRect, BoxesThatOverlapOrTouchCross) {
    const CrossCase cases[] = {
        {{0, 0}, {2, 2}, {2, 2}, {3, 5}, true},   // touching at a corner
        {{0, 0}, {1, 1}, {2, 2}, {3, 3}, false},  // apart on both axes
        {{2, 2}, {0, 0}, {3, 5}, {1, 1}, true},   // ends in any order
        {{0, 0}, {4, 1}, {1, 2}, {3, 3}, false},  // overlapping in x only
        {{0, 0}, {1, 4}, {2, 1}, {3, 3}, false},  // overlapping in y only
        {{0, 0}, {4, 0}, {2, -1}, {2, 1}, true},  // a cross of flat boxes
    };
    for (const double dx : {0.0, kX0}) {
        const double dy = dx == 0 ? 0 : kY0;
        for (const CrossCase& c : cases) {
            auto p = [&](const double (&v)[2]) { return CGePoint3d(dx + v[0], dy + v[1], 0); };
            SCOPED_TRACE(testing::Message() << dx << ": " << c.a[0] << "," << c.a[1] << " " << c.c[0] << "," << c.c[1]);
            EXPECT_EQ(COpenGlUtils::CrossRect(p(c.a), p(c.b), p(c.c), p(c.d)), c.cross);
            // Swapping the two boxes must not change the answer.
            EXPECT_EQ(COpenGlUtils::CrossRect(p(c.c), p(c.d), p(c.a), p(c.b)), c.cross);
        }
    }
}

TEST(SceneVector, PerpVectorTurnsClockwiseJustShortOfAQuarter) {
    // The turn is 1.570796325, short of pi / 2 by about 1.79e-9.
    const double shortfall = std::numbers::pi / 2 - 1.570796325;
    const CGeVector3d perp = CGeVector3d(10, 0, 0).PerpVector();
    EXPECT_NEAR(perp.x, 10 * shortfall, Tol(1));
    EXPECT_NEAR(perp.y, -10, Tol(10));
    EXPECT_EQ(perp.z, 0);
    // The tolerance above could also let an exact quarter turn pass; this bound needs the real
    // offset, 10 * 1.79e-9 = 1.79e-8.
    EXPECT_GT(perp.x, 1.7e-8);
    const CGeVector3d unit = perp.Normal();
    EXPECT_NEAR(unit.x, shortfall, Tol(1));
    EXPECT_NEAR(unit.y, -1, Tol(1));
    EXPECT_NEAR(unit.Length(), 1, Tol(1));
    // z is carried through.
    const CGeVector3d lifted = CGeVector3d(0, 2, 7).PerpVector();
    EXPECT_NEAR(lifted.x, 2, Tol(2));
    EXPECT_NEAR(lifted.y, 2 * shortfall, Tol(1));
    EXPECT_EQ(lifted.z, 7);
}

TEST(SceneVector, DotLeavesZOutAndTheZeroVectorHasNoDirection) {
    // 1 * 4 + 2 * 5 = 14; counting z would give 32.
    EXPECT_EQ(CGeVector3d(1, 2, 3).Vector3Dot(CGeVector3d(4, 5, 6)), 14);
    EXPECT_EQ(CGeVector3d(3, 4, 12).Length(), 13);
    const CGeVector3d zero = CGeVector3d().Normal();
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_EQ(zero.z, 0);
    const CGeVector3d scaled = CGeVector3d(1, -2, 3) * 2.5;
    EXPECT_EQ(scaled.y, -5);
    EXPECT_EQ(scaled.z, 7.5);
}

TEST(SceneMatrix, TransformUsesTheOldValuesAndOnlyAxisTwoRotates) {
    CGeMatrix3d m;
    for (int i = 0; i < 16; ++i) m.m[i] = i + 1;
    CGeVector3d v(1, 2, 3);
    // Changes v in place, so the unused result is no loss.
    v* m;
    // Rows (1 2 3 4), (5 6 7 8), (9 10 11 12).
    EXPECT_EQ(v.x, 1 + 4 + 9 + 4);
    // Would be 131 instead of 46 if the new x, 18, were used in place of the old 1.
    EXPECT_EQ(v.y, 5 + 12 + 21 + 8);
    EXPECT_EQ(v.z, 9 + 20 + 33 + 12);

    CGeMatrix3d other;
    other.SetRotation(1, 0);
    for (double e : other.m) EXPECT_EQ(e, 0);
    // Starts from the filled matrix, so that entries SetRotation leaves alone can be told from
    // ones it clears.
    CGeMatrix3d turn = m;
    turn.SetRotation(std::numbers::pi / 2, 2);
    // The cosine of the double nearest pi / 2 is tiny but not zero, while its sine rounds to
    // exactly 1; hence one tolerance and one exact check.
    EXPECT_NEAR(turn.m[0], 0, Tol(1));
    EXPECT_EQ(turn.m[1], 1);
    EXPECT_EQ(turn.m[4], -1);
    EXPECT_EQ(turn.m[10], 1);
    EXPECT_EQ(turn.m[15], 1);
    EXPECT_EQ(turn.m[2], 3); // the rest stays
    EXPECT_EQ(turn.m[11], 12);
}

TEST(ScenePoint, PointsAndVectorsAtSurveyCoordinates) {
    const CGePoint3d a(kX0 + 3, kY0 + 4, 10), b(kX0, kY0, 10);
    const CGeVector3d d = a - b;
    EXPECT_EQ(d.x, 3);
    EXPECT_EQ(d.y, 4);
    // The subtraction happens at survey size, so the tolerance follows kY0.
    EXPECT_NEAR(a.DistanceTo(b), 5, Tol(kY0));
    const CGePoint3d back = (b + d) - d;
    EXPECT_NEAR(back.x, b.x, Tol(kX0));
    EXPECT_NEAR(back.y, b.y, Tol(kY0));
    EXPECT_EQ(back.z, 10);
}

} // namespace
