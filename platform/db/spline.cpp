/*
 * Stores a spline by control points, knots and weights, by fit points, or by both, and answers
 * curve questions from either. The queries go through Data::nurbs(), which turns the stored lists
 * into one evaluable form, anew at each call; eval() and range() then work on that form. Control
 * points with a fitting number of knots win over fit points, so an edit of one kind clears the
 * other. Derivatives, lengths and nearest points are found numerically from eval(). The DWG and
 * DXF methods also carry details of a file that the geometry does not need, so that it can be
 * written back as it was read.
 */
#include "curvegeom.h"
#include "db/dbfiler.h"
#include "db/dbspline.h"
#include "dbimpl.h"
#include "ge/knotvector.h"
#include "ge/nurbcurve3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace dbgeom;

namespace {
// A pivot below this leaves its column of the fit's linear system singular.
constexpr double kPivotTol = 1e-14;
// Steps of the numeric first and second derivatives, as fractions of the
// parameter range.
constexpr double kFirstStep = 1e-6, kSecondStep = 1e-4;
} // namespace

// The whole state of a spline, owned by its AcDbSpline through a raw pointer. The lists may
// disagree in length after a file is read; nurbs() sorts that out, so code that evaluates the
// curve should go through it and not index ctrl, knots or weights together.
struct AcDbSpline::Data {
    int degree = 3;
    bool rational = false, closed = false, periodic = false;
    std::vector<AcGePoint3d> ctrl, fit;
    std::vector<double> knots, weights;
    AcGeVector3d startTan, endTan, normal{0, 0, 1};
    bool tangents = false;
    // The flag bits above 8 (16 to 2048) a file gives, kept as they are read.
    int moreFlags = 0;
    // Bits 16 to 2048. The record's own bits start at 0x1000, so both kinds fit one 16-bit word
    // without meeting.
    static constexpr int kMoreFlags = 0xFF0;
    // "Planar" (flag 8) as a file gives it while the curve is as read (-1:
    // none given, or changed since: the points tell).
    int planarRead = -1;
    // The file gave a fit tolerance (44), written back also without fit
    // points.
    bool fitTolRead = false;
    // The file gave weights (41) to a spline its flags do not call
    // rational: written back as read until the control points are replaced.
    bool weightsRead = false;
    // What the DWG record files of the above beside the flags.
    static constexpr int kPlanarKnown = 0x1000, kPlanar = 0x2000, kFitTolRead = 0x4000, kWeightsRead = 0x8000;
    double fitTol = 0, ctrlTol = AcGeTol::kDefaultEqualPoint, knotTol = AcGeTol::kDefaultEqualPoint;

    // Whether the control points (or the fit points) lie in one plane.
    bool pointsInPlane() const {
        const std::vector<AcGePoint3d>& P = ctrl.empty() ? fit : ctrl;
        // Three points or fewer lie in one plane whatever they are.
        if (P.size() < 4) return true;
        // Through the first point, the farthest from it and the farthest
        // from the line of those two.
        std::size_t far = 0;
        for (std::size_t i = 1; i < P.size(); ++i)
            if (P[i].distanceTo(P[0]) > P[far].distanceTo(P[0])) far = i;
        const AcGeVector3d along = P[far] - P[0];
        // Even the farthest point coincides with the first, so there is no direction to normalise.
        if (along.length() <= ge::kZeroLength) return true;
        const AcGeVector3d u = along.normal();
        AcGeVector3d n;
        double best = 0;
        for (const AcGePoint3d& p : P) {
            // As u has unit length, the length of c is the distance of p from the line through
            // P[0]. The largest one gives the steadiest plane normal.
            const AcGeVector3d c = u.crossProduct(p - P[0]);
            if (c.length() > best) best = c.length(), n = c;
        }
        if (best <= ge::pointTolAt(kCurveTol, P[0])) return true; // on one line
        n = n.normal();
        // The dot product with the unit normal is the distance from the plane. The tolerance is
        // taken at each point.
        for (const AcGePoint3d& p : P)
            if (std::fabs((p - P[0]).dotProduct(n)) > ge::pointTolAt(kCurveTol, p)) return false;
        return true;
    }
    // A file's own answer wins while the curve is unchanged, even if the points would say
    // otherwise; after changed() the points are measured.
    bool planar() const { return planarRead >= 0 ? planarRead == 1 : pointsInPlane(); }
    // The geometry changed: the file's "planar" no longer tells.
    void changed() { planarRead = -1; }

