// The two clothoid series the curve data rests on, against reference points
// computed once in 40-digit arithmetic (clothoid_reference.py beside this
// file: mpmath's Fresnel integrals at 40 digits, printed to 25), over the
// turnings (up to 2π) and lengths (up to 1,000) the suite uses.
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

} // namespace
