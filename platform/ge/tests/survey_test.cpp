// ge at survey coordinates (x ≈ 500,000, y ≈ 3,000,000), where one rounding
// step of a northing is 4.7e-10, above the default point tolerance of 1e-10:
// the cases that failed there, each with its exact answer, and a sweep of
// segment–arc and arc–arc pairs against reference meetings computed once in
// 60-digit decimal arithmetic (survey_reference.py beside this file wrote
// survey_reference.inc).
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/compositecurve2d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Counts are right outside this band around tangency and ends (m).
constexpr double kBand = 1e-8;
// Positions are right within this where the crossing is well conditioned.
constexpr double kPosition = 1e-6;
// Below this sine of the crossing angle a crossing is ill conditioned: one
// rounding step of the data moves it by more than 4.7e-7 m.
constexpr double kWellConditioned = 1e-3;
// What a crossing may move by per unit of 1 / sine (rounding of the data
// relative to the curves, 1e-10 m and below).
constexpr double kRoundOff = 1e-10;

// An arc (centre x, y, radius, start, end, clockwise) from the numbers of a
// table row.
AcGeCircArc2d arc2d(const double* v) {
    return AcGeCircArc2d(AcGePoint2d(v[0], v[1]), v[2], v[3], v[4], AcGeVector2d::kXAxis, v[5] != 0);
}

// The same arc in space (in the XY plane, clockwise about −Z).
AcGeCircArc3d arc3d(const double* v) {
    return AcGeCircArc3d(AcGePoint3d(v[0], v[1], 0), v[5] != 0 ? -AcGeVector3d::kZAxis : AcGeVector3d::kZAxis,
                         AcGeVector3d::kXAxis, v[2], v[3], v[4]);
}

// The meeting points of the first curve (segment or arc) with the arc, in
// the plane or in space.
int meet2d(char kind, const double* first, const double* arc, AcGePoint2d pts[2]) {
    int n = 0;
    const AcGeCircArc2d a = arc2d(arc);
    if (kind == 'L')
        a.intersectWith(AcGeLineSeg2d(AcGePoint2d(first[0], first[1]), AcGePoint2d(first[2], first[3])), n,
                        pts[0], pts[1]);
    else
        arc2d(first).intersectWith(a, n, pts[0], pts[1]);
    return n;
}

int meet3d(char kind, const double* first, const double* arc, AcGePoint2d pts[2]) {
    int n = 0;
    AcGePoint3d p[2];
    const AcGeCircArc3d a = arc3d(arc);
    if (kind == 'L')
        a.intersectWith(AcGeLineSeg3d(AcGePoint3d(first[0], first[1], 0), AcGePoint3d(first[2], first[3], 0)),
                        n, p[0], p[1]);
    else
        arc3d(first).intersectWith(a, n, p[0], p[1]);
    for (int i = 0; i < n; ++i)
        pts[i] = p[i].convert2d();
    return n;
}

double nearest(const AcGePoint2d& p, const AcGePoint2d* pts, int n) {
    double best = INFINITY;
    for (int i = 0; i < n; ++i)
        best = std::min(best, p.distanceTo(pts[i]));
    return best;
}

// ------------------------------------------------------ the failed cases

TEST(GeAtSurveyCoordinates, MeetingsTable) {
    struct Row {
        const char* name;
        char kind;
        double first[6], arc[6];
        int count;
        AcGePoint2d at[2];
    } rows[] = {
        // The candidate lay 5e-10 from its own projection on the segment,
        // above the raw tolerance: the crossing was lost.
        {"a crossing inside the segment",
         'L',
         {513628.86899367813, 2998569.4415505542, 513629.5527876777, 2998570.2951148744},
         {501778.27849551133, 2999086.60243962, 11862.087529004695, 6.116854163228304, 6.264840036665751, 0},
         1,
         {{513629.0996877946, 2998569.729520713}}},
        // The foot of the centre was formed in absolute coordinates: the
        // two crossings became one point 0.9 mm from both.
        {"two crossings 1.8 mm apart, the segment all but tangent",
         'L',
         {507341.8067631032, 3004257.0348639768, 507341.11278734024, 3004257.9590918072},
         {500818.4859012334, 2999359.9810532513, 8156.889743828321, 5.60591042201411, 5.698384768302811, 1},
         2,
         {{507341.27056505583, 3004257.7489655125}, {507341.269472276, 3004257.7504208623}}},
        // The end slack was the raw tolerance over the radius: a segment
        // ending at the arc's end (rounded to doubles, 2e-10 off the circle)
        // missed it.
        {"a segment to the arc's end",
         'L',
         {504509.8895127523, 2997654.7970900554, 503642.6500953934, 2998943.5866814833},
         {502421.43455728056, 2993710.7716085715, 5373.427302739228, 4.584456433280684, 4.94166175527389, 1},
         1,
         {{503642.6500953934, 2998943.5866814833}}},
        {"arcs touching at an end",
         'A',
         {510434.71019155974, 2988355.6258616424, 27.56020747530872, 5.606810762730216, 11.606810762730216,
          0},
         {506816.0451026988, 2979132.562393072, 9899.379602037756, 5.088940463651854, 5.178054505220792, 1},
         1,
         {{510456.2029439751, 2988338.3740029107}}},
    };
    for (const Row& r : rows) {
        AcGePoint2d pts[2];
        for (const bool space : {false, true}) {
            SCOPED_TRACE(testing::Message() << r.name << (space ? " (in space)" : ""));
            const int n = space ? meet3d(r.kind, r.first, r.arc, pts) : meet2d(r.kind, r.first, r.arc, pts);
            ASSERT_EQ(n, r.count);
            for (int i = 0; i < n; ++i)
                EXPECT_LE(nearest(r.at[i], pts, n), kPosition);
            if (n == 2) {
                EXPECT_GT(pts[0].distanceTo(pts[1]), 1e-3); // two points, not one
            }
        }
    }
}