    // Control points, knots and weights to evaluate: the stored ones, or the
    // interpolant of the fit points.
    struct Nurbs {
        // With two points or more, nurbs() fills these so that U has P.size() + p + 1 knots and W
        // one weight per point. basis() and eval() index by that rule without checking it.
        int p = 1;
        std::vector<AcGePoint3d> P;
        std::vector<double> U, W;
    };
    // Tries in turn the stored control points with matching knots, the one-period periodic form,
    // and interpolation. The last uses the fit points or, where there are none, the control points
    // whose knots do not match. Nothing is cached, so a caller that evaluates many parameters
    // should fetch the result once and reuse it, as the methods below do.
    Nurbs nurbs() const {
        Nurbs n;
        if (!ctrl.empty() && knots.size() == ctrl.size() + static_cast<size_t>(degree) + 1) {
            n.p = degree;
            n.P = ctrl;
            n.U = knots;
            // Weights count when the spline is rational and has one for each control point;
            // otherwise all are 1. Weights read for a spline not flagged rational therefore do not
            // shape the curve.
            n.W = rational && weights.size() == ctrl.size() ? weights : std::vector<double>(ctrl.size(), 1.0);
            return n;
        }
        if (periodicNurbs(n)) return n;
        const std::vector<AcGePoint3d>& Q = fit.empty() ? ctrl : fit;
        size_t m = Q.size();
        // None or one point: eval() returns a default point or that single point, and the four
        // knots give range() the interval 0 to 1.
        if (m < 2) {
            n.P = Q;
            n.U = {0, 0, 1, 1};
            n.W.assign(Q.size(), 1.0);
            return n;
        }
        // The interpolant's degree follows from the number of points, not from the stored degree:
        // 2 points give a line, 3 a parabola, 4 or more a cubic.
        int p = static_cast<int>(std::min<size_t>(3, m - 1));
        if (m > 400) p = 1; // long fit lists: the chord polygon
        std::vector<double> u(m, 0.0);
        // Parameters grow with the chord lengths. The lower bound gives a point that repeats its
        // neighbour a small step instead of none, as two equal parameters would make two equal
        // rows in the system below.
        for (size_t k = 1; k < m; ++k)
            u[k] = u[k - 1] + std::max(Q[k].distanceTo(Q[k - 1]), ge::kZeroLength);
        n.p = p;
        n.U.assign(static_cast<size_t>(p) + 1, u.front());
        // Each inner knot is the mean of p neighbouring parameters, which keeps the system
        // solvable. For five points at u = 0, 1, 2, 3, 4 and p = 3 there is one, (1 + 2 + 3) / 3 =
        // 2, giving the knots 0 0 0 0 2 4 4 4 4: nine, which is 5 + 3 + 1.
        for (size_t j = 1; j + p < m; ++j) {
            double s = 0;
            for (size_t i = j; i < j + static_cast<size_t>(p); ++i)
                s += u[i];
            n.U.push_back(s / p);
        }
        for (int i = 0; i <= p; ++i)
            n.U.push_back(u.back());
        n.W.assign(m, 1.0);
        // At degree 1 the curve passes through its control points, so the points serve as they are
        // and nothing needs solving. Long lists take this way out too, which keeps the cubic cost
        // of the elimination to 400 points at most.
        if (p == 1) {
            n.P = Q;
            return n;
        }
        // Solve N(u_k) P = Q (dense elimination; fit lists are short).
        std::vector<std::vector<double>> A(m, std::vector<double>(m, 0.0));
        // Row k says that the curve at u[k] is point k. The last row asks for the end-of-range
        // basis; without it the half-open spans would make that row all zeros.
        for (size_t k = 0; k < m; ++k)
            for (size_t i = 0; i < m; ++i)
                A[k][i] = basis(n.U, p, static_cast<int>(i), u[k], k + 1 == m);
        std::vector<AcGePoint3d> B = Q;
        for (size_t c = 0; c < m; ++c) {
            // Brings the largest entry of the column to the diagonal. B is swapped along with A so
            // that each point stays with its equation.
            size_t piv = c;
            for (size_t r = c + 1; r < m; ++r)
                if (std::fabs(A[r][c]) > std::fabs(A[piv][c])) piv = r;
            std::swap(A[c], A[piv]);
            std::swap(B[c], B[piv]);
            if (std::fabs(A[c][c]) < kPivotTol) continue;
            // Clears the column above the diagonal as well as below it, so A ends up diagonal and
            // no back substitution is needed.
            for (size_t r = 0; r < m; ++r) {
                if (r == c || A[r][c] == 0) continue;
                double f = A[r][c] / A[c][c];
                for (size_t k = c; k < m; ++k)
                    A[r][k] -= f * A[c][k];
                B[r] = B[r] - (B[c].asVector() * f);
            }
        }
        n.P.resize(m);
        // A column skipped as singular is divided by 1, which keeps the result finite.
        for (size_t i = 0; i < m; ++i)
            n.P[i] =
                AcGePoint3d::kOrigin + B[i].asVector() / (std::fabs(A[i][i]) < kPivotTol ? 1.0 : A[i][i]);
        return n;
    }
    // A periodic spline given by one period's knots (a knot more than it has
    // control points, as modelling kernels write closed periodic curves): the
    // same curve with its control points wrapped around, the first degree
    // ones again after the last, and the knots continued by the period.
    bool periodicNurbs(Nurbs& n) const {
        const std::size_t m = ctrl.size();
        // The tests come before the first write to n, because nurbs() goes on filling the same
        // object when this returns false.
        if (!periodic || degree < 1 || m < 2 || knots.size() != m + 1) return false;
        const double period = knots[m] - knots[0];
        if (!(period > 0)) return false;
        for (std::size_t i = 1; i < knots.size(); ++i)
            if (knots[i] < knots[i - 1]) return false;
        const auto p = static_cast<std::size_t>(degree);
        const bool weighted = rational && weights.size() == m;
        n.p = degree;
        // With 4 control points and degree 3 this gives 7 points, in the order 0 1 2 3 0 1 2.
        for (std::size_t j = 0; j < m + p; ++j) {
            n.P.push_back(ctrl[j % m]);
            n.W.push_back(weighted ? weights[j % m] : 1.0);
        }
        // Knot j of the wrapped curve is the period's knot j - p, shifted by
        // whole periods.
        for (std::size_t j = 0; j < m + 2 * p + 1; ++j) {
            const long long k = static_cast<long long>(j) - static_cast<long long>(p);
            const long long mm = static_cast<long long>(m);
            // Division rounded down, also for negative k, where C++ would round towards zero. With
            // m = 4, k = -3 gives -1 turn, hence knots[1] - 4 = -3.
            const long long turns = k >= 0 ? k / mm : -((-k + mm - 1) / mm);
            n.U.push_back(knots[static_cast<std::size_t>(k - turns * mm)] + static_cast<double>(turns) * period);
        }
        return true;
    }
    // Cox-de Boor basis function N_{i,p}(t); the last basis is 1 at the end.
    static double basis(const std::vector<double>& U, int p, int i, double t, bool atEnd) {
        if (p == 0) {
            // At the end of the range the span that ends there counts: for an
            // unclamped knot vector that is not the last knot.
            if (atEnd)
                return t > U[static_cast<size_t>(i)] && t <= U[static_cast<size_t>(i) + 1] ? 1.0 : 0.0;
            // Spans are half open, so a parameter on an inner knot belongs to one span and the
            // basis functions there still add up to 1.
            return t >= U[static_cast<size_t>(i)] && t < U[static_cast<size_t>(i) + 1] ? 1.0 : 0.0;
        }
        double a = 0, b = 0;
        double d1 = U[static_cast<size_t>(i + p)] - U[static_cast<size_t>(i)];
        double d2 = U[static_cast<size_t>(i + p + 1)] - U[static_cast<size_t>(i + 1)];
        // A repeated knot makes a width zero; that term is left out instead of dividing by zero.
        // For U = 0 0 1 1, p = 1 and t = 0.25, function 0 has d1 = 0 and yields 0.75 from its
        // second term, while function 1 yields 0.25 from its first.
        if (d1 > 0) a = (t - U[static_cast<size_t>(i)]) / d1 * basis(U, p - 1, i, t, atEnd);
        if (d2 > 0) b = (U[static_cast<size_t>(i + p + 1)] - t) / d2 * basis(U, p - 1, i + 1, t, atEnd);
        return a + b;
    }
    // Gives the point at t, which is first clamped to the curve's range, so callers that must
    // refuse outside parameters have to test them beforehand.
    static AcGePoint3d eval(const Nurbs& n, double t) {
        if (n.P.empty()) return AcGePoint3d();
        if (n.P.size() == 1) return n.P[0];
        double lo = n.U[static_cast<size_t>(n.p)], hi = n.U[n.U.size() - 1 - static_cast<size_t>(n.p)];
        t = std::clamp(t, lo, hi);
        bool atEnd = t >= hi;
        AcGeVector3d sum;
        double wsum = 0;
        for (size_t i = 0; i < n.P.size(); ++i) {
            // The weight enters both sums, and dividing by wsum makes the result a weighted mean.
            // With all weights 1 this is the plain B-spline sum.
            double b = basis(n.U, n.p, static_cast<int>(i), t, atEnd) * n.W[i];
            if (b == 0) continue;
            sum += n.P[i].asVector() * b;
            wsum += b;
        }
        return wsum > 0 ? AcGePoint3d::kOrigin + sum / wsum : n.P.back();
    }
    static void range(const Nurbs& n, double& lo, double& hi) {
        // Too few knots for both ends of degree p: the two indexes below would not give a range,
        // so 0 to 1 stands in.
        if (n.U.size() < 2 * static_cast<size_t>(n.p) + 2) {
            lo = 0, hi = 1;
            return;
        }
        // The curve is defined between knot p and the knot p places before the last. For 0 0 0 0 2
        // 4 4 4 4 and p = 3 these are U[3] = 0 and U[5] = 4.
        lo = n.U[static_cast<size_t>(n.p)];
        hi = n.U[n.U.size() - 1 - static_cast<size_t>(n.p)];
    }
};

