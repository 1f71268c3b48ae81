// The two clothoid series the curve data rests on, against reference points
// computed once in 40-digit arithmetic (clothoid_reference.py beside this
// file: mpmath's Fresnel integrals at 40 digits, printed to 25), over the
// turnings (up to 2π) and lengths (up to 1,000) the suite uses; and the
// element's points of spirals that wind about themselves (turnings up to
// 10,000), against points computed two independent ways
// (clothoid_winding_reference.py).
#include "curvetest.h"

#include "roadcore/curves/curveelement.h"
#include "roadcore/curves/curveformulas.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using curvetest::kPi;

struct Reference {
    double l, theta, x, y; // theta: the turning from the origin, l²/(2A²)
};

const Reference kReference[] = {
    {1, 0.001, 0.9999999000000046296295228, 0.0003333333095238102813852682},
    {1, 0.125, 0.9984386298732051156304495, 0.04162018680354726857733947},
    {1, 0.5, 0.9752876882003445449753335, 0.1637140473757005852532915},
    {1, 1, 0.9045242379002720814747884, 0.3102683017233811018081524},
    {1, kPi / 2, 0.7798934003768228294742064, 0.4382591473903547660767567},
    {1, kPi, 0.3739828334157323327045216, 0.5048545941136865325864297},
    {1, 2 * kPi, 0.2441267030376703772501118, 0.1717078391818491210976504},
    {50, 0.001, 49.99999500000023148147614, 0.01666666547619051406926341},
    {50, 0.125, 49.92193149366025578152247, 2.081009340177363428866973},
    {50, 0.5, 48.76438441001722724876668, 8.185702368785029262664577},
    {50, 1, 45.22621189501360407373942, 15.51341508616905509040762},
    {50, kPi / 2, 38.99467001884114147371032, 21.91295736951773830383783},
    {50, kPi, 18.69914167078661663522608, 25.24272970568432662932148},
    {50, 2 * kPi, 12.20633515188351886250559, 8.58539195909245605488252},
    {200, 0.001, 199.9999800000009259259046, 0.06666666190476205627705363},
    {200, 0.125, 199.6877259746410231260899, 8.324037360709453715467894},
    {200, 0.5, 195.0575376400689089950667, 32.74280947514011705065831},
    {200, 1, 180.9048475800544162949577, 62.05366034467622036163048},
    {200, kPi / 2, 155.9786800753645658948413, 87.65182947807095321535134},
    {200, kPi, 74.79656668314646654090432, 100.9709188227373065172859},
    {200, 2 * kPi, 48.82534060753407545002235, 34.34156783636982421953008},
    {1000, 0.001, 999.9999000000046296295228, 0.3333333095238102813852682},
    {1000, 0.125, 998.4386298732051156304495, 41.62018680354726857733947},
    {1000, 0.5, 975.2876882003445449753335, 163.7140473757005852532915},
    {1000, 1, 904.5242379002720814747884, 310.2683017233811018081524},
    {1000, kPi / 2, 779.8934003768228294742064, 438.2591473903547660767567},
    {1000, kPi, 373.9828334157323327045216, 504.8545941136865325864297},
    {1000, 2 * kPi, 244.1267030376703772501118, 171.7078391818491210976504},
};

// How far each series lies from the reference at most. When this test was
// written the element series (stopping after a term of 1e-10) lay within
// 1.3e-12 of it and CalHhqxPt's twenty terms within 1.4e-12 (rounding in the
// alternating sums at 1,000 and 2π); the bound keeps both well inside the
// 1e-9 m the suite asks of a clothoid point.
TEST(ClothoidSeries, DistanceFromTheReference) {
    double elementSeries = 0, twentyTerms = 0;
    for (const Reference& row : kReference) {
        const double A = row.l / std::sqrt(2 * row.theta);
        HhQx::CQxdy spiral;
        spiral.nType = 2;
        spiral.A = A;
        const AcGePoint2d c = spiral.CalcSpiralCoord(row.l);
        elementSeries = std::max(elementSeries, std::hypot(c.x - row.x, c.y - row.y));
        // The same clothoid as CalHhqxPt takes it: length l to radius A²/l.
        double x = 0, y = 0;
        HhqxGlobe::CalHhqxPt(row.l, row.l, A * A / row.l, 20, x, y);
        twentyTerms = std::max(twentyTerms, std::hypot(x - row.x, y - row.y));
    }
    RecordProperty("element_series_max_distance", std::to_string(elementSeries));
    RecordProperty("twenty_terms_max_distance", std::to_string(twentyTerms));
    EXPECT_LE(elementSeries, 1e-11);
    EXPECT_LE(twentyTerms, 1e-11);
}