TEST(GeAtSurveyCoordinates, AnArcsOwnPointsAreOnIt) {
    // isOn and tangent compared the distance to the raw 1e-10: 8.2 % of an
    // arc's own points (evalPoint) were refused.
    const AcGeCircArc2d arc(AcGePoint2d(499542.2291654979, 3001758.329916282), 3059.662407968091,
                            5.832041740411804, 5.948261376907156);
    const AcGeCircArc3d inSpace(AcGePoint3d(499542.2291654979, 3001758.329916282, 0), AcGeVector3d::kZAxis,
                                AcGeVector3d::kXAxis, 3059.662407968091, 5.832041740411804,
                                5.948261376907156);
    std::vector<double> params{5.850516356209491};
    for (int i = 0; i <= 400; ++i)
        params.push_back(arc.startAng() + (arc.endAng() - arc.startAng()) * i / 400);
    int refused = 0;
    for (double t : params) {
        const AcGePoint2d p = arc.evalPoint(t);
        AcGeLine2d line;
        AcGeLine3d line3;
        double param = 0;
        if (!arc.isOn(p) || !arc.tangent(p, line) || !arc.isOn(p, param) ||
            !inSpace.isOn(inSpace.evalPoint(t)) || !inSpace.tangent(inSpace.evalPoint(t), line3))
            ++refused;
        else
            EXPECT_NEAR(param, t, 1e-12);
    }
    EXPECT_EQ(refused, 0);
    // A point a micron off is not on it.
    AcGeLine2d line;
    const AcGePoint2d off = arc.evalPoint(5.850516356209491) + AcGeVector2d(0, 1e-6);
    EXPECT_FALSE(arc.isOn(off));
    EXPECT_FALSE(arc.tangent(off, line));
}

TEST(GeAtSurveyCoordinates, ThreePointsTable) {
    struct Row {
        const char* name;
        AcGePoint2d p1, p2, p3;
        bool arc;
    } rows[] = {
        // The middle point lies 1.4e-10 from the chord: an arc of radius
        // 3.5e15 whose end missed the third point by 1.7 m.
        {"practically collinear",
         {499027.17556021933, 2998208.073493632},
         {499528.99823876756, 2999073.044012953},
         {500030.8209173157, 2999938.0145322746},
         false},
        // 1e-8 off the chord: beyond the point tolerance, but of radius
        // 6e13, beyond ge::kMaxArcRadius.
        {"a radius beyond the limit",
         {499027.17556021933, 2998208.073493632},
         {499528.99823876756 + 1e-8, 2999073.044012953},
         {500030.8209173157, 2999938.0145322746},
         false},
        {"a road curve of radius 1000",
         {501000, 3000000},
         {501000 - 1000 * std::sin(0.5), 3000000 - 1000 + 1000 * std::cos(0.5)},
         {501000 - 1000 * std::sin(1.0), 3000000 - 1000 + 1000 * std::cos(1.0)},
         true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AcGeCircArc2d arc;
        AcGe::ErrorCondition error;
        arc.set(r.p1, r.p2, r.p3, error);
        AcGeCircArc3d arc3;
        AcGe::ErrorCondition error3;
        arc3.set(AcGePoint3d(r.p1.x, r.p1.y, 0), AcGePoint3d(r.p2.x, r.p2.y, 0),
                 AcGePoint3d(r.p3.x, r.p3.y, 0), error3);
        EXPECT_EQ(error, r.arc ? AcGe::kOk : AcGe::kLinearlyDependentArg1Arg2Arg3);
        EXPECT_EQ(error3, error);
        if (!r.arc) {
            EXPECT_EQ(arc.radius(), 1.0); // unchanged
            continue;
        }
        EXPECT_NEAR(arc.radius(), 1000, 1e-9);
        EXPECT_TRUE(arc.startPoint().isEqualTo(r.p1));
        EXPECT_TRUE(arc.endPoint().isEqualTo(r.p3));
        EXPECT_TRUE(arc.isOn(r.p2));
    }
}

AcGeCompositeCurve2d chainOf(std::initializer_list<std::array<double, 3>> vertices) {
    AcGeCompositeCurve2d c;
    const std::vector<std::array<double, 3>> v(vertices);
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        const AcGePoint2d a(v[i][0], v[i][1]), b(v[i + 1][0], v[i + 1][1]);
        if (v[i][2] == 0)
            c.append(AcGeLineSeg2d(a, b));
        else
            c.append(AcGeCircArc2d(a, b, v[i][2]));
    }
    return c;
}

