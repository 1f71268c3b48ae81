// Composite curves, 2d and 3d.
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/compositecurve2d.h"
#include "ge/compositecurve3d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix2d.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// Where the carrier of curve a, from its parameter s, meets that of curve b,
// from t: Gauss–Newton on a(s) − b(t) = 0. s and t come back where they meet
// and may lie outside the curves' ranges (lines extended, arcs as whole
// circles). False when the iteration finds no meeting point.
template <class Curve, class P, class V, class VA>
bool carriersMeet(const Curve& a, const Curve& b, double& s, double& t, const AcGeTol& tol) {
    for (int it = 0; it < 50; ++it) {
        VA da, db;
        const P pa = a.evalPoint(s, 1, da), pb = b.evalPoint(t, 1, db);
        const V f = pa - pb;
        // Normal equations of [da, −db]·(ds, dt) = −f.
        const double aa = da[0].dotProduct(da[0]), ab = -da[0].dotProduct(db[0]),
                     bb = db[0].dotProduct(db[0]);
        const double ra = -da[0].dotProduct(f), rb = db[0].dotProduct(f);
        const double det = aa * bb - ab * ab;
        if (!(std::fabs(det) > ge::kZeroLength * aa * bb)) return false; // parallel there
        const double ds = (ra * bb - rb * ab) / det, dt = (aa * rb - ab * ra) / det;
        s += ds;
        t += dt;
        if (!std::isfinite(s) || !std::isfinite(t)) return false;
        // Steps that move the points by less than rounding: converged.
        // A step moving the points by less than this fraction of the point
        // tolerance is rounding: the iteration has converged.
        constexpr double kConvergedStep = 1e-3;
        if (std::fabs(ds) * std::sqrt(aa) + std::fabs(dt) * std::sqrt(bb) <=
            kConvergedStep * ge::pointTolAt(tol, pa))
            break;
    }
    return a.evalPoint(s).isEqualTo(b.evalPoint(t), tol);
}

template <class Curve, class V, class VA> V tangentAt(const Curve& c, double param) {
    VA d;
    c.evalPoint(param, 1, d);
    return d[0].normal();
}

// Where the lines p + dp·u and q + dq·v meet (least squares, for the plane
// of both in space); false when they are parallel.
template <class P, class V>
bool linesMeet(const P& p, const V& dp, const P& q, const V& dq, double& u, double& v) {
    const V w = q - p;
    const double aa = dp.dotProduct(dp), ab = -dp.dotProduct(dq), bb = dq.dotProduct(dq);
    const double ra = dp.dotProduct(w), rb = -dq.dotProduct(w);
    const double det = aa * bb - ab * ab;
    if (!(det > ge::kZeroLength * aa * bb)) return false;
    u = (ra * bb - rb * ab) / det;
    v = (aa * rb - ab * ra) / det;
    return true;
}

} // namespace

