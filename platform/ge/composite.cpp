// Composite curves, 2d and 3d.
#include "ge/chainoffset.h"

#include "chainspace.h"
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/compositecurve2d.h"
#include "ge/compositecurve3d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix2d.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"
#include "ge/polyline2d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

// Builds a curve from owned copies of other curves, laid end to end on one parameter axis that
// starts at 0, and works out its area, offsets and projections. The macro holds the bodies that
// the plane and space versions share. mStarts holds the running sums of the pieces' interval
// widths, one entry more than mCurves, and rebuildOffsets must run after a change to the pieces.
// globalToLocalParam finds the piece for a global parameter, which then does the evaluating.
// Offsetting turns the pieces into a chain of segments and arcs, passes it to ge::offsetChain and
// makes new composites from the result.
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

// A piece that is deleted directly, say through a pointer obtained from getCurveList, takes itself
// out of its composite's list here. Without this the composite would keep a dangling pointer and
// delete the piece a second time in its own destructor. adopt is what sets mOwnerComposite.
AcGeCurve2d::~AcGeCurve2d() {
    // forgetPiece compares addresses only and drops the entry before it calls rebuildOffsets. That
    // order matters: rebuildOffsets calls the virtual getInterval on the pieces still listed, and
    // the derived part of this one is already destroyed when the base destructor runs. Comp::clear
    // nulls mOwnerComposite before each delete, so that this call does not shrink mCurves while
    // clear is looping over it.
    if (mOwnerComposite) mOwnerComposite->forgetPiece(this);
}

// Does for space curves what the plane destructor does. A nested composite passes through here as
// well: its own destructor has by then run clear on its inner pieces, and this base destructor
// reports the composite itself to the outer one.
AcGeCurve3d::~AcGeCurve3d() {
    // Removing a piece closes the gap in the parameter range. With interval widths 2, 3 and 4,
    // mStarts is 0, 2, 5, 9; once the middle piece is gone it is 0, 2, 6. Global parameters stored
    // before the deletion can therefore name other points afterwards.
    if (mOwnerComposite) mOwnerComposite->forgetPiece(this);
}

// The third argument is pasted onto AcGeEntity, so 2d yields AcGeEntity2d. In both expansions a
// parameter at a joint belongs to the later piece: for intervals [0, 2] and [1, 4] mStarts is 0,
// 2, 5, so parameter 2 gives segNum 1 at local 1, and parameter 3 gives local 2. Values below 0 go
// to the first piece and values past the end to the last, unclamped. setCurveList copies its input
// before it calls clear, because the input may hold this composite's own pieces, as getCurveList
// hands them out.
GE_COMPOSITE_COMMON(AcGeCompositeCurve2d, AcGeCurve2d, 2d, AcGePoint2d, AcGeVector2d, AcGeVector2dArray,
                    AcGeMatrix2d, AcGeBoundBlock2d)
GE_COMPOSITE_COMMON(AcGeCompositeCurve3d, AcGeCurve3d, 3d, AcGePoint3d, AcGeVector3d, AcGeVector3dArray,
                    AcGeMatrix3d, AcGeBoundBlock3d)