ACRX_DXF_DEFINE_MEMBERS(AcDbSpline, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, SPLINE,
                        "Host Classes")

AcDbSpline::AcDbSpline() : mData(new Data) {}
AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, int order, double fitTolerance) : mData(new Data) {
    for (const auto& p : fitPoints)
        mData->fit.push_back(p);
    // An order is one more than the degree: 4 gives a cubic. The degree is kept for the fit data;
    // nurbs() picks its own for the interpolant.
    mData->degree = std::max(1, order - 1);
    mData->fitTol = fitTolerance;
}
AcDbSpline::AcDbSpline(int degree, bool rational, bool closed, bool periodic,
                       const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                       const AcGeDoubleArray& weights, double controlPtTol, double knotTol)
    : mData(new Data) {
    // Data that setNurbsData turns down leaves the defaults in place: degree 3 and no points.
    setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPtTol, knotTol);
}
AcDbSpline::~AcDbSpline() {
    delete mData;
}

int AcDbSpline::degree() const {
    return mData->degree;
}
bool AcDbSpline::isRational() const {
    return mData->rational;
}
bool AcDbSpline::hasFitData() const {
    return !mData->fit.empty();
}
int AcDbSpline::numControlPoints() const {
    // Without stored control points this counts those of the interpolant, so the call can cost a
    // full solve.
    return mData->ctrl.empty() ? static_cast<int>(mData->nurbs().P.size())
                               : static_cast<int>(mData->ctrl.size());
}
Acad::ErrorStatus AcDbSpline::getControlPointAt(int i, AcGePoint3d& p) const {
    // Indexes the curve as it is evaluated, so a spline with fit points alone answers with
    // computed control points. setControlPointAt takes stored ones and refuses an index into
    // these.
    Data::Nurbs n = mData->nurbs();
    if (i < 0 || static_cast<size_t>(i) >= n.P.size()) return Acad::eInvalidIndex;
    p = n.P[static_cast<size_t>(i)];
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::setControlPointAt(int i, const AcGePoint3d& p) {
    if (i < 0 || static_cast<size_t>(i) >= mData->ctrl.size()) return Acad::eInvalidIndex;
    assertWriteEnabled();
    mData->ctrl[static_cast<size_t>(i)] = p;
    mData->fit.clear(); // editing control points drops the fit data
    mData->changed();
    return Acad::eOk;
}
int AcDbSpline::numFitPoints() const {
    return static_cast<int>(mData->fit.size());
}
Acad::ErrorStatus AcDbSpline::getFitPointAt(int i, AcGePoint3d& p) const {
    if (i < 0 || static_cast<size_t>(i) >= mData->fit.size()) return Acad::eInvalidIndex;
    p = mData->fit[static_cast<size_t>(i)];
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::setFitPointAt(int i, const AcGePoint3d& p) {
    if (i < 0 || static_cast<size_t>(i) >= mData->fit.size()) return Acad::eInvalidIndex;
    assertWriteEnabled();
    mData->fit[static_cast<size_t>(i)] = p;
    // nurbs() prefers control points to fit points, so the old ones have to go or the edit would
    // not show in the curve.
    mData->ctrl.clear();
    mData->knots.clear();
    mData->changed();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::removeFitPointAt(int i) {
    if (i < 0 || static_cast<size_t>(i) >= mData->fit.size()) return Acad::eInvalidIndex;
    // Two fit points are the least that still make a curve.
    if (mData->fit.size() <= 2) return Acad::eDegenerateGeometry;
    assertWriteEnabled();
    mData->fit.erase(mData->fit.begin() + i);
    mData->ctrl.clear();
    mData->knots.clear();
    mData->changed();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::getFitData(AcGePoint3dArray& pts, int& deg, double& tol, bool& tangentsExist,
                                         AcGeVector3d& s, AcGeVector3d& e) const {
    // A spline defined by control points alone has no fit data to give, and the output arguments
    // stay as they were.
    if (mData->fit.empty()) return Acad::eNotApplicable;
    pts.setLogicalLength(0);
    for (const auto& p : mData->fit)
        pts.append(p);
    deg = mData->degree;
    tol = mData->fitTol;
    tangentsExist = mData->tangents;
    s = mData->startTan;
    e = mData->endTan;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::setFitData(const AcGePoint3dArray& pts, int deg, double tol,
                                         const AcGeVector3d& s, const AcGeVector3d& e) {
    if (pts.length() < 2 || deg < 1) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->fit.assign(pts.begin(), pts.end());
    mData->ctrl.clear();
    mData->knots.clear();
    mData->degree = deg;
    mData->fitTol = tol;
    mData->startTan = s;
    mData->endTan = e;
    // One direction that is not zero is enough to mark the tangents as present; both are then
    // written to DXF.
    mData->tangents = !s.isZeroLength() || !e.isZeroLength();
    mData->changed();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::getNurbsData(int& deg, bool& rational, bool& closed, bool& periodic,
                                           AcGePoint3dArray& ctrl, AcGeDoubleArray& knots,
                                           AcGeDoubleArray& weights, double& ctrlTol, double& knotTol) const {
    // Returns the evaluated form, so the degree can differ from degree(): a spline of eight fit
    // points with a stored degree of 5 reports 3. For a periodic spline given by one period, the
    // wrapped points and knots are returned.
    Data::Nurbs n = mData->nurbs();
    deg = n.p;
    rational = mData->rational;
    closed = mData->closed;
    periodic = mData->periodic;
    ctrl.setLogicalLength(0);
    knots.setLogicalLength(0);
    weights.setLogicalLength(0);
    for (const auto& p : n.P)
        ctrl.append(p);
    for (double k : n.U)
        knots.append(k);
    // The weights stay empty for a spline that is not rational, though nurbs() has a list of ones.
    if (mData->rational)
        for (double w : n.W)
            weights.append(w);
    ctrlTol = mData->ctrlTol;
    knotTol = mData->knotTol;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::setNurbsData(int deg, bool rational, bool closed, bool periodic,
                                           const AcGePoint3dArray& ctrl, const AcGeDoubleArray& knots,
                                           const AcGeDoubleArray& weights, double ctrlTol, double knotTol) {
    // A cubic needs at least 4 control points, and with 4 exactly 8 knots. This and the checks
    // after it run before anything is changed, so a refused call leaves the spline as it was.
    if (deg < 1 || ctrl.length() < deg + 1 || knots.length() != ctrl.length() + deg + 1)
        return Acad::eInvalidInput;
    if (rational && weights.length() != ctrl.length()) return Acad::eInvalidInput;
    // Knots may repeat but not decrease: basis() leaves out spans whose width is not positive.
    for (int i = 1; i < knots.length(); ++i)
        if (knots[i] < knots[i - 1]) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->degree = deg;
    mData->rational = rational;
    mData->closed = closed;
    mData->periodic = periodic;
    mData->ctrl.assign(ctrl.begin(), ctrl.end());
    mData->knots.assign(knots.begin(), knots.end());
    mData->weights.assign(weights.begin(), weights.end());
    mData->weightsRead = false;
    // The new control points now define the curve, and the old fit points would no longer lie on
    // it.
    mData->fit.clear();
    mData->ctrlTol = ctrlTol;
    mData->knotTol = knotTol;
    mData->changed();
    return Acad::eOk;
}
AcGeVector3d AcDbSpline::normal() const {
    return mData->normal;
}

bool AcDbSpline::isClosed() const {
    AcGePoint3d s, e;
    if (getStartPoint(s) != Acad::eOk || getEndPoint(e) != Acad::eOk) return false;
    // Closed by its flag or because its ends meet within the default tolerance. Both ends must be
    // obtainable first, even when the flag is set.
    return mData->closed || s.isEqualTo(e, AcGeTol());
}
Acad::ErrorStatus AcDbSpline::getStartParam(double& p) const {
    double hi;
    Data::range(mData->nurbs(), p, hi);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::getEndParam(double& p) const {
    double lo;
    Data::range(mData->nurbs(), lo, p);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::getPointAtParam(double t, AcGePoint3d& p) const {
    Data::Nurbs n = mData->nurbs();
    double lo, hi;
    Data::range(n, lo, hi);
    // A parameter just outside through rounding is accepted, and eval() clamps it to the end.
    if (n.P.empty() || t < lo - ge::kParamTol || t > hi + ge::kParamTol) return Acad::eInvalidInput;
    p = Data::eval(n, t);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::getFirstDeriv(double t, AcGeVector3d& d) const {
    Data::Nurbs n = mData->nurbs();
    double lo, hi;
    Data::range(n, lo, hi);
    double h = (hi - lo) * kFirstStep;
    // A central difference inside the range that becomes one-sided at the ends. Over 0 to 10 the
    // step is 0.00001, so t = 0 compares the points at 0 and 0.00001; dividing by the real b - a
    // keeps the scale right.
    double a = std::max(lo, t - h), b = std::min(hi, t + h);
    // Happens for an empty range, and for a t that lies a step or more outside.
    if (b <= a) return Acad::eDegenerateGeometry;
    d = (Data::eval(n, b) - Data::eval(n, a)) / (b - a);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::getSecondDeriv(double t, AcGeVector3d& d) const {
    Data::Nurbs n = mData->nurbs();
    double lo, hi;
    Data::range(n, lo, hi);
    double h = (hi - lo) * kSecondStep;
    // Moves the centre inwards by one step so that both outer samples stay in the range. If eval()
    // clamped one of them, the difference would be wrong; at an end the answer is therefore that
    // of a point one step inside.
    double c = std::clamp(t, lo + h, hi - h);
    d = (Data::eval(n, c + h).asVector() - Data::eval(n, c).asVector() * 2 +
         Data::eval(n, c - h).asVector()) /
        (h * h);
    return Acad::eOk;
}
namespace {
// Arc length by the polygon of a fine subdivision (refined until stable).
double lengthBetween(const AcDbSpline::Data::Nurbs& n, double a, double b) {
    double prev = -1;
    for (int steps = 256; steps <= 65536; steps *= 4) {
        double len = 0;
        AcGePoint3d last = AcDbSpline::Data::eval(n, a);
        for (int i = 1; i <= steps; ++i) {
            AcGePoint3d p = AcDbSpline::Data::eval(n, a + (b - a) * i / steps);
            len += p.distanceTo(last);
            last = p;
        }
        // The tolerance is relative to the length, but for curves shorter than 1 it is held at its
        // value for length 1.
        if (prev >= 0 && std::fabs(len - prev) <= ge::kRelTol * std::max(1.0, len)) return len;
        prev = len;
    }
    // No two passes agreed; the finest polygon is the answer.
    return prev;
}
} // namespace
Acad::ErrorStatus AcDbSpline::getDistAtParam(double t, double& d) const {
    Data::Nurbs n = mData->nurbs();
    double lo, hi;
    Data::range(n, lo, hi);
    if (t < lo - ge::kParamTol || t > hi + ge::kParamTol) return Acad::eInvalidInput;
    d = lengthBetween(n, lo, std::clamp(t, lo, hi));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::getParamAtDist(double d, double& t) const {
    Data::Nurbs n = mData->nurbs();
    double lo, hi;
    Data::range(n, lo, hi);
    double total = lengthBetween(n, lo, hi);
    // Distances slightly below zero or beyond the total are let through and end up at the start or
    // end parameter.
    if (d < -kCurveTol.equalPoint() || d > total + kOnCurveTol) return Acad::eInvalidInput;
    double a = lo, b = hi;
    // Bisection works because length grows with the parameter. On a straight spline whose
    // parameter equals its length, from 0 to 10 with d = 4, the middle 5 becomes b, then 2.5 and
    // 3.75 become a. Fifty halvings bring the interval down to about rounding size, each at the
    // price of a length measurement.
    for (int i = 0; i < 50; ++i) {
        double m = (a + b) / 2;
        (lengthBetween(n, lo, m) < d ? a : b) = m;
    }
    t = (a + b) / 2;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::getClosestPointTo(const AcGePoint3d& g, AcGePoint3d& on, bool) const {
    Data::Nurbs n = mData->nurbs();
    if (n.P.empty()) return Acad::eDegenerateGeometry;
    double lo, hi;
    Data::range(n, lo, hi);
    const int steps = 512;
    double best = lo, bestD = -1;
    // A coarse scan over 513 parameters comes first, because the distance can have several minima
    // and the refinement below would settle in whichever it started near.
    for (int i = 0; i <= steps; ++i) {
        double t = lo + (hi - lo) * i / steps;
        double d = Data::eval(n, t).distanceTo(g);
        if (bestD < 0 || d < bestD) bestD = d, best = t;
    }
    // One scan step to either side of the best sample, cut off at the ends. For a range of 0 to
    // 512 and best = 100 this is 99 to 101.
    double a = std::max(lo, best - (hi - lo) / steps), b = std::min(hi, best + (hi - lo) / steps);
    for (int i = 0; i < 80; ++i) { // golden-section refinement
        // Each round keeps about 0.618 of the interval, so 80 rounds shrink it to the limit of
        // rounding. It counts on a single minimum inside the bracket.
        double m1 = a + (b - a) * 0.381966, m2 = a + (b - a) * 0.618034;
        if (Data::eval(n, m1).distanceTo(g) < Data::eval(n, m2).distanceTo(g))
            b = m2;
        else
            a = m1;
    }
    on = Data::eval(n, (a + b) / 2);
    return Acad::eOk;
}
// Nearest as seen along the direction, not in space, so the work is handed to the geometry
// library's own curve, built from the same evaluated form.
Acad::ErrorStatus AcDbSpline::getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction,
                                                AcGePoint3d& on, bool) const {
    if (direction.isZeroLength()) return Acad::eInvalidInput;
    const Data::Nurbs n = mData->nurbs();
    // The library's curve needs matching counts, so this is tested before anything is built.
    if (n.P.size() < 2 || n.U.size() != n.P.size() + static_cast<std::size_t>(n.p) + 1)
        return Acad::eDegenerateGeometry;
    AcGePoint3dArray points;
    AcGeDoubleArray knots, weights;
    bool weighted = false;
    for (std::size_t i = 0; i < n.P.size(); ++i) {
        points.append(n.P[i]);
        weights.append(n.W[i]);
        weighted = weighted || n.W[i] != 1.0;
    }
    for (double u : n.U)
        knots.append(u);
    // Weights are passed on when at least one differs from 1; otherwise the plain curve is built.
    const AcGeNurbCurve3d curve = weighted ? AcGeNurbCurve3d(n.p, AcGeKnotVector(knots), points, weights)
                                           : AcGeNurbCurve3d(n.p, AcGeKnotVector(knots), points);
    on = curve.projClosestPointTo(given, direction);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::getParamAtPoint(const AcGePoint3d& p, double& t) const {
    Data::Nurbs n = mData->nurbs();
    double lo, hi;
    Data::range(n, lo, hi);
    AcGePoint3d on;
    // First makes sure that the point lies on the curve. getClosestPointTo returns a point but not
    // its parameter, so the same scan and refinement are run again below to find it.
    if (getClosestPointTo(p, on) != Acad::eOk || on.distanceTo(p) > kOnCurveTol) return Acad::eInvalidInput;
    double a = lo, b = hi, best = lo, bestD = -1;
    for (int i = 0; i <= 512; ++i) {
        double s = lo + (hi - lo) * i / 512;
        double d = Data::eval(n, s).distanceTo(p);
        if (bestD < 0 || d < bestD) bestD = d, best = s;
    }
    a = std::max(lo, best - (hi - lo) / 512), b = std::min(hi, best + (hi - lo) / 512);
    for (int i = 0; i < 80; ++i) {
        double m1 = a + (b - a) * 0.381966, m2 = a + (b - a) * 0.618034;
        if (Data::eval(n, m1).distanceTo(p) < Data::eval(n, m2).distanceTo(p))
            b = m2;
        else
            a = m1;
    }
    t = (a + b) / 2;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::getGeomExtents(AcDbExtents& ext) const {
    Data::Nurbs n = mData->nurbs();
    if (n.P.empty()) return Acad::eInvalidExtents;
    double lo, hi;
    Data::range(n, lo, hi);
    ext = AcDbExtents();
    // The box comes from 257 samples and can miss a little of the curve between them. The spatial
    // index therefore widens it by the control points before using it to find entities.
    for (int i = 0; i <= 256; ++i)
        ext.addPoint(Data::eval(n, lo + (hi - lo) * i / 256));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::transformBy(const AcGeMatrix3d& m) {
    assertWriteEnabled();
    // Knots and weights stay as they are: moving the control points of a spline moves the curve
    // with them.
    for (auto& p : mData->ctrl)
        p = m * p;
    for (auto& p : mData->fit)
        p = m * p;
    mData->startTan = m * mData->startTan;
    mData->endTan = m * mData->endTan;
    AcGeVector3d nn = m * mData->normal;
    // A matrix that flattens the normal to nothing leaves the old one, as there is no direction to
    // normalise.
    if (!nn.isZeroLength()) mData->normal = nn.normal();
    mData->changed();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::explode(AcDbVoidPtrArray& set) const {
    // Chords through the curve (what facetting callers expect).
    Data::Nurbs n = mData->nurbs();
    double lo, hi;
    Data::range(n, lo, hi);
    const int steps = 64;
    // The new polyline of 65 vertices is handed over as a raw pointer in the set; nothing here
    // puts it into a database or deletes it.
    auto* pl = new AcDbPolyline;
    for (int i = 0; i <= steps; ++i) {
        AcGePoint3d p = Data::eval(n, lo + (hi - lo) * i / steps);
        pl->addVertexAt(static_cast<unsigned>(i), p.convert2d());
    }
    pl->setPropertiesFrom(this);
    set.append(pl);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    // A spline with more flags (or a file's "planar" and fit tolerance) has
    // its degree negated and the flags after it (records of splines without
    // them stay as they were).
    const int more = mData->moreFlags |
                     (mData->planarRead >= 0 ? Data::kPlanarKnown | (mData->planarRead ? Data::kPlanar : 0) : 0) |
                     (mData->fitTolRead ? Data::kFitTolRead : 0) | (mData->weightsRead ? Data::kWeightsRead : 0);
    // The sign of the degree tells the reader whether a flags word follows. A cubic read with the
    // planar flag set is filed as -3 and 0x3000, one without extras simply as 3.
    if (more != 0) {
        f->writeInt16(static_cast<Adesk::Int16>(-mData->degree));
        f->writeInt16(static_cast<Adesk::Int16>(more));
    } else {
        f->writeInt16(static_cast<Adesk::Int16>(mData->degree));
    }
    f->writeBool(mData->rational);
    f->writeBool(mData->closed);
    f->writeBool(mData->periodic);
    f->writeBool(mData->tangents);
    f->writeVector3d(mData->startTan);
    f->writeVector3d(mData->endTan);
    f->writeVector3d(mData->normal);
    f->writeDouble(mData->fitTol);
    f->writeDouble(mData->ctrlTol);
    f->writeDouble(mData->knotTol);
    // Each list is preceded by its own count, because the lengths need not agree with each other.
    // The order of fields here is the record's format, and dwgInFields must follow it exactly.
    f->writeInt32(static_cast<Adesk::Int32>(mData->ctrl.size()));
    for (const auto& p : mData->ctrl)
        f->writePoint3d(p);
    f->writeInt32(static_cast<Adesk::Int32>(mData->knots.size()));
    for (double k : mData->knots)
        f->writeDouble(k);
    f->writeInt32(static_cast<Adesk::Int32>(mData->weights.size()));
    for (double w : mData->weights)
        f->writeDouble(w);
    f->writeInt32(static_cast<Adesk::Int32>(mData->fit.size()));
    for (const auto& p : mData->fit)
        f->writePoint3d(p);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbSpline::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    Adesk::Int16 deg = 3;
    f->readInt16(&deg);
    // Reset first, since a record with a positive degree says nothing about these and an earlier
    // state would otherwise remain.
    mData->moreFlags = 0;
    mData->planarRead = -1;
    mData->fitTolRead = false;
    mData->weightsRead = false;
    if (deg < 0) {
        Adesk::Int16 more = 0;
        f->readInt16(&more);
        mData->moreFlags = more & Data::kMoreFlags;
        // Two bits keep three states apart: not given (-1), given as not planar (0) and given as
        // planar (1).
        if (more & Data::kPlanarKnown) mData->planarRead = (more & Data::kPlanar) ? 1 : 0;
        mData->fitTolRead = (more & Data::kFitTolRead) != 0;
        // The top bit makes the 16-bit word negative. Widening to int copies the sign upwards but
        // leaves the lower sixteen bits alone, so the masks still work.
        mData->weightsRead = (more & Data::kWeightsRead) != 0;
        deg = static_cast<Adesk::Int16>(-deg);
    }
    mData->degree = deg;
    f->readBool(&mData->rational);
    f->readBool(&mData->closed);
    f->readBool(&mData->periodic);
    f->readBool(&mData->tangents);
    f->readVector3d(&mData->startTan);
    f->readVector3d(&mData->endTan);
    f->readVector3d(&mData->normal);
    f->readDouble(&mData->fitTol);
    f->readDouble(&mData->ctrlTol);
    f->readDouble(&mData->knotTol);
    // Reads a list's length. One out of bounds marks the filer as failed and yields 0, so no
    // memory is taken for it; the remaining reads still run, and the error is returned at the end.
    auto count = [&]() {
        Adesk::Int32 n = 0;
        f->readInt32(&n);
        if (n < 0 || n > 10000000) {
            f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
            return 0;
        }
        return static_cast<int>(n);
    };
    mData->ctrl.assign(static_cast<size_t>(count()), AcGePoint3d());
    for (auto& p : mData->ctrl)
        f->readPoint3d(&p);
    mData->knots.assign(static_cast<size_t>(count()), 0.0);
    for (auto& k : mData->knots)
        f->readDouble(&k);
    mData->weights.assign(static_cast<size_t>(count()), 1.0);
    for (auto& w : mData->weights)
        f->readDouble(&w);
    mData->fit.assign(static_cast<size_t>(count()), AcGePoint3d());
    for (auto& p : mData->fit)
        f->readPoint3d(&p);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbSpline::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbSpline");
    f->writeItem(210, mData->normal);
    // Control points, knots and weights as given (a file's too, also where
    // they are irregular: drawn as best they can be, see nurbs()); those of
    // the curve through the fit points when only those are.
    Data::Nurbs n;
    if (mData->ctrl.empty()) {
        // A file written this way holds both the fit points and the computed control points with
        // their knots. When it is read back, nurbs() goes by the control points.
        n = mData->nurbs();
    } else {
        n.p = mData->degree;
        n.P = mData->ctrl;
        n.U = mData->knots;
        n.W = mData->weights;
    }
    // A closed, rational, planar spline gives 1 + 4 + 8 = 13, plus the higher bits kept from a
    // file.
    int flags = (mData->closed ? 1 : 0) | (mData->periodic ? 2 : 0) | (mData->rational ? 4 : 0) |
                (mData->planar() ? 8 : 0) | mData->moreFlags;
    f->writeInt16(70, static_cast<Adesk::Int16>(flags));
    // The degree and counts come from n, the lists written below, so that they match them also for
    // an interpolated curve.
    f->writeInt16(71, static_cast<Adesk::Int16>(n.p));
    f->writeInt16(72, static_cast<Adesk::Int16>(n.U.size()));
    f->writeInt16(73, static_cast<Adesk::Int16>(n.P.size()));
    f->writeInt16(74, static_cast<Adesk::Int16>(mData->fit.size()));
    f->writeItem(42, mData->knotTol);
    f->writeItem(43, mData->ctrlTol);
    if (!mData->fit.empty() || mData->fitTolRead) f->writeItem(44, mData->fitTol);
    if (mData->tangents) {
        f->writeItem(12, mData->startTan);
        f->writeItem(13, mData->endTan);
    }
    for (double k : n.U)
        f->writeItem(40, k);
    // Without stored control points n.W holds the interpolant's ones and not the file's weights,
    // hence the second test.
    if (mData->rational || (mData->weightsRead && !mData->ctrl.empty()))
        for (double w : n.W)
            f->writeItem(41, w);
    for (const auto& p : n.P)
        f->writeItem(10, p);
    for (const auto& p : mData->fit)
        f->writeItem(11, p);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbSpline::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    // Nothing is cleared until the spline's own data is found, so the members survive when it is
    // not there.
    if (!f->atSubclassData(L"AcDbSpline")) return f->filerStatus();
    mData->moreFlags = 0;
    mData->planarRead = -1;
    mData->fitTolRead = false;
    mData->ctrl.clear();
    mData->knots.clear();
    mData->weights.clear();
    mData->fit.clear();
    resbuf rb{};
    // A break inside the switch leaves just the switch, so this flag is what ends the loop.
    bool past = false; // at the first group not the spline's
    while (!past && f->readResBuf(&rb) == Acad::eOk) {
        // Taken before the group is known; the cases for points and vectors use it, the others
        // read their own member of resval.
        AcGePoint3d p(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
        switch (rb.restype) {
        case 210:
            mData->normal = p.asVector();
            break;
        case 70:
            mData->closed = (rb.resval.rint & 1) != 0;
            mData->periodic = (rb.resval.rint & 2) != 0;
            mData->rational = (rb.resval.rint & 4) != 0;
            mData->moreFlags = rb.resval.rint & Data::kMoreFlags;
            // Here a clear bit is an answer too: 0 means the file said "not planar", and that is
            // written back until the geometry changes.
            mData->planarRead = (rb.resval.rint & 8) != 0 ? 1 : 0;
            break;
        case 71:
            // At least 1, since the basis recursion and the knot range build on a positive degree.
            mData->degree = std::max<int>(1, rb.resval.rint);
            break;
        // The counts are passed over, as the lists grow with the groups that actually come.
        case 72:
        case 73:
        case 74:
            break;
        case 42:
            mData->knotTol = rb.resval.rreal;
            break;
        case 43:
            mData->ctrlTol = rb.resval.rreal;
            break;
        case 44:
            mData->fitTol = rb.resval.rreal;
            mData->fitTolRead = true;
            break;
        case 12:
            mData->startTan = p.asVector();
            mData->tangents = true;
            break;
        case 13:
            mData->endTan = p.asVector();
            mData->tangents = true;
            break;
        case 40:
            mData->knots.push_back(rb.resval.rreal);
            break;
        case 41:
            mData->weights.push_back(rb.resval.rreal);
            break;
        case 10:
            mData->ctrl.push_back(p);
            break;
        case 11:
            mData->fit.push_back(p);
            break;
        default:
            // The group belongs to whatever is read next, so it is given back.
            f->pushBackItem();
            past = true;
            break;
        }
    }
    // Settled after the loop, when both the flags and the weights are known, so the order of
    // groups 70 and 41 does not matter.
    mData->weightsRead = !mData->rational && !mData->weights.empty();
    return f->filerStatus();
}