#define GE_COMPOSITE_COMMON(Comp, Curve, Entity, Point, Vector, VectorArray, Matrix, BoundBlock)             \
    Comp::Comp(const AcGeVoidPointerArray& curveList) {                                                      \
        setCurveList(curveList);                                                                             \
    }                                                                                                        \
    Comp::Comp(const AcArray<Curve*>& curveList) {                                                           \
        setCurveList(curveList);                                                                             \
    }                                                                                                        \
    Comp::Comp(const Comp& src) : Curve(src) {                                                               \
        for (const Curve* c : src.mCurves)                                                                   \
            adopt(c->copy());                                                                                \
        rebuildOffsets();                                                                                    \
    }                                                                                                        \
    Comp& Comp::operator=(const Comp& src) {                                                                 \
        if (this == &src) return *this;                                                                      \
        clear();                                                                                             \
        for (const Curve* c : src.mCurves)                                                                   \
            adopt(c->copy());                                                                                \
        rebuildOffsets();                                                                                    \
        return *this;                                                                                        \
    }                                                                                                        \
    Comp::~Comp() {                                                                                          \
        clear();                                                                                             \
    }                                                                                                        \
    void Comp::clear() {                                                                                     \
        for (Curve * c : mCurves) {                                                                          \
            c->mOwnerComposite = nullptr;                                                                    \
            delete c;                                                                                        \
        }                                                                                                    \
        mCurves.removeAll();                                                                                 \
        mStarts.removeAll();                                                                                 \
    }                                                                                                        \
    void Comp::adopt(Curve* piece) {                                                                         \
        piece->mOwnerComposite = this;                                                                       \
        mCurves.append(piece);                                                                               \
    }                                                                                                        \
    void Comp::forgetPiece(const Curve* piece) {                                                             \
        for (int i = 0; i < mCurves.length(); ++i)                                                           \
            if (mCurves[i] == piece) {                                                                       \
                mCurves.removeAt(i);                                                                         \
                break;                                                                                       \
            }                                                                                                \
        rebuildOffsets();                                                                                    \
    }                                                                                                        \
    void Comp::rebuildOffsets() {                                                                            \
        mStarts.removeAll();                                                                                 \
        double at = 0.0;                                                                                     \
        mStarts.append(at);                                                                                  \
        for (const Curve* c : mCurves) {                                                                     \
            AcGeInterval iv;                                                                                 \
            c->getInterval(iv);                                                                              \
            at += iv.upperBound() - iv.lowerBound();                                                         \
            mStarts.append(at);                                                                              \
        }                                                                                                    \
    }                                                                                                        \
    void Comp::getCurveList(AcGeVoidPointerArray& curveList) const {                                         \
        for (Curve * c : mCurves)                                                                            \
            curveList.append(c);                                                                             \
    }                                                                                                        \
    void Comp::getCurveList(AcArray<Curve*>& curveList) const {                                              \
        for (Curve * c : mCurves)                                                                            \
            curveList.append(c);                                                                             \
    }                                                                                                        \
    Comp& Comp::setCurveList(const AcGeVoidPointerArray& curveList) {                                        \
        AcArray<Curve*> curves;                                                                              \
        for (void* p : curveList)                                                                            \
            curves.append(static_cast<Curve*>(p));                                                           \
        return setCurveList(curves);                                                                         \
    }                                                                                                        \
    Comp& Comp::setCurveList(const AcArray<Curve*>& curveList) {                                             \
        AcArray<Curve*> fresh;                                                                               \
        for (const Curve* c : curveList) {                                                                   \
            if (!c) continue;                                                                                \
            AcGeInterval iv;                                                                                 \
            c->getInterval(iv);                                                                              \
            if (iv.isBounded()) fresh.append(c->copy());                                                     \
        }                                                                                                    \
        clear();                                                                                             \
        for (Curve * c : fresh)                                                                              \
            adopt(c);                                                                                        \
        rebuildOffsets();                                                                                    \
        return *this;                                                                                        \
    }                                                                                                        \
    Comp& Comp::append(const Curve& curve) {                                                                 \
        AcGeInterval iv;                                                                                     \
        curve.getInterval(iv);                                                                               \
        if (!iv.isBounded()) return *this;                                                                   \
        adopt(curve.copy());                                                                                 \
        rebuildOffsets();                                                                                    \
        return *this;                                                                                        \
    }                                                                                                        \
    double Comp::globalToLocalParam(double param, int& segNum) const {                                       \
        const int n = mCurves.length();                                                                      \
        if (n == 0) {                                                                                        \
            segNum = 0;                                                                                      \
            return param;                                                                                    \
        }                                                                                                    \
        int i = 0;                                                                                           \
        while (i < n - 1 && param >= mStarts[i + 1])                                                         \
            ++i;                                                                                             \
        segNum = i;                                                                                          \
        AcGeInterval iv;                                                                                     \
        mCurves[i]->getInterval(iv);                                                                         \
        return iv.lowerBound() + (param - mStarts[i]);                                                       \
    }                                                                                                        \
    double Comp::localToGlobalParam(double param, int segNum) const {                                        \
        if (segNum < 0 || segNum >= mCurves.length()) return param;                                          \
        AcGeInterval iv;                                                                                     \
        mCurves[segNum]->getInterval(iv);                                                                    \
        return mStarts[segNum] + (param - iv.lowerBound());                                                  \
    }                                                                                                        \
    bool Comp::isEqualTo(const AcGeEntity##Entity& other, const AcGeTol& tol) const {                        \
        if (other.type() != type()) return false;                                                            \
        const auto& o = static_cast<const Comp&>(other);                                                     \
        if (o.mCurves.length() != mCurves.length()) return false;                                            \
        for (int i = 0; i < mCurves.length(); ++i)                                                           \
            if (!mCurves[i]->isEqualTo(*o.mCurves[i], tol)) return false;                                    \
        return true;                                                                                         \
    }                                                                                                        \
    AcGeEntity##Entity& Comp::transformBy(const Matrix& xfm) {                                               \
        for (Curve * c : mCurves)                                                                            \
            c->transformBy(xfm);                                                                             \
        rebuildOffsets();                                                                                    \
        return *this;                                                                                        \
    }                                                                                                        \
    void Comp::getInterval(AcGeInterval& intrvl) const {                                                     \
        intrvl.set(0.0, mStarts.isEmpty() ? 0.0 : mStarts.last());                                           \
    }                                                                                                        \
    Curve& Comp::reverseParam() {                                                                            \
        mCurves.reverse();                                                                                   \
        for (Curve * c : mCurves)                                                                            \
            c->reverseParam();                                                                               \
        rebuildOffsets();                                                                                    \
        return *this;                                                                                        \
    }                                                                                                        \
    bool Comp::setInterval(const AcGeInterval& intrvl) {                                                     \
        if (!intrvl.isBounded() || mCurves.isEmpty()) return false;                                          \
        int i0, i1;                                                                                          \
        const double l0 = globalToLocalParam(intrvl.lowerBound(), i0);                                       \
        const double l1 = globalToLocalParam(intrvl.upperBound(), i1);                                       \
        AcArray<Curve*> kept;                                                                                \
        for (int i = i0; i <= i1; ++i) {                                                                     \
            AcGeInterval iv;                                                                                 \
            mCurves[i]->getInterval(iv);                                                                     \
            const double lo = i == i0 ? l0 : iv.lowerBound(), hi = i == i1 ? l1 : iv.upperBound();           \
            if (hi - lo <= ge::kZeroLength && !(i0 == i1)) continue;                                         \
            Curve* c = mCurves[i]->copy();                                                                   \
            if ((lo != iv.lowerBound() || hi != iv.upperBound()) && !c->setInterval(AcGeInterval(lo, hi))) { \
                delete c;                                                                                    \
                for (Curve * k : kept)                                                                       \
                    delete k;                                                                                \
                return false;                                                                                \
            }                                                                                                \
            kept.append(c);                                                                                  \
        }                                                                                                    \
        clear();                                                                                             \
        for (Curve * c : kept)                                                                               \
            adopt(c);                                                                                        \
        rebuildOffsets();                                                                                    \
        return true;                                                                                         \
    }                                                                                                        \
    Point Comp::evalPoint(double param) const {                                                              \
        if (mCurves.isEmpty()) return Point();                                                               \
        int i;                                                                                               \
        const double local = globalToLocalParam(param, i);                                                   \
        return mCurves[i]->evalPoint(local);                                                                 \
    }                                                                                                        \
    Point Comp::evalPoint(double param, int numDeriv, VectorArray& derivArray) const {                       \
        if (mCurves.isEmpty()) {                                                                             \
            for (int k = 0; k < numDeriv; ++k)                                                               \
                derivArray.append(Vector());                                                                 \
            return Point();                                                                                  \
        }                                                                                                    \
        int i;                                                                                               \
        const double local = globalToLocalParam(param, i);                                                   \
        return mCurves[i]->evalPoint(local, numDeriv, derivArray);                                           \
    }                                                                                                        \
    double Comp::paramOf(const Point& pnt, const AcGeTol& tol) const {                                       \
        double best = std::numeric_limits<double>::infinity(), bestParam = 0.0;                              \
        for (int i = 0; i < mCurves.length(); ++i) {                                                         \
            const Point c = mCurves[i]->closestPointTo(pnt, tol);                                            \
            const double d = c.distanceTo(pnt);                                                              \
            if (d < best) {                                                                                  \
                best = d;                                                                                    \
                bestParam = localToGlobalParam(mCurves[i]->paramOf(c, tol), i);                              \
            }                                                                                                \
        }                                                                                                    \
        return bestParam;                                                                                    \
    }                                                                                                        \
    Point Comp::closestPointTo(const Point& pnt, const AcGeTol& tol) const {                                 \
        double best = std::numeric_limits<double>::infinity();                                               \
        Point result;                                                                                        \
        for (const Curve* c : mCurves) {                                                                     \
            const Point p = c->closestPointTo(pnt, tol);                                                     \
            const double d = p.distanceTo(pnt);                                                              \
            if (d < best) {                                                                                  \
                best = d;                                                                                    \
                result = p;                                                                                  \
            }                                                                                                \
        }                                                                                                    \
        return result;                                                                                       \
    }                                                                                                        \
    double Comp::length(double fromParam, double toParam, double tol) const {                                \
        if (mCurves.isEmpty()) return 0.0;                                                                   \
        if (fromParam > toParam) std::swap(fromParam, toParam);                                              \
        int i0, i1;                                                                                          \
        const double l0 = globalToLocalParam(fromParam, i0), l1 = globalToLocalParam(toParam, i1);           \
        double sum = 0.0;                                                                                    \
        for (int i = i0; i <= i1; ++i) {                                                                     \
            AcGeInterval iv;                                                                                 \
            mCurves[i]->getInterval(iv);                                                                     \
            sum += mCurves[i]->length(i == i0 ? l0 : iv.lowerBound(), i == i1 ? l1 : iv.upperBound(), tol);  \
        }                                                                                                    \
        return sum;                                                                                          \
    }                                                                                                        \
    double Comp::paramAtLength(double datumParam, double len, bool posParamDir, double tol) const {          \
        const int n = mCurves.length();                                                                      \
        if (n == 0) return datumParam;                                                                       \
        double left = len;                                                                                   \
        int i;                                                                                               \
        double local = globalToLocalParam(std::clamp(datumParam, 0.0, mStarts.last()), i);                   \
        /* Going backwards from a piece's start continues in the piece before. */                            \
        if (!posParamDir && i > 0 && datumParam <= mStarts[i]) {                                             \
            --i;                                                                                             \
            AcGeInterval iv;                                                                                 \
            mCurves[i]->getInterval(iv);                                                                     \
            local = iv.upperBound();                                                                         \
        }                                                                                                    \
        while (true) {                                                                                       \
            AcGeInterval iv;                                                                                 \
            mCurves[i]->getInterval(iv);                                                                     \
            const double bound = posParamDir ? iv.upperBound() : iv.lowerBound();                            \
            const double room = mCurves[i]->length(local, bound, tol);                                       \
            const bool last = posParamDir ? i == n - 1 : i == 0;                                             \
            if (left <= room || last) {                                                                      \
                return localToGlobalParam(mCurves[i]->paramAtLength(local, left, posParamDir, tol), i);      \
            }                                                                                                \
            left -= room;                                                                                    \
            i += posParamDir ? 1 : -1;                                                                       \
            AcGeInterval next;                                                                               \
            mCurves[i]->getInterval(next);                                                                   \
            local = posParamDir ? next.lowerBound() : next.upperBound();                                     \
        }                                                                                                    \
    }                                                                                                        \
    void Comp::getSplitCurves(double param, Curve*& piece1, Curve*& piece2) const {                          \
        piece1 = piece2 = nullptr;                                                                           \
        const double end = mStarts.isEmpty() ? 0.0 : mStarts.last();                                         \
        if (param <= ge::kZeroLength) {                                                                      \
            piece2 = copy();                                                                                 \
            return;                                                                                          \
        }                                                                                                    \
        if (param >= end - 1e-12) {                                                                          \
            piece1 = copy();                                                                                 \
            return;                                                                                          \
        }                                                                                                    \
        Comp* a = copy();                                                                                    \
        Comp* b = copy();                                                                                    \
        if (!a->setInterval(AcGeInterval(0.0, param)) || !b->setInterval(AcGeInterval(param, end))) {        \
            delete a;                                                                                        \
            delete b;                                                                                        \
            return;                                                                                          \
        }                                                                                                    \
        piece1 = a;                                                                                          \
        piece2 = b;                                                                                          \
    }                                                                                                        \
    BoundBlock Comp::boundBlock() const {                                                                    \
        BoundBlock box;                                                                                      \
        for (const Curve* c : mCurves)                                                                       \
            box.extend(c->boundBlock());                                                                     \
        return box;                                                                                          \
    }