bool AcGeCompositeCurve2d::area(double startParam, double endParam, double& value, const AcGeTol& tol) const {
    // Green's theorem piece by piece: each piece's area to its chord plus the
    // polygon of the chords' ends.
    if (mCurves.isEmpty()) {
        // An empty composite sets value to 0 and still reports failure. The other failing returns
        // leave value as the caller passed it, so it has a meaning as a result only after true.
        value = 0.0;
        return false;
    }
    // setInterval replaces the pieces with trimmed copies, so it runs on a copy of the composite
    // and this const object keeps its full range. The bounds are sorted because the interval has
    // to run upward; the direction the caller asked for comes back as a sign in the last step.
    AcGeCompositeCurve2d part(*this);
    if (!part.setInterval(AcGeInterval(std::min(startParam, endParam), std::max(startParam, endParam))))
        return false;
    // Collects the area between each piece and its own chord, which is zero where the piece is
    // straight. For a unit upper half circle followed by the segment back along its diameter, this
    // sum is π/2 and the polygon of the chords adds 0.
    double sum = 0.0;
    // Corners of the polygon made by the chords, in order of travel. The order has to be kept,
    // since the sign of the polygon's area depends on it.
    AcGePoint2dArray ends;
    for (const AcGeCurve2d* c : part.mCurves) {
        // After the trim a piece's own interval is just the stretch wanted, so each piece is
        // measured over the whole of it. These bounds are local to the piece and are not positions
        // on the composite's axis, which is why startParam and endParam are not used here.
        AcGeInterval iv;
        c->getInterval(iv);
        double a = 0.0;
        // One piece that cannot give its area makes the whole result fail, as a partial sum would
        // look like a valid area.
        if (!c->area(iv.lowerBound(), iv.upperBound(), a, tol)) return false;
        sum += a;
        // Only the start of a piece is recorded, on the footing that the piece before ended there.
        // The total is thus the enclosed area only for pieces that join up.
        ends.append(c->evalPoint(iv.lowerBound()));
    }
    // The far end of the last piece has to be added separately, as an open chain does not come
    // back to its start. mStarts.last() is the full width of part, and globalToLocalParam maps it
    // to the upper bound of the last piece. For a closed chain this repeats the first point, and
    // the extra edge of no length adds 0.
    ends.append(part.evalPoint(part.mStarts.last()));
    // Twice the signed area of the polygon, by the shoelace formula. For the corners (0,0), (1,0),
    // (1,1), (0,1), (0,0) the terms are 0, 1, 1, 0 and 0, so twice is 2 and the area 1. Going
    // round clockwise gives −2.
    double twice = 0.0;
    for (int i = 0; i < ends.length(); ++i) {
        const AcGePoint2d& a = ends[i];
        // The modulo joins the last corner to the first, so an open chain is measured as if closed
        // by a straight line. Three sides of the unit square, from (0,0) by way of (1,0) and (1,1)
        // to (0,1), give the same area of 1 as all four.
        const AcGePoint2d& b = ends[(i + 1) % ends.length()];
        twice += a.x * b.y - b.x * a.y;
    }
    // The polygon part is positive for counter-clockwise travel. A falling parameter range means
    // travelling the other way, so the sign is turned: a stretch that measures 1 from parameter 0
    // to 4 measures −1 from 4 to 0. Equal parameters count as rising.
    value = (sum + 0.5 * twice) * (endParam >= startParam ? 1.0 : -1.0);
    return true;
}