TEST(GeAtSurveyCoordinates, OffsetsTable) {
    struct Row {
        const char* name;
        AcGeCompositeCurve2d chain;
        double distance;
        int pieces; // 0: no offset
        double length;
    } rows[] = {
        // An inner offset of 24.4 m beyond the arc's radius of 16.6 m: the
        // arc vanished and the fillet about the corner before it left a
        // 12.4 m gap. Its neighbours' offsets would have to run backwards to
        // meet: they vanish too, and so does the offset (every point of them
        // lies within 20.2 m of the hook).
        {"a hook swallowed by its inner offset",
         chainOf({{501654.37813152676, 2998329.666265199, 0},
                  {501648.22361918027, 2998340.87493745, 0.686684712283291},
                  {501617.47767752205, 2998336.704750962, 0},
                  {501615.3335774841, 2998327.6503214315, 0}}),
         -24.41927391542249, 0, 0},
        // A 2.6 m segment at a kinked corner, on the inside of the kink: its
        // offset lies within the distance of the arc, and the arc's begins
        // where it leaves the circle of 21.6 m about the segment's start
        // (the length from 60-digit arithmetic).
        {"a short segment inside a kink",
         chainOf({{498182.3771824232, 2998783.7582902345, 0},
                  {498181.9317161517, 2998786.3543441584, 0.13894597932175404},
                  {499124.6008583356, 3000042.8059162395, 0}}),
         21.567809905751382, 1, 1594.2461033841},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AcGeCurve2dPtrArray out;
        r.chain.getTrimmedOffset(r.distance, out);
        ASSERT_EQ(out.length(), r.pieces == 0 ? 0 : 1);
        if (r.pieces == 0) continue;
        const auto* c = static_cast<AcGeCompositeCurve2d*>(out[0]);
        EXPECT_EQ(c->numCurves(), r.pieces);
        EXPECT_NEAR(c->length(), r.length, 1e-6);
        delete out[0];
    }
}

// ------------------------------------------------------------- the sweep

struct SweepRow {
    char kind;       // 'L' segment–arc, 'A' arc–arc
    double first[6]; // x0, y0, x1, y1 of the segment; or the first arc
    double arc[6];   // centre x, y, radius, start, end, clockwise
    int count;
    double at[4]; // the meeting points, x and y
    double ends, tangency, sine;
    bool touch;
    double touchAt[2];
};

const SweepRow kSweep[] = {
#include "survey_reference.inc"
};

TEST(GeAtSurveyCoordinates, SweepAgainstTheReference) {
    int checkedCounts = 0, checkedPoints = 0, touches = 0;
    double worstWell = 0, worstTouch = 0;
    for (const SweepRow& r : kSweep) {
        const AcGePoint2d ref[2] = {{r.at[0], r.at[1]}, {r.at[2], r.at[3]}};
        for (int way = 0; way < 3; ++way) {
            // In the plane, in space, and for two arcs the other way round.
            if (way == 2 && r.kind != 'A') continue;
            AcGePoint2d pts[2];
            const int n = way == 1   ? meet3d(r.kind, r.first, r.arc, pts)
                          : way == 0 ? meet2d(r.kind, r.first, r.arc, pts)
                                     : meet2d('A', r.arc, r.first, pts);
            SCOPED_TRACE(testing::Message() << "row " << (&r - kSweep) << " way " << way);
            const bool clear = r.ends >= kBand && r.tangency >= kBand;
            if (clear) {
                EXPECT_EQ(n, r.count);
                ++checkedCounts;
            }
            // No crossing lost (where the two are apart, outside the band
            // of tangency), positions within the rounding of the data.
            if (r.tangency >= kBand)
                for (int i = 0; i < r.count; ++i) {
                    const double off = nearest(ref[i], pts, n);
                    EXPECT_LE(off, std::max(kPosition, kRoundOff / r.sine)) << "point " << i;
                    if (r.sine >= kWellConditioned && clear) worstWell = std::max(worstWell, off);
                    ++checkedPoints;
                }
            // Curves built to touch at an end meet there.
            if (r.touch) {
                const double off = nearest(AcGePoint2d(r.touchAt[0], r.touchAt[1]), pts, n);
                EXPECT_LE(off, kPosition);
                worstTouch = std::max(worstTouch, off);
                ++touches;
            }
        }
    }
    RecordProperty("counts_checked", std::to_string(checkedCounts));
    RecordProperty("points_checked", std::to_string(checkedPoints));
    RecordProperty("touches_checked", std::to_string(touches));
    auto metres = [](double v) {
        std::ostringstream text;
        text << std::setprecision(3) << v;
        return text.str();
    };
    RecordProperty("worst_well_conditioned_m", metres(worstWell));
    RecordProperty("worst_touch_m", metres(worstTouch));
    EXPECT_LE(worstWell, kPosition);
}

} // namespace