AcGeCurve2d::~AcGeCurve2d() {
    if (mOwnerComposite) mOwnerComposite->forgetPiece(this);
}

AcGeCurve3d::~AcGeCurve3d() {
    if (mOwnerComposite) mOwnerComposite->forgetPiece(this);
}

GE_COMPOSITE_COMMON(AcGeCompositeCurve2d, AcGeCurve2d, 2d, AcGePoint2d, AcGeVector2d, AcGeVector2dArray,
                    AcGeMatrix2d, AcGeBoundBlock2d)
GE_COMPOSITE_COMMON(AcGeCompositeCurve3d, AcGeCurve3d, 3d, AcGePoint3d, AcGeVector3d, AcGeVector3dArray,
                    AcGeMatrix3d, AcGeBoundBlock3d)

bool AcGeCompositeCurve2d::area(double startParam, double endParam, double& value, const AcGeTol& tol) const {
    // Green's theorem piece by piece: each piece's area to its chord plus the
    // polygon of the chords' ends.
    if (mCurves.isEmpty()) {
        value = 0.0;
        return false;
    }
    AcGeCompositeCurve2d part(*this);
    if (!part.setInterval(AcGeInterval(std::min(startParam, endParam), std::max(startParam, endParam))))
        return false;
    double sum = 0.0;
    AcGePoint2dArray ends;
    for (const AcGeCurve2d* c : part.mCurves) {
        AcGeInterval iv;
        c->getInterval(iv);
        double a = 0.0;
        if (!c->area(iv.lowerBound(), iv.upperBound(), a, tol)) return false;
        sum += a;
        ends.append(c->evalPoint(iv.lowerBound()));
    }
    ends.append(part.evalPoint(part.mStarts.last()));
    double twice = 0.0;
    for (int i = 0; i < ends.length(); ++i) {
        const AcGePoint2d& a = ends[i];
        const AcGePoint2d& b = ends[(i + 1) % ends.length()];
        twice += a.x * b.y - b.x * a.y;
    }
    value = (sum + 0.5 * twice) * (endParam >= startParam ? 1.0 : -1.0);
    return true;
}