namespace {

// The composite's pieces as a plane chain (segments, arcs, the spans of
// polylines, nested composites); false when a piece is of another kind.
bool chainOf(const AcArray<AcGeCurve2d*>& curves, std::vector<ge::ChainPiece>& chain) {
    // Pieces are added behind whatever chain already holds, and chain is not cleared first; this
    // is what lets the call for a nested composite carry on the same run in order. After a false
    // return chain may hold the pieces converted up to that point, so the caller has to discard
    // it.
    for (const AcGeCurve2d* c : curves) {
        // The value of type() decides which class the static_cast in each case may assume, so a
        // case must be paired with the class that reports that value. A new kind of piece needs a
        // case here, and a form that ge::ChainPiece can hold: a segment or an arc.
        switch (c->type()) {
        case AcGe::kLineSeg2d: {
            const auto* l = static_cast<const AcGeLineSeg2d*>(c);
            chain.push_back(ge::chainSegment(l->startPoint(), l->endPoint()));
            break;
        }
        case AcGe::kCircArc2d: {
            const auto* a = static_cast<const AcGeCircArc2d*>(c);
            // An arc is carried by its centre, radius, signed sweep and both end points. Its
            // angles and reference vector are not kept; curveOf gets the start angle back from the
            // start point.
            ge::ChainPiece p;
            p.arc = true;
            p.center = a->center();
            p.radius = a->radius();
            // endAng() is at least startAng() for either direction, so the difference alone cannot
            // tell which way the arc turns. The sign adds that: angles 0 to π/2 give a sweep of
            // π/2, or −π/2 when the arc is clockwise.
            p.sweep = (a->endAng() - a->startAng()) * (a->isClockWise() ? -1.0 : 1.0);
            p.start = a->startPoint();
            p.end = a->endPoint();
            chain.push_back(p);
            break;
        }
        case AcGe::kPolyline2d: {
            const auto* pl = static_cast<const AcGePolyline2d*>(c);
            // Each pair of neighbouring fit points makes one segment, so 4 points give 3 segments.
            // Writing the test as i + 1 < numFitPoints() keeps fitPointAt(i + 1) in range, and a
            // polyline with one point or none adds nothing to the chain.
            for (int i = 0; i + 1 < pl->numFitPoints(); ++i)
                chain.push_back(ge::chainSegment(pl->fitPointAt(i), pl->fitPointAt(i + 1)));
            break;
        }
        case AcGe::kCompositeCrv2d: {
            // getCurveList fills this with the nested composite's own pointers and not with
            // copies. They stay owned by that composite and must not be deleted here.
            AcGeCurve2dPtrArray inner;
            static_cast<const AcGeCompositeCurve2d*>(c)->getCurveList(inner);
            // The recursion flattens nesting to any depth, with the inner pieces taking the place
            // of the composite that holds them. An unsupported piece at a deeper level fails the
            // whole conversion.
            if (!chainOf(inner, chain)) return false;
            break;
        }
        default:
            // Refusing the chain outright keeps a piece of another kind from being left out
            // silently, which would leave a hole in the offset.
            return false;
        }
    }
    // An empty list also ends here, so true does not promise that chain has pieces in it.
    return true;
}

// The plane curve of a chain piece.
AcGeCurve2d* curveOf(const ge::ChainPiece& p) {
    // A segment is fixed by its two ends. For an arc p.end is not read below: the end follows from
    // the start direction, the radius and the sweep, so those three must agree with it.
    if (!p.arc) return new AcGeLineSeg2d(p.start, p.end);
    // Direction of the start point seen from the centre, between −π and π, measured from +X. Both
    // arcs below use +X as their reference vector, so the angle fits them without a further shift.
    const double a = std::atan2(p.start.y - p.center.y, p.start.x - p.center.x);
    // Counter-clockwise, the parameter grows with the direction angle. A start direction of π/2
    // and a sweep of π give the range π/2 to 3π/2. As the sweep is not negative here, the end
    // angle is never below the start angle.
    if (p.sweep >= 0) return new AcGeCircArc2d(p.center, p.radius, a, a + p.sweep);
    // On a clockwise arc the parameter t stands for the direction −t, so the start angle is
    // negated, and subtracting the negative sweep makes the range rise. With a start direction of
    // π/2 and a sweep of −π/2 the range is −π/2 to 0: the arc starts at direction π/2 and ends at
    // direction 0.
    return new AcGeCircArc2d(p.center, p.radius, -a, -a - p.sweep, AcGeVector2d::kXAxis, true);
}

} // namespace

// Works on the whole run at once instead of offsetting piece by piece, so that the joints can be
// treated under extensionType. The composites appended to offsetCurveList are allocated here and
// belong to the caller; entries already in the list stay.
void AcGeCompositeCurve2d::getTrimmedOffset(double distance, AcGeCurve2dPtrArray& offsetCurveList,
                                            AcGe::OffsetCrvExtType extensionType, const AcGeTol& tol) const {
    std::vector<ge::ChainPiece> chain;
    // There is no error result. A piece that chainOf does not take leaves offsetCurveList just as
    // it was, and a caller can notice this only by comparing its length before and after.
    if (!chainOf(mCurves, chain)) return;
    // isClosed is passed along because the bare list of pieces does not say whether the last one
    // is to be joined to the first. The result is a list of chains, and each of them becomes a
    // composite of its own.
    for (const ge::OffsetChain& c : ge::offsetChain(chain, isClosed(tol), distance, extensionType, tol)) {
        AcGeCurve2dPtrArray pieces;
        for (const ge::ChainPiece& p : c.pieces)
            pieces.append(curveOf(p));
        // The constructor goes through setCurveList, which stores copies and leaves the curves it
        // was given alone. The ones made by curveOf are therefore still owned by this loop.
        offsetCurveList.append(new AcGeCompositeCurve2d(pieces));
        // Only the copies were adopted by the new composite, so deleting these originals does not
        // change it. Without this loop they would leak for each chain.
        for (AcGeCurve2d* p : pieces)
            delete p;
    }
}

