// Curve elements: values, placing, points along them, drawing points and
// bulges, tangent values, entities and direction arrows.
#include "roadcore/curves/curveelement.h"

#include "roadcore/curves/curveformulas.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"
#include "db/dbents.h"
#include "drafting/entcreate.h"
#include "drafting/settings.h"
#include "ed/grdraw.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <cmath>
#include <complex>
#include <limits>

namespace HhQx {

namespace {

// The clothoid series stops after its first x term of at most this.
constexpr double kSeriesTerm = 1e-10;
// Clothoid points up to this turning from the origin come from the series:
// its terms stay below twelve times the first there, so its sum keeps full
// double precision. Further out its terms grow as e^τ (the sum is lost by
// τ = 20 and overflows by τ = 700), and the Fresnel form takes over, whose
// continued fraction needs about 55 steps at a half turn and fewer beyond.
constexpr double kSeriesTurning = ge::kPi;
// Steps of that continued fraction at most (a τ that is no number never
// settles).
constexpr int kMostFractionSteps = 200;
// A distance below this along an element is its start.
constexpr double kNoDistance = 0.0001;
// A clothoid length below this is its origin when sampling a spiral.
constexpr double kOriginLength = 0.00001;
// Segments of a drawn spiral: normal and fine.
constexpr int kSpiralSegments = 50;
constexpr int kFineSpiralSegments = 90;
// The colour of the direction arrow.
constexpr int kArrowColor = 1;

AcGeVector3d U3(double angle) {
    return {std::cos(angle), std::sin(angle), 0};
}

// The clothoid length from the origin to radius R: 0 at an infinite radius.
double ClothoidLength(double A, double R) {
    return IsInfinite(R) ? 0 : A * A / R;
}

} // namespace

CQxdy::CQxdy() {
    InitValue();
}

CQxdy::CQxdy(int index, int type, double r1, double r2, double value, CurvePara para, AcGePoint3d start,
             double startDirection, int turn) {
    InitValue();
    nIndex = index;
    nType = type;
    R1 = r1;
    R2 = r2;
    if (type == 0 || type == 1) {
        L = value;
        A = 0;
    } else if (type == 2) {
        const double Rm = R1 < R2 ? R1 : R2;
        if (IsInfinite(R1) || IsInfinite(R2)) {
            const double Rfinite = IsInfinite(R1) ? R2 : R1;
            if (para == Parameter) {
                A = value;
                L = A * A / Rfinite;
            } else {
                L = value;
                A = std::sqrt(L * Rm);
            }
        } else {
            const double Re = R1 * R2 / std::fabs(R1 - R2);
            if (para == Parameter) {
                A = value;
                L = std::fabs(A * A / R1 - A * A / R2);
            } else {
                L = value;
                A = std::sqrt(L * Re);
            }
        }
    }
    CalcEndPt(start, startDirection, turn);
}

void CQxdy::InitValue() {
    nIndex = -1;
    nType = 0;
    R1 = R2 = L = A = 0;
    spt = ept = AcGePoint3d::kOrigin;
}

CQxdy& CQxdy::SetValue(int index, int type, double r1, double r2, double value, CurvePara para) {
    nIndex = index;
    nType = type;
    R1 = r1;
    R2 = r2;
    if (KV::IsDoubleEQ(R1, R2, road::kSameRadius)) R2 = 2 * R1;
    L = value;
    if (nType == 2) {
        if (para == Parameter) {
            A = value;
            L = GetSpiralPara(value, R1, R2, Parameter);
        } else {
            A = GetSpiralPara(value, R1, R2, para);
        }
    }
    return *this;
}

int CQxdy::CalcSpiralN(double l, double tau) const {
    // c_n = (−1)^(n+1)·l/(4n−3)·τ^(2n−2)/(2n−2)!, from n = 2.
    double power = tau * tau / 2; // τ^(2n−2)/(2n−2)! for n = 2
    int n = 2;
    for (;;) {
        const double c = l / (4 * n - 3) * power;
        power *= tau * tau / ((2.0 * n - 1) * (2.0 * n));
        ++n;
        // A term that is no number (a degenerate spiral) ends the series too.
        if (std::fabs(c) <= kSeriesTerm || !std::isfinite(c)) return n;
    }
}

namespace {

// The clothoid point at length l ≥ 0 from the origin, parameter A > 0 and
// turning τ = l²/(2A²), through the Fresnel integrals:
//   x + iy = ∫0^l e^{is²/(2A²)} ds = A·√π/2·(1 + i) − l·e^{iτ}·h,
// h = 1/(b0 + a1/(b1 + a2/(b2 + …))), b_k = 1 + 4k − 2iτ, a_k = −(2k − 1)·2k,
// the continued fraction of erfc at (1 − i)·l/(2A), evaluated by the modified
// Lentz method to the last bit. As τ grows, h tends to i/(2τ) and the point
// to the clothoid's asymptotic point A·√π/2·(1 + i).
AcGePoint2d FresnelPoint(double l, double A, double tau) {
    using Complex = std::complex<double>;
    constexpr double tiny = std::numeric_limits<double>::min();
    constexpr double settled = std::numeric_limits<double>::epsilon();
    Complex b(1, -2 * tau);
    Complex d = 1.0 / b, c = 1.0 / tiny, h = d;
    for (int k = 1; k <= kMostFractionSteps; ++k) {
        const double a = -(2.0 * k - 1) * (2.0 * k);
        b += 4.0;
        d = a * d + b;
        if (d == 0.0) d = tiny;
        c = b + a / c;
        if (c == 0.0) c = tiny;
        d = 1.0 / d;
        const Complex step = c * d;
        h *= step;
        if (std::fabs(step.real() - 1) + std::fabs(step.imag()) <= settled) break;
    }
    const double half = A * std::sqrt(ge::kPi) / 2;
    const Complex p = Complex(half, half) - l * std::polar(1.0, tau) * h;
    return {p.real(), p.imag()};
}

} // namespace

AcGePoint2d CQxdy::CalcSpiralCoord(double l) const {
    if (l == 0) return {0, 0};
    const double tau = l * l / (2 * A * A);
    // The clothoid is odd in l: C(−l) = −C(l).
    if (!(tau <= kSeriesTurning)) {
        const AcGePoint2d p = FresnelPoint(std::fabs(l), std::fabs(A), tau);
        return l < 0 ? AcGePoint2d(-p.x, -p.y) : p;
    }
    const int N = CalcSpiralN(l, tau);
    double x = 0, y = 0;
    double term = l; // l·τ^k/k!
    for (int k = 0; k <= 2 * N - 1; ++k) {
        if (k > 0) term *= tau / k;
        const int i = k / 2 + 1;
        const double sign = i % 2 == 1 ? 1.0 : -1.0;
        if (k % 2 == 0)
            x += sign * term / (4 * i - 3);
        else
            y += sign * term / (4 * i - 1);
    }
    return {x, y};
}

AcGePoint3d CQxdy::ChordPoint(const AcGePoint3d& start, double startDirection, int turn, double l1,
                              double beta1, double l) const {
    const AcGeVector2d chord = CalcSpiralCoord(l) - CalcSpiralCoord(l1);
    const double c = chord.length();
    const double mu = ge::angleOf(chord.x, chord.y);
    double psi = startDirection, delta = mu - beta1;
    if (!(R2 < R1)) {
        psi = startDirection + ge::kPi;
        delta = beta1 - mu;
    }
    const double lambda = psi - turn * ge::kPi / 2;
    const AcGeVector2d v = ge::to2d(ge::directionAt(psi)) * (c * std::cos(delta)) +
                           ge::to2d(ge::directionAt(lambda)) * (c * std::sin(delta));
    return {start.x + v.x, start.y + v.y, 0};
}

double CQxdy::CalcEndPt(AcGePoint3d start, double startDirection, int turn) {
    spt = start;
    switch (nType) {
    case 0:
        ept = start + U3(startDirection) * L;
        return startDirection;
    case 1: {
        const double theta = L / R1;
        const AcGePoint3d centre = start + U3(startDirection - turn * ge::kPi / 2) * R1;
        AcGeVector2d radial(start.x - centre.x, start.y - centre.y);
        radial.rotateBy(-turn * theta);
        ept.set(centre.x + radial.x, centre.y + radial.y, start.z);
        return ge::normalizeAngle(startDirection - turn * theta);
    }
    case 2: {
        const double beta1 = GetSpiralBeta(A, R1), beta2 = GetSpiralBeta(A, R2);
        ept = ChordPoint(start, startDirection, turn, ClothoidLength(A, R1), beta1, ClothoidLength(A, R2));
        return KV::MakeAngleIn2PI(startDirection - turn * std::fabs(beta1 - beta2));
    }
    default:
        return 0;
    }
}

double CQxdy::CalcAnyPtOnCurve(AcGePoint3d start, double startDirection, int turn, double distance,
                               AcGePoint3d& point) const {
    if (std::fabs(distance) < kNoDistance) {
        point = start;
        return startDirection;
    }
    if (distance > L) distance = L;
    switch (nType) {
    case 0:
        point = start + U3(startDirection) * distance;
        return startDirection;
    case 1: {
        const double theta = distance / R1;
        point = start + U3(startDirection) * (R1 * std::sin(theta)) +
                U3(startDirection - turn * ge::kPi / 2) * (R1 * (1 - std::cos(theta)));
        return KV::MakeAngleIn2PI(startDirection - turn * theta);
    }
    case 2: {
        const double l1 = ClothoidLength(A, R1), beta1 = GetSpiralBeta(A, R1);
        double l = R2 > R1 ? l1 - distance : l1 + distance;
        double beta = 0;
        if (std::fabs(l) < kNoDistance)
            l = 0;
        else
            beta = GetSpiralBeta(A, A * A / l);
        point = ChordPoint(start, startDirection, turn, l1, beta1, l);
        return KV::MakeAngleIn2PI(startDirection - turn * std::fabs(beta1 - beta));
    }
    default:
        return 0;
    }
}

double CQxdy::GetCurvePointArray(AcGePoint2d& point, double startDirection, int turn,
                                 AcGePoint2dArray& points, bool fine, AcGeDoubleArray* bulges) {
    if (bulges) bulges->setLogicalLength(0);
    points.setLogicalLength(0);
    double end = startDirection;
    switch (nType) {
    case 0:
        points.append(point);
        points.append(point + ge::to2d(ge::directionAt(startDirection)) * L);
        break;
    case 1: {
        const double theta = L / R1;
        const AcGePoint2d centre =
            point + ge::to2d(ge::directionAt(startDirection - turn * ge::kPi / 2)) * R1;
        AcGeVector2d half = point - centre, whole = point - centre;
        half.rotateBy(-turn * theta / 2);
        whole.rotateBy(-turn * theta);
        points.append(point);
        points.append(centre + half);
        points.append(centre + whole);
        spt.set(point.x, point.y, 0);
        ept.set(centre.x + whole.x, centre.y + whole.y, 0);
        end = ge::normalizeAngle(startDirection - turn * theta);
        break;
    }
    case 2:
        end = GetSpiralPtArray(point, startDirection, turn, points, fine, bulges);
        break;
    default:
        return startDirection;
    }
    point = points.last();
    return end;
}

double CQxdy::GetSpiralPtArray(AcGePoint2d start, double startDirection, int turn, AcGePoint2dArray& points,
                               bool fine, AcGeDoubleArray* bulges) const {
    if (bulges) bulges->setLogicalLength(0);
    const double s = R2 < R1 ? 1 : -1;
    double l0 = 0, beta0 = 0;
    if (IsInfinite(R1)) {
        l0 = beta0 = 0;
    } else if (IsInfinite(R2)) {
        l0 = L;
        beta0 = A * A / (2 * R1 * R1);
    } else {
        l0 = A * A / R1;
        beta0 = GetSpiralBeta(A, R1);
    }
    points.append(start);
    const AcGePoint3d start3(start.x, start.y, 0);
    const int segments = fine ? kFineSpiralSegments : kSpiralSegments;
    const double sigma = turn == -1 ? 1 : -1;
    double previousRadius = R1, previousDistance = 0;
    for (int k = 1; k <= segments; ++k) {
        const double d = k == segments ? L : L * k / segments;
        const double l = l0 + s * d;
        const AcGePoint3d p = ChordPoint(start3, startDirection, turn, l0, beta0, l);
        const AcGePoint2d p2(p.x, p.y);
        if (KV::IsPointEQ(p2, points.last())) continue;
        points.append(p2);
        if (bulges) {
            const double radius = std::fabs(l) > kOriginLength ? A * A / l : kInfiniteRadius;
            const double mean = (previousRadius + radius) / 2;
            bulges->append(sigma * std::tan((d - previousDistance) / (4 * mean)));
            previousRadius = radius;
        }
        previousDistance = d;
    }
    return std::fmod(startDirection + ge::kTwoPi - turn * std::fabs(beta0 - GetSpiralBeta(A, R2)),
                     ge::kTwoPi);
}

double CQxdy::CalcCurve(double& a, double& chord, double& tStart, double& tEnd, double& q, double& p) const {
    a = chord = tStart = tEnd = q = p = 0;
    if (nType == 1 && R1 > 0) {
        double theta = L / R1;
        if (theta > ge::kPi) theta = ge::kTwoPi - theta;
        a = theta / 2;
        chord = 2 * R1 * std::sin(theta / 2);
        tStart = tEnd = R1 * std::tan(theta / 2);
        return theta;
    }
    if (nType == 2 && A > 0) {
        const double beta1 = GetSpiralBeta(A, R1), beta2 = GetSpiralBeta(A, R2);
        const double l1 = GetSpiralLen(A, R1), l2 = GetSpiralLen(A, R2);
        const double omega = std::fabs(beta1 - beta2);
        const AcGeVector2d c = CalcSpiralCoord(l2) - CalcSpiralCoord(l1);
        chord = c.length();
        a = std::fabs(beta1 - ge::angleOf(c.x, c.y));
        const double X = chord * std::cos(a), Y = chord * std::sin(a);
        // Along the start tangent the chord runs forward or back: a spiral
        // travelled towards its origin (R2 > R1) starts against the
        // clothoid's direction, so its a is measured from the reverse. A
        // chord more than a right angle off the start tangent (a spiral
        // turning far, the sharp end first) runs back along it.
        const double along = R2 < R1 ? X : -X;
        tStart = along - std::fabs(Y) / std::tan(omega);
        tEnd = std::fabs(Y) / std::sin(omega);
        const double Rm = R1 < R2 ? R1 : R2;
        q = X - Rm * std::sin(omega);
        p = Y + Rm * std::cos(omega) - Rm;
        return omega;
    }
    return 0;
}

bool CQxdy::Draw(const AcGePoint2dArray& points, unsigned short color, CString layer, AcDbObjectId& id,
                 AcGeDoubleArray* bulges) {
    if (points.length() < 2) return false;
    AcDbEntity* entity = nullptr;
    if (nType == 0) {
        entity =
            new AcDbLine(AcGePoint3d(points[0].x, points[0].y, 0), AcGePoint3d(points[1].x, points[1].y, 0));
    } else if (nType == 1) {
        if (points.length() < 3) return false; // an arc is drawn through three points
        spt.set(points[0].x, points[0].y, 0);
        ept.set(points[2].x, points[2].y, 0);
        const AcGePoint2d middle((points[0].x + points[2].x) / 2, (points[0].y + points[2].y) / 2);
        const AcGePoint2d centre = points[1] + (middle - points[1]).normal() * R1;
        double startAngle = ge::angleOf(spt.x - centre.x, spt.y - centre.y);
        double endAngle = ge::angleOf(ept.x - centre.x, ept.y - centre.y);
        const AcGeVector2d toMiddle = points[1] - points[0], toEnd = points[2] - points[0];
        if (!KV::IsDirectAngles(ge::angleOf(toMiddle.x, toMiddle.y), ge::angleOf(toEnd.x, toEnd.y)))
            std::swap(startAngle, endAngle);
        entity = new AcDbArc(AcGePoint3d(centre.x, centre.y, 0), R1, startAngle, endAngle);
    } else {
        auto* polyline = new AcDbPolyline();
        for (int i = 0; i < points.length(); ++i) {
            if (i > 0 && KV::IsPointEQ(points[i], points[i - 1])) continue;
            const double bulge = bulges && i < bulges->length() ? (*bulges)[i] : 0.0;
            polyline->addVertexAt(polyline->numVerts(), points[i], bulge);
        }
        entity = polyline;
    }
    entity->setColorIndex(color);
    entity->setLayer(layer);
    if (KV::Append(entity, id) != Acad::eOk) {
        delete entity; // the drawing did not take it
        return false;
    }
    entity->draw();
    entity->close();
    return true;
}

bool CQxdy::DrawArrow(bool forward) const {
    if (arrowPts.length() < 10) return false;
    auto vector = [this](int from, int to) {
        const ads_point a = {arrowPts[from].x, arrowPts[from].y, arrowPts[from].z};
        const ads_point b = {arrowPts[to].x, arrowPts[to].y, arrowPts[to].z};
        acedGrDraw(a, b, kArrowColor, 0);
    };
    vector(0, 1);
    vector(5, 6);
    if (forward) {
        vector(2, 4);
        vector(3, 4);
    } else {
        vector(7, 9);
        vector(8, 9);
    }
    KV::FlushAcadGraphicsQueue();
    return true;
}

} // namespace HhQx