namespace {

// One piece of a chain's offset: the piece's own offset (untrimmed), the
// original piece it comes from, the range of it kept (beyond its own where a
// join extends it) and the curves that join it to the next piece.
template <class Curve> struct OffsetPiece {
    Curve* curve;
    int from;
    double lo, hi;
    std::vector<Curve*> join;
};

enum JoinOutcome { kJoined = 0, kFirstVanishes = 1, kSecondVanishes = 2 };

// The offset of a chain. Each piece is offset on its own; one whose offset
// vanishes (an arc whose radius would not stay positive) is left out. Each
// piece is then joined to the next: where their carriers meet near the
// corner within both, both are trimmed there; a meeting point behind the
// first piece's start, or past the second one's end, would run that piece
// backwards, so that piece vanishes too and its neighbours are joined
// instead. Other gaps are closed by an arc about the corner (kFillet), by
// the pieces' tangent lines extended to their crossing (kExtend) or by a
// straight line (kChamfer, and wherever the others cannot join). The corner
// of neighbouring pieces is their original vertex; where pieces vanished
// between them, it is the point where the normals at their ends meet at equal
// distance (the centre of a vanished arc), else they are joined straight. The
// result is one composite, or nothing when every piece vanished.
template <class Comp, class Curve, class P, class V, class VA, class Seg, class OffsetOne, class Turn,
          class Left, class MakeArc>
void offsetComposite(const Comp& comp, const AcArray<Curve*>& pieces, double distance,
                     AcGe::OffsetCrvExtType ext, const AcGeTol& tol, const OffsetOne& offsetOne,
                     const Turn& turn, const Left& left, const MakeArc& makeArc, AcArray<Curve*>& out) {
    using Piece = OffsetPiece<Curve>;
    std::vector<Piece> offs;
    for (int i = 0; i < pieces.length(); ++i) {
        AcArray<Curve*> one;
        offsetOne(*pieces[i], one);
        for (Curve* c : one) {
            AcGeInterval iv;
            c->getInterval(iv);
            offs.push_back({c, i, iv.lowerBound(), iv.upperBound(), {}});
        }
    }
    if (offs.empty()) return;
    const bool closed = comp.isClosed(tol);
    const int nOrig = pieces.length();
    auto clearJoin = [](Piece& p) {
        for (Curve* c : p.join)
            delete c;
        p.join.clear();
    };
    auto join = [&](Piece& a, Piece& b) -> int {
        const P ea = a.curve->evalPoint(a.hi), sb = b.curve->evalPoint(b.lo);
        if (ea.isEqualTo(sb, tol)) return kJoined;
        const double gap = ea.distanceTo(sb);
        const double reach = ge::kOffsetJoinReach * std::max(std::fabs(distance), gap) + std::fabs(distance);
        const P middle = ea + (sb - ea) * 0.5;
        double s = a.hi, t = b.lo;
        if (carriersMeet<Curve, P, V, VA>(*a.curve, *b.curve, s, t, tol)) {
            const P x = a.curve->evalPoint(s);
            if (x.distanceTo(middle) <= reach) {
                VA da, db;
                a.curve->evalPoint(s, 1, da);
                b.curve->evalPoint(t, 1, db);
                const double pt = ge::pointTolAt(tol, x);
                const double slackA = pt / std::max(da[0].length(), ge::kZeroLength),
                             slackB = pt / std::max(db[0].length(), ge::kZeroLength);
                const int vanish =
                    (s < a.lo - slackA ? kFirstVanishes : 0) | (t > b.hi + slackB ? kSecondVanishes : 0);
                if (vanish) return vanish;
                if (s <= a.hi + slackA && t >= b.lo - slackB) {
                    a.hi = std::min(std::max(s, a.lo), a.hi);
                    b.lo = std::max(std::min(t, b.hi), b.lo);
                    return kJoined;
                }
            }
        }
        const V ta = tangentAt<Curve, V, VA>(*a.curve, a.hi), tb = tangentAt<Curve, V, VA>(*b.curve, b.lo);
        if (ext == AcGe::kFillet) {
            P corner;
            bool haveCorner = false;
            if ((a.from + 1) % nOrig == b.from) {
                AcGeInterval io;
                pieces[a.from]->getInterval(io);
                corner = pieces[a.from]->evalPoint(io.upperBound());
                haveCorner = true;
            } else {
                // Pieces vanished between: the point where the normals at the
                // two ends meet (the middle of the gap when they are one
                // line), when it lies as far from both.
                double u, v;
                if (linesMeet(ea, left(ta), sb, left(tb), u, v))
                    corner = ea + left(ta) * u;
                else
                    corner = middle;
                const double ra = corner.distanceTo(ea), rb = corner.distanceTo(sb);
                const double slack = ge::pointTolAt(tol, corner) + ge::kRelTol * std::max(ra, rb);
                haveCorner = std::fabs(ra - rb) <= slack && std::fabs((corner - ea).dotProduct(ta)) <= slack;
            }
            // About the original vertex the arc turns as the pieces do; about
            // another corner it leaves the first piece along its direction.
            const bool ccw =
                (a.from + 1) % nOrig == b.from ? turn(ta, tb) > 0.0 : turn(ea - corner, ta) > 0.0;
            if (haveCorner)
                if (Curve* arc = makeArc(corner, ea, sb, ccw)) {
                    a.join.push_back(arc);
                    return kJoined;
                }
        } else if (ext == AcGe::kExtend) {
            // Both tangent lines extended to their crossing, when it lies ahead.
            double u, v;
            if (linesMeet(ea, ta, sb, tb, u, v) && u > 0 && v < 0) {
                const P x = ea + ta * u;
                a.join.push_back(new Seg(ea, x));
                a.join.push_back(new Seg(x, sb));
                return kJoined;
            }
        }
        a.join.push_back(new Seg(ea, sb));
        return kJoined;
    };
    // Joins run in order; a piece that vanishes is left out and every join
    // made again, since the pieces before it may now meet differently.
    bool again = true;
    while (again && offs.size() > 1) {
        again = false;
        for (Piece& p : offs) {
            AcGeInterval iv;
            p.curve->getInterval(iv);
            p.lo = iv.lowerBound();
            p.hi = iv.upperBound();
            clearJoin(p);
        }
        const size_t joins = closed ? offs.size() : offs.size() - 1;
        for (size_t k = 0; k < joins && !again; ++k) {
            const size_t kb = (k + 1) % offs.size();
            const int outcome = join(offs[k], offs[kb]);
            if (outcome == kJoined) continue;
            again = true;
            std::vector<size_t> gone;
            if (outcome & kFirstVanishes) gone.push_back(k);
            if ((outcome & kSecondVanishes) && kb != k) gone.push_back(kb);
            std::sort(gone.rbegin(), gone.rend());
            for (size_t g : gone) {
                clearJoin(offs[g]);
                delete offs[g].curve;
                offs.erase(offs.begin() + static_cast<std::ptrdiff_t>(g));
            }
        }
    }
    if (offs.empty()) return;
    AcArray<Curve*> chain;
    for (Piece& p : offs) {
        AcGeInterval iv;
        p.curve->getInterval(iv);
        if (p.hi <= p.lo) {
            // Trimmed to a point by both its joins.
            delete p.curve;
        } else {
            if (p.lo != iv.lowerBound() || p.hi != iv.upperBound())
                p.curve->setInterval(AcGeInterval(p.lo, p.hi));
            chain.append(p.curve);
        }
        for (Curve* c : p.join)
            chain.append(c);
    }
    out.append(new Comp(chain));
    for (Curve* c : chain)
        delete c;
}

} // namespace