// Moves the pieces into plane coordinates, offsets them there and lifts the result back with
// ge::chainInSpace. It accepts less than the plane version: a piece other than a segment or an
// arc, such as a nested composite, ends the call with nothing appended. The appended composites
// belong to the caller.
void AcGeCompositeCurve3d::getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                                            AcGeCurve3dPtrArray& offsetCurveList,
                                            AcGe::OffsetCrvExtType extensionType, const AcGeTol& tol) const {
    // The chain in the plane through its start normal to planeNormal, then
    // back: only segments and arcs about that normal offset there.
    const AcGeVector3d n = planeNormal.normal();
    // A direction of no length defines no plane. The empty check has to come before mCurves[0] is
    // read below.
    if (n.isZeroLength(tol) || mCurves.isEmpty()) return;
    AcGeVector3d xAxis, yAxis;
    // The same axes serve for flattening and for lifting back, so their particular direction
    // within the plane cancels out of the result. They must be of unit length and perpendicular to
    // each other and to n, as flat uses plain dot products for coordinates.
    ge::arbitraryAxes(n, xAxis, yAxis);
    AcGePoint3d origin;
    // The start of the first piece becomes the plane's (0,0), and the resulting curves lie in the
    // plane through it. A first piece that has no start point leaves the list unchanged.
    if (!mCurves[0]->hasStartPoint(origin)) return;
    // Takes the two coordinates within the plane and drops the height along n. With axes +X and +Y
    // and origin (1,2,5), the point (4,6,9) becomes (3,4); its height of 4 over the plane is not
    // kept.
    auto flat = [&](const AcGePoint3d& p) {
        const AcGeVector3d v = p - origin;
        return AcGePoint2d(v.dotProduct(xAxis), v.dotProduct(yAxis));
    };
    std::vector<ge::ChainPiece> chain;
    for (const AcGeCurve3d* c : mCurves) {
        if (c->type() == AcGe::kLineSeg3d) {
            const auto* l = static_cast<const AcGeLineSeg3d*>(c);
            chain.push_back(ge::chainSegment(flat(l->startPoint()), flat(l->endPoint())));
        } else if (c->type() == AcGe::kCircArc3d) {
            const auto* a = static_cast<const AcGeCircArc3d*>(c);
            // Only a circle whose plane is parallel to the offset plane keeps its shape when
            // flattened; a tilted one would turn into an ellipse, which a chain piece cannot hold.
            // The normal may point along n or against it, and the sweep below tells the two apart.
            if (!a->normal().isParallelTo(n, tol)) return;
            ge::ChainPiece p;
            p.arc = true;
            p.center = flat(a->center());
            p.radius = a->radius();
            // A space arc runs counter-clockwise about its own normal. When that normal points
            // against n, the same travel looks clockwise in the plane, so the sweep becomes
            // negative: angles 0 to π/2 about −n give −π/2.
            p.sweep = (a->endAng() - a->startAng()) * (a->normal().dotProduct(n) > 0 ? 1.0 : -1.0);
            p.start = flat(a->startPoint());
            p.end = flat(a->endPoint());
            chain.push_back(p);
        } else {
            // Nothing has been appended yet at this point, as the offset is computed only once the
            // whole chain is built. The caller thus gets either the full result or none of it.
            return;
        }
    }
    // distance is passed on unchanged, so the side it refers to is settled in the flattened plane,
    // whose orientation comes from n. Reversing planeNormal reverses the sense of the turns in
    // that plane.
    for (const ge::OffsetChain& c : ge::offsetChain(chain, isClosed(tol), distance, extensionType, tol))
        offsetCurveList.append(ge::chainInSpace(c, origin, xAxis, yAxis, n));
}

