// Composite curves, 2d and 3d.
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/compositecurve2d.h"
#include "ge/compositecurve3d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix2d.h"
#include "ge/matrix3d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The point where curve a (near its end) meets curve b (near its start), by
// Gauss-Newton on a(s) − b(t) = 0 from the ends. False when they do not meet
// within their ranges.
template <class Curve, class P, class V, class VA>
bool meetNearEnds(const Curve& a, const Curve& b, double& s, double& t, const AcGeTol& tol) {
    AcGeInterval ia, ib;
    a.getInterval(ia);
    b.getInterval(ib);
    s = ia.upperBound();
    t = ib.lowerBound();
    for (int it = 0; it < 50; ++it) {
        VA da, db;
        const P pa = a.evalPoint(s, 1, da), pb = b.evalPoint(t, 1, db);
        const V f = pa - pb;
        if (f.length() <= tol.equalPoint() * 1e-3) break;
        // Normal equations of [da, −db]·(ds, dt) = −f.
        const double aa = da[0].dotProduct(da[0]), ab = -da[0].dotProduct(db[0]),
                     bb = db[0].dotProduct(db[0]);
        const double ra = -da[0].dotProduct(f), rb = db[0].dotProduct(f);
        const double det = aa * bb - ab * ab;
        if (std::fabs(det) <= 1e-30) return false;
        s += (ra * bb - rb * ab) / det;
        t += (aa * rb - ab * ra) / det;
        if (!std::isfinite(s) || !std::isfinite(t)) return false;
    }
    const double slackA = 1e-9 * (1.0 + std::fabs(ia.upperBound() - ia.lowerBound()));
    const double slackB = 1e-9 * (1.0 + std::fabs(ib.upperBound() - ib.lowerBound()));
    if (s < ia.lowerBound() - slackA || s > ia.upperBound() + slackA) return false;
    if (t < ib.lowerBound() - slackB || t > ib.upperBound() + slackB) return false;
    return a.evalPoint(s).isEqualTo(b.evalPoint(t), tol);
}

template <class Curve, class V, class VA> V endTangent(const Curve& c, bool atEnd) {
    AcGeInterval iv;
    c.getInterval(iv);
    VA d;
    c.evalPoint(atEnd ? iv.upperBound() : iv.lowerBound(), 1, d);
    return d[0].normal();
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
            if (hi - lo <= 1e-12 && !(i0 == i1)) continue;                                                   \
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
        if (param <= 1e-12) {                                                                                \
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

// Offset of a chain; Traits supplies the dimension-specific pieces.
template <class Comp, class Curve, class P, class V, class VA, class Arc, class Seg, class OffsetOne,
          class Turn, class MakeArc>
void offsetComposite(const Comp& comp, const AcArray<Curve*>& pieces, double distance,
                     AcGe::OffsetCrvExtType ext, const AcGeTol& tol, const OffsetOne& offsetOne,
                     const Turn& turn, const MakeArc& makeArc, AcArray<Curve*>& out) {
    // Offset each piece; remember which original piece each came from.
    AcArray<Curve*> offs;
    AcGeIntArray from;
    for (int i = 0; i < pieces.length(); ++i) {
        AcArray<Curve*> one;
        offsetOne(*pieces[i], one);
        for (Curve* c : one) {
            offs.append(c);
            from.append(i);
        }
    }
    if (offs.isEmpty()) return;
    const bool closed = comp.isClosed(tol);
    AcArray<Curve*> chain;
    const int n = offs.length();
    for (int k = 0; k < n; ++k) {
        chain.append(offs[k]);
        const bool lastOne = k == n - 1;
        if (lastOne && !closed) break;
        Curve* a = offs[k];
        Curve* b = offs[lastOne ? 0 : k + 1];
        AcGeInterval ia, ib;
        a->getInterval(ia);
        b->getInterval(ib);
        const P ea = a->evalPoint(ia.upperBound()), sb = b->evalPoint(ib.lowerBound());
        if (ea.isEqualTo(sb, tol)) continue;
        // Concave corner: the offsets cross; trim both to the crossing.
        double s, t;
        if (meetNearEnds<Curve, P, V, VA>(*a, *b, s, t, tol)) {
            if (s > ia.lowerBound()) a->setInterval(AcGeInterval(ia.lowerBound(), s));
            if (t < ib.upperBound()) b->setInterval(AcGeInterval(t, ib.upperBound()));
            continue;
        }
        // Convex corner: join the gap.
        const Curve& orig = *pieces[from[k]];
        AcGeInterval io;
        orig.getInterval(io);
        const P corner = orig.evalPoint(io.upperBound());
        const V ta = endTangent<Curve, V, VA>(*a, true), tb = endTangent<Curve, V, VA>(*b, false);
        if (ext == AcGe::kFillet) {
            if (Curve* arc = makeArc(corner, ea, sb, turn(ta, tb) > 0.0)) chain.append(arc);
        } else {
            // Extend both tangent lines to their crossing when they meet ahead.
            const V w = sb - ea;
            const double det = std::fabs(turn(ta, tb));
            bool joined = false;
            if (ext == AcGe::kExtend && det > 1e-12) {
                // Solve ea + ta·u = sb + tb·v in the least-squares sense.
                const double aa = ta.dotProduct(ta), ab = -ta.dotProduct(tb), bb = tb.dotProduct(tb);
                const double ra = ta.dotProduct(w), rb = -tb.dotProduct(w);
                const double d = aa * bb - ab * ab;
                const double u = (ra * bb - rb * ab) / d, v = (aa * rb - ab * ra) / d;
                if (u > 0 && v < 0) {
                    const P x = ea + ta * u;
                    chain.append(new Seg(ea, x));
                    chain.append(new Seg(x, sb));
                    joined = true;
                }
            }
            if (!joined) chain.append(new Seg(ea, sb));
        }
    }
    AcArray<Curve*> copies;
    for (Curve* c : chain)
        copies.append(c);
    out.append(new Comp(copies));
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
    offsetComposite<AcGeCompositeCurve2d, AcGeCurve2d, AcGePoint2d, AcGeVector2d, AcGeVector2dArray,
                    AcGeCircArc2d, AcGeLineSeg2d>(*this, mCurves, distance, extensionType, tol, offsetOne,
                                                  turn, makeArc, offsetCurveList);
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
    offsetComposite<AcGeCompositeCurve3d, AcGeCurve3d, AcGePoint3d, AcGeVector3d, AcGeVector3dArray,
                    AcGeCircArc3d, AcGeLineSeg3d>(*this, mCurves, distance, extensionType, tol, offsetOne,
                                                  turn, makeArc, offsetCurveList);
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