void AcGeCompositeCurve2d::getTrimmedOffset(double distance, AcGeCurve2dPtrArray& offsetCurveList,
                                            AcGe::OffsetCrvExtType extensionType, const AcGeTol& tol) const {
    auto offsetOne = [&](const AcGeCurve2d& c, AcGeCurve2dPtrArray& one) {
        c.getTrimmedOffset(distance, one, extensionType, tol);
    };
    auto turn = [](const AcGeVector2d& a, const AcGeVector2d& b) { return a.crossProduct(b); };
    auto makeArc = [&](const AcGePoint2d& c, const AcGePoint2d& s, const AcGePoint2d& e,
                       bool ccw) -> AcGeCurve2d* {
        const double r = c.distanceTo(s);
        if (r <= tol.equalPoint()) return nullptr;
        const double sign = ccw ? 1.0 : -1.0;
        double a0 = sign * (s - c).angle(), a1 = sign * (e - c).angle();
        if (a0 < 0) a0 += 2 * std::numbers::pi;
        if (a1 < 0) a1 += 2 * std::numbers::pi;
        if (a1 < a0) a1 += 2 * std::numbers::pi;
        return new AcGeCircArc2d(c, r, a0, a1, AcGeVector2d::kXAxis, !ccw);
    };
    auto left = [](const AcGeVector2d& v) { return v.perpVector(); };
    offsetComposite<AcGeCompositeCurve2d, AcGeCurve2d, AcGePoint2d, AcGeVector2d, AcGeVector2dArray,
                    AcGeLineSeg2d>(*this, mCurves, distance, extensionType, tol, offsetOne, turn, left,
                                   makeArc, offsetCurveList);
}