// Lifts a plane chain into the plane given by origin and the two axes. The axes and n must form a
// right-handed frame of unit vectors: distances then stay as they are, and a positive sweep is a
// counter-clockwise turn about n. The returned composite is new and belongs to the caller.
AcGeCompositeCurve3d* ge::chainInSpace(const OffsetChain& chain, const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                       const AcGeVector3d& yAxis, const AcGeVector3d& n) {
    // Reverses the flattening. With origin (1,2,5) and axes +X and +Y, the plane point (3,4) comes
    // back as (4,6,5), which is in the plane whatever height the point had before.
    auto space = [&](const AcGePoint2d& p) { return origin + xAxis * p.x + yAxis * p.y; };
    AcGeCurve3dPtrArray pieces;
    for (const ChainPiece& p : chain.pieces) {
        if (!p.arc) {
            pieces.append(new AcGeLineSeg3d(space(p.start), space(p.end)));
            continue;
        }
        const AcGePoint3d centre = space(p.center);
        // Unit vector from the centre to the start of the arc. Used as the reference vector, it
        // makes the start angle 0, so no angle has to be computed and carried over from the plane.
        const AcGeVector3d ref = (space(p.start) - centre).normal();
        // A space arc has no clockwise flag, so a negative sweep is expressed by turning the
        // normal over and using the size of the sweep. With n = +Z, a start direction of +X and a
        // sweep of −π/2, the normal is −Z and the range 0 to π/2; the arc ends at (−Z) × X = −Y, a
        // quarter turn clockwise seen from +Z.
        pieces.append(new AcGeCircArc3d(centre, p.sweep >= 0 ? n : -n, ref, p.radius, 0.0, std::fabs(p.sweep)));
    }
    auto* composite = new AcGeCompositeCurve3d(pieces);
    // The composite holds copies of its own, so the temporary pieces are freed here and the
    // composite remains as built.
    for (AcGeCurve3d* p : pieces)
        delete p;
    return composite;
}

// Asks each piece for its own best point along the direction and keeps the one that comes nearest
// when looking along that direction. How far a point lies from pnt along the direction plays no
// part in the choice.
AcGePoint3d AcGeCompositeCurve3d::projClosestPointTo(const AcGePoint3d& pnt,
                                                     const AcGeVector3d& projectDirection,
                                                     const AcGeTol& tol) const {
    // The unit length is needed below: taking d · (w · d) away from w removes the part along d
    // only when d has length 1.
    const AcGeVector3d d = projectDirection.normal();
    // Without a direction there is nothing to project along, so the plain nearest point is the
    // answer.
    if (d.isZeroLength()) return closestPointTo(pnt, tol);
    // Starting from infinity lets the first piece with a finite distance win, with no special case
    // for it.
    double best = std::numeric_limits<double>::infinity();
    AcGePoint3d result;
    for (const AcGeCurve3d* c : mCurves) {
        const AcGePoint3d p = c->projClosestPointTo(pnt, d, tol);
        const AcGeVector3d w = p - pnt;
        // Squared length of the part of w perpendicular to d. With d = +Z and w = (3,4,10), w · d
        // is 10, the rest is (3,4,0) and dist is 25. The square orders the candidates as the
        // distance itself would, so no root is taken.
        const double dist = (w - d * w.dotProduct(d)).lengthSqrd();
        // The strict comparison keeps the earlier piece on a tie, for example at a joint that two
        // neighbouring pieces share.
        if (dist < best) {
            best = dist;
            result = p;
        }
    }
    // For an empty composite the loop does not run, and the default-constructed point is returned.
    // Callers that must tell this from a real answer have to check for pieces beforehand.
    return result;
}