// Spirals turning from 3 to 10,000 radians from their origin, as a file can
// give them (a .icd spiral of A 50 ending at radius 1 turns 1,250): the
// series' terms grow as e^τ there, so the element takes the Fresnel form
// beyond a half turn. Rows: length, parameter (both exact), x, y.
struct WindingReference {
    double l, A, x, y;
};

const WindingReference kWinding[] = {
    {5, 2, 1.888127829510239790704586, 2.53085557369140448547729}, // τ 3.125
    {1000, 390, 343.2638393182200902936075, 491.9141943821661667430011}, // τ 3.28731
    {8, 3, 2.345579746394885601377644, 3.699483343968233255060973}, // τ 3.55556
    {1, 0.25, 0.2832829896958256818535377, 0.2268783549883301971693264}, // τ 8.0
    {50, 10, 8.652162301569502161076403, 6.880970902337670801067182}, // τ 12.5
    {200, 20, 17.1806751295004717091328, 15.80042309966746812429848}, // τ 50.0
    {1000, 50, 42.12509931884498086581249, 43.09885751366141590412508}, // τ 200.0
    {100, 2.5, 2.271457856047230763592695, 2.243540329901823359418903}, // τ 800.0
    {2500, 50, 43.96443487326126080655873, 43.37344879370569895283923}, // τ 1250.0
    {1000, 7.5, 6.592167108924067401847383, 6.660486517485880839469889}, // τ 8888.89
    {5000, 35.5, 31.30674418154399757140756, 31.66034737263092080202657}, // τ 9918.67
};

// Both sides of the switch at a half turn and far beyond it: within a few
// units in the last place of the length (the series gave no number from a
// turning of about 700 on, and was off by metres from 30).
TEST(ClothoidPoints, WindingSpiralsLieOnTheReference) {
    double worst = 0;
    for (const WindingReference& row : kWinding) {
        HhQx::CQxdy spiral;
        spiral.nType = 2;
        spiral.A = row.A;
        const AcGePoint2d c = spiral.CalcSpiralCoord(row.l);
        ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.y)) << row.l << " " << row.A;
        const double off = std::hypot(c.x - row.x, c.y - row.y) / row.l;
        EXPECT_LE(off, 1e-14) << row.l << " " << row.A;
        worst = std::max(worst, off);
        // The clothoid is odd in its length.
        const AcGePoint2d back = spiral.CalcSpiralCoord(-row.l);
        EXPECT_EQ(back.x, -c.x);
        EXPECT_EQ(back.y, -c.y);
    }
    RecordProperty("winding_max_distance_per_length", std::to_string(worst));
}

// Every finite turning gives a finite point near the asymptotic point
// A·√π/2·(1, 1) once the spiral winds tightly; a turning that is no number
// (no parameter, a length that is none) gives none.
TEST(ClothoidPoints, EveryFiniteTurningGivesAFinitePoint) {
    HhQx::CQxdy spiral;
    spiral.nType = 2;
    for (const double A : {1e-3, 1.0, 50.0}) {
        spiral.A = A;
        const double pole = A * std::sqrt(kPi) / 2;
        for (const double tau : {1e4, 1e8, 1e12, 1e100, 1e300}) {
            const double l = A * std::sqrt(2 * tau);
            if (!std::isfinite(l)) continue;
            const AcGePoint2d c = spiral.CalcSpiralCoord(l);
            ASSERT_TRUE(std::isfinite(c.x) && std::isfinite(c.y)) << A << " " << tau;
            // Within A²/l (the radius there) of the pole, and a bit.
            EXPECT_LE(std::hypot(c.x - pole, c.y - pole), A * A / l * 1.01 + 4 * pole * 1e-16) << A << " " << tau;
        }
    }
    spiral.A = 0;
    const AcGePoint2d none = spiral.CalcSpiralCoord(10);
    EXPECT_FALSE(std::isfinite(none.x) && std::isfinite(none.y));
    spiral.A = 50;
    const AcGePoint2d nan = spiral.CalcSpiralCoord(std::nan(""));
    EXPECT_FALSE(std::isfinite(nan.x) && std::isfinite(nan.y));
    EXPECT_EQ(spiral.CalcSpiralCoord(0).x, 0);
}

} // namespace
