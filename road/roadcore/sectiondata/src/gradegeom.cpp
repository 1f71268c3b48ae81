// Grades, vertical curves and design elevations on a design grade line.
#include "roadcore/sectiondata/profiledata.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/startup.h"

#include "commonkit/strtools.h"
#include "db/dbents.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

#include <cmath>
#include <limits>
#include <memory>

namespace ZDM {

namespace {

bool Parabolic() {
    return g_nVerticalCurveFormula == 1;
}

// |w| zero within the common comparison tolerance.
bool IsZeroAngle(double w) {
    return KV::IsDoubleEQ(w, 0.0, -1.0);
}

double StakeTol() {
    return DL::GetDoublePrec(-1);
}

} // namespace

bool CZdmSjgFile::BgsGetPreSlp(int index, double& grade) const {
    if (index <= 0 || index >= gradePoints.GetSize()) return false;
    const double ds = S(index) - S(index - 1);
    if (!(ds > 0)) return false;
    grade = (Z(index) - Z(index - 1)) / ds;
    return true;
}

bool CZdmSjgFile::BgsGetSuccSlp(int index, double& grade) const {
    if (index < 0 || index >= gradePoints.GetSize() - 1) return false;
    const double ds = S(index + 1) - S(index);
    if (!(ds > 0)) return false;
    grade = (Z(index + 1) - Z(index)) / ds;
    return true;
}

bool CZdmSjgFile::BgsGetAngle(int index, double& w) const {
    double gb = 0, ga = 0;
    if (!BgsGetPreSlp(index, gb) || !BgsGetSuccSlp(index, ga)) return false;
    double a = Parabolic() ? gb - ga : std::atan(gb) - std::atan(ga);
    // An infinite or undefined grade (elevations a file may hold) has no angle.
    if (!std::isfinite(a)) return false;
    // Folded into [-π, π] by reflection, keeping the sign (by remainder: a
    // huge angle would never step down by whole turns).
    if (a > 0) {
        if (a > ge::kTwoPi) a = std::fmod(a, ge::kTwoPi);
        if (a > ge::kPi) a = ge::kTwoPi - a;
    } else {
        if (a < -ge::kTwoPi) a = std::fmod(a, ge::kTwoPi);
        if (a < -ge::kPi) a = -ge::kTwoPi - a;
    }
    w = a;
    return true;
}

bool CZdmSjgFile::BgsGetT(int index, double& t) const {
    double w = 0;
    if (!BgsGetAngle(index, w)) return false;
    const double r = gradePoints[index].radius;
    t = Parabolic() ? w * r / 2 : r * std::tan(w / 2);
    return true;
}

bool CZdmSjgFile::BgsGetE(int index, double& e) const {
    double w = 0;
    if (!BgsGetAngle(index, w)) return false;
    const double r = gradePoints[index].radius;
    e = Parabolic() ? w * (w * r) / 8 : r * (1 / std::cos(w / 2) - 1);
    if (w < 0) e = -e;
    return true;
}

bool CZdmSjgFile::BgsGetK(int index, double& k) const {
    double w = 0;
    if (!BgsGetAngle(index, w)) return false;
    k = gradePoints[index].radius * w;
    return true;
}

bool CZdmSjgFile::BgsGetVCurveLen(int index, double& before, double& after) const {
    double t = 0, gb = 0, ga = 0;
    if (!BgsGetT(index, t)) return false;
    if (Parabolic()) {
        // The parabola's tangent length is horizontal already: the curve
        // runs from T before the point to T after it.
        before = after = std::fabs(t);
        return true;
    }
    // The circle's tangents lie along the grades: their horizontal
    // projections.
    BgsGetPreSlp(index, gb);
    BgsGetSuccSlp(index, ga);
    before = std::fabs(t) / std::sqrt(1 + gb * gb);
    after = std::fabs(t) / std::sqrt(1 + ga * ga);
    return true;
}

bool CZdmSjgFile::BgsGetRange(int index, double& from, double& to) const {
    double before = 0, after = 0;
    if (!BgsGetVCurveLen(index, before, after)) return false;
    from = S(index) - before;
    to = S(index) + after;
    return true;
}

bool CZdmSjgFile::BgsGetPreSuccLen(int index, double& before, double& after) const {
    if (!Valid(index)) return false;
    const int n = static_cast<int>(gradePoints.GetSize());
    // The halves of a point's curve; 0 for a point without one.
    auto halves = [this](int i, double& b, double& a) {
        b = a = 0;
        if (!BgsGetVCurveLen(i, b, a)) b = a = 0;
    };
    double b = 0, a = 0;
    halves(index, b, a);
    before = 0;
    after = 0;
    if (index > 0) {
        double pb = 0, pa = 0;
        halves(index - 1, pb, pa);
        before = S(index) - S(index - 1) - b - pa;
    }
    if (index < n - 1) {
        double nb = 0, na = 0;
        halves(index + 1, nb, na);
        after = S(index + 1) - S(index) - a - nb;
    }
    return true;
}

bool CZdmSjgFile::BgsGetDeltaX(int index, double& length) const {
    length = 0;
    HalfLength(index, length);
    return true;
}

bool CZdmSjgFile::HalfLength(int index, double& length) const {
    double e = 0, t = 0;
    if (!BgsGetE(index, e) || !BgsGetT(index, t)) return false;
    // The parabola y = x²/2R from its tangent point reaches E at x = T; the
    // circle's half length follows from E and R.
    length = Parabolic() ? std::fabs(t) : std::sqrt(2 * std::fabs(e) * gradePoints[index].radius + e * e);
    return true;
}

bool CZdmSjgFile::BgsGetDeltaY(int index, double dx, double& y) const {
    double e = 0, half = 0;
    if (!BgsGetE(index, e) || !HalfLength(index, half)) {
        if (Valid(index)) y = 0;
        return false;
    }
    const double r = gradePoints[index].radius;
    const double c = half - std::fabs(dx);
    if (!(c > 0)) {
        y = 0;
        return false;
    }
    y = c * c / (2 * r);
    if (e > 0) y = -y;
    return true;
}

bool CZdmSjgFile::StkGetPosition(double x, int& behind, int& ahead) const {
    behind = ahead = -1;
    const int n = static_cast<int>(gradePoints.GetSize());
    if (n < 2) return false;
    const double p = StakeTol();
    if (x - S(0) < -p || x - S(n - 1) > p) return false;
    // On stakes in ascending order the first point within p of x is the
    // first whose stake is above x - p; the first point beyond x follows it.
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (x - S(mid) < p)
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo < n && std::fabs(x - S(lo)) < p) {
        behind = ahead = lo;
        return true;
    }
    hi = n;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (x < S(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo >= n) return false;
    behind = lo - 1;
    ahead = lo;
    return true;
}

double CZdmSjgFile::ZdmCalDeltaY(double x) const {
    int behind = -1, ahead = -1;
    if (!StkGetPosition(x, behind, ahead)) return 0;
    double y = 0;
    if (behind >= 0 && BgsGetDeltaY(behind, x - S(behind), y)) return y;
    if (BgsGetDeltaY(ahead, x - S(ahead), y)) return y;
    return 0;
}

bool CZdmSjgFile::ZdmCalSjElev(double x, double& elevation, bool withCurve) const {
    const int n = static_cast<int>(gradePoints.GetSize());
    if (n == 0) return false;
    double z = 0;
    if (x <= S(0)) {
        z = Z(0);
    } else if (x >= S(n - 1)) {
        z = Z(n - 1);
    } else {
        const double p = StakeTol();
        // The segment the scan over the points in order would stop at: the
        // first point within p of x, or the segment holding x, whichever
        // comes first. On ascending stakes both are found by halving.
        auto onPoint = [&](int i) { return std::fabs(x - S(i)) < p; };
        auto inside = [&](int i) { return S(i) < x && x < S(i + 1); };
        int found = -1;
        int lo = 0, hi = n - 1;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (x - S(mid) < p)
                hi = mid;
            else
                lo = mid + 1;
        }
        const int first = lo < n - 1 && onPoint(lo) ? lo : -1;
        lo = 0;
        hi = n;
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (x < S(mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        const int segment = lo - 1 >= 0 && lo - 1 < n - 1 && inside(lo - 1) ? lo - 1 : -1;
        if (first >= 0 && (segment < 0 || first <= segment))
            found = first;
        else
            found = segment;
        if (found < 0) {
            // Stakes out of order: the scan itself.
            for (int i = 0; i < n - 1 && found < 0; ++i)
                if (onPoint(i) || inside(i)) found = i;
            if (found < 0) return false;
        }
        if (onPoint(found)) {
            z = Z(found);
        } else {
            const double ds = S(found + 1) - S(found);
            if (!(ds > 0)) return false;
            z = ((S(found + 1) - x) * Z(found) + (x - S(found)) * Z(found + 1)) / ds;
        }
    }
    if (withCurve) z += ZdmCalDeltaY(x);
    elevation = z;
    return true;
}

bool CZdmSjgFile::ZdmGetRET(int index, double& r, double& e, double& t) const {
    if (!Valid(index)) return false;
    r = gradePoints[index].radius;
    const bool hasE = BgsGetE(index, e);
    const bool hasT = BgsGetT(index, t);
    return hasE && hasT;
}

bool CZdmSjgFile::ZdmGetMaxRET(int index, double& r, double& e, double& t) const {
    const int n = static_cast<int>(gradePoints.GetSize());
    double w = 0;
    if (index < 1 || index > n - 2 || !BgsGetAngle(index, w) || IsZeroAngle(w)) return false;
    double pb = 0, pa = 0, nb = 0, na = 0;
    if (!BgsGetVCurveLen(index - 1, pb, pa)) pb = pa = 0;
    if (!BgsGetVCurveLen(index + 1, nb, na)) nb = na = 0;
    const double tmax = std::min(S(index + 1) - S(index) - nb, S(index) - S(index - 1) - pa);
    t = tmax;
    if (!(tmax > 0)) {
        r = 0;
        e = 0;
        return false;
    }
    if (Parabolic()) {
        r = tmax / (w / 2);
        e = w * (r * w) / 8;
    } else {
        r = tmax / std::tan(w / 2);
        e = (1 / std::cos(w / 2) - 1) * r;
    }
    return true;
}

bool CZdmSjgFile::ZdmGetRTFromE(int index, double& r, double e, double& t) const {
    double w = 0;
    if (!BgsGetAngle(index, w)) return false;
    return ZdmGetRTFromE(w, e, r, t);
}

bool CZdmSjgFile::ZdmGetRTFromE(double w, double e, double& r, double& t) const {
    if (IsZeroAngle(w)) return false;
    if (Parabolic()) {
        r = 8 * e / (w * w);
        t = w * r / 2;
    } else {
        r = e / (1 / std::cos(w / 2) - 1);
        t = std::tan(w / 2) * r;
    }
    return true;
}

bool CZdmSjgFile::ZdmGetREFromT(int index, double& r, double& e, double t) const {
    double w = 0;
    if (!BgsGetAngle(index, w)) return false;
    return ZdmGetREFromT(w, t, r, e);
}

bool CZdmSjgFile::ZdmGetREFromT(double w, double t, double& r, double& e) const {
    if (IsZeroAngle(w)) return false;
    if (Parabolic()) {
        r = t / (w / 2);
        e = w * (r * w) / 8;
    } else {
        r = t / std::tan(w / 2);
        e = (1 / std::cos(w / 2) - 1) * r;
    }
    return true;
}

namespace {

void AddVertex(AcDbPolyline& line, const AcGePoint3d& origin, double xScale, double yScale, double startStake,
               int baseElevation, double stake, double elevation) {
    const AcGePoint2d at((stake - startStake) * xScale + origin.x,
                         (elevation - baseElevation) * yScale + origin.y);
    line.addVertexAt(line.numVerts(), at);
}

} // namespace

AcDbPolyline* CZdmSjgFile::GetDsgnLine(const AcGePoint3d& origin, double xScale, double yScale,
                                       double startStake, int baseElevation) const {
    auto line = std::make_unique<AcDbPolyline>();
    for (INT_PTR i = 0; i < gradePoints.GetSize(); ++i)
        AddVertex(*line, origin, xScale, yScale, startStake, baseElevation, gradePoints[i].stake,
                  gradePoints[i].elevation);
    return line.release();
}

AcDbPolyline* CZdmSjgFile::GetVtclCurve(const AcGePoint3d& origin, double xScale, double yScale,
                                        double startStake, int baseElevation, int index) const {
    if (!Valid(index) || !(gradePoints[index].radius > 0)) return nullptr;
    double t = 0, e = 0, before = 0, after = 0;
    if (!BgsGetT(index, t) || !BgsGetE(index, e)) return nullptr;
    t = std::fabs(t);
    // Samples every 2 m: a tangent beyond any count of them is not drawn.
    if (!(t / 2 < static_cast<double>(std::numeric_limits<int>::max()))) return nullptr;
    const int m = static_cast<int>(t / 2);
    if (m == 0) return nullptr;
    BgsGetVCurveLen(index, before, after);
    const double s = S(index);
    auto line = std::make_unique<AcDbPolyline>();
    auto add = [&](double stake, bool withCurve) {
        double z = 0;
        ZdmCalSjElev(stake, z, withCurve);
        AddVertex(*line, origin, xScale, yScale, startStake, baseElevation, stake, z);
    };
    add(s - before, false);
    for (int k = m; k >= 1; --k)
        add(s - 2.0 * k, true);
    AddVertex(*line, origin, xScale, yScale, startStake, baseElevation, s, Z(index) - e);
    for (int k = 1; k <= m; ++k)
        add(s + 2.0 * k, true);
    add(s + after, false);
    return line.release();
}

} // namespace ZDM