void AcGeCompositeCurve3d::getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                                            AcGeCurve3dPtrArray& offsetCurveList,
                                            AcGe::OffsetCrvExtType extensionType, const AcGeTol& tol) const {
    const AcGeVector3d n = planeNormal.normal();
    if (n.isZeroLength(tol)) return;
    auto offsetOne = [&](const AcGeCurve3d& c, AcGeCurve3dPtrArray& one) {
        c.getTrimmedOffset(distance, n, one, extensionType, tol);
    };
    auto turn = [n](const AcGeVector3d& a, const AcGeVector3d& b) { return a.crossProduct(b).dotProduct(n); };
    auto makeArc = [&](const AcGePoint3d& c, const AcGePoint3d& s, const AcGePoint3d& e,
                       bool ccw) -> AcGeCurve3d* {
        const double r = c.distanceTo(s);
        if (r <= tol.equalPoint()) return nullptr;
        const AcGeVector3d axis = ccw ? n : -n;
        const AcGeVector3d ref = (s - c).normal();
        double sweep = ref.angleTo(e - c, axis);
        return new AcGeCircArc3d(c, axis, ref, r, 0.0, sweep);
    };
    auto left = [n](const AcGeVector3d& v) { return n.crossProduct(v); };
    offsetComposite<AcGeCompositeCurve3d, AcGeCurve3d, AcGePoint3d, AcGeVector3d, AcGeVector3dArray,
                    AcGeLineSeg3d>(*this, mCurves, distance, extensionType, tol, offsetOne, turn, left,
                                   makeArc, offsetCurveList);
}

AcGePoint3d AcGeCompositeCurve3d::projClosestPointTo(const AcGePoint3d& pnt,
                                                     const AcGeVector3d& projectDirection,
                                                     const AcGeTol& tol) const {
    const AcGeVector3d d = projectDirection.normal();
    if (d.isZeroLength()) return closestPointTo(pnt, tol);
    double best = std::numeric_limits<double>::infinity();
    AcGePoint3d result;
    for (const AcGeCurve3d* c : mCurves) {
        const AcGePoint3d p = c->projClosestPointTo(pnt, d, tol);
        const AcGeVector3d w = p - pnt;
        const double dist = (w - d * w.dotProduct(d)).lengthSqrd();
        if (dist < best) {
            best = dist;
            result = p;
        }
    }
    return result;
}
