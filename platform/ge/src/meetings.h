// The meeting points of two bounded curves, from the points where their
// carriers (the unbounded line, the whole circle or ellipse) meet; shared by
// the intersections of the circular and elliptical arcs.
//
// Positions compare with the point tolerance of the points compared
// (ge::pointTolAt): at a northing of 3,000,000 one rounding step is 4.7e-10,
// above the default tolerance of 1e-10.
#pragma once
#pragma GCC visibility push(default)

#include "ge/getol.h"
#include "ge/interval.h"

#include <cmath>
#include <limits>

namespace ge::meet {

// A bounded curve as the meetings see it. inRange(x, tol): whether a point of
// the carrier lies within the curve's range, tol (a distance) of slack at its
// ends; onCurve(x, tol): whether a point lies within tol of the curve; and
// its end points.
template <class P, class InRange, class OnCurve> struct Bounded {
    InRange inRange;
    OnCurve onCurve;
    int nEnds;
    P ends[2];
};

template <class P, class InRange, class OnCurve>
Bounded<P, InRange, OnCurve> bounded(const InRange& inRange, const OnCurve& onCurve, int nEnds, const P& e0,
                                     const P& e1) {
    return {inRange, onCurve, nEnds, {e0, e1}};
}

// A linear entity origin + s·v for s in its interval (unbounded sides have
// no end), read through its curve protocol.
template <class P, class V, class VA, class Linear> auto linear(const Linear& line) {
    VA d;
    const P o = line.evalPoint(0.0, 1, d);
    const V v = d[0];
    AcGeInterval iv;
    line.getInterval(iv);
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double lo = iv.isBoundedBelow() ? iv.lowerBound() : -kInf;
    const double hi = iv.isBoundedAbove() ? iv.upperBound() : kInf;
    const double len = v.length();
    auto inRange = [o, v, lo, hi, len](const P& x, double tol) {
        const double s = (x - o).dotProduct(v) / (len * len), slack = tol / len;
        return s >= lo - slack && s <= hi + slack;
    };
    auto onCurve = [o, v, len, inRange](const P& x, double tol) {
        const V w = x - o;
        return (w - v * (w.dotProduct(v) / (len * len))).length() <= tol && inRange(x, tol);
    };
    P ends[2];
    int n = 0;
    if (iv.isBoundedBelow()) ends[n++] = o + v * lo;
    if (iv.isBoundedAbove()) ends[n++] = o + v * hi;
    return bounded<P>(inRange, onCurve, n, ends[0], ends[1]);
}

// The meetings of curves a and b from the n candidates where their carriers
// meet. A candidate within both curves is kept. One that runs past an end of
// a curve is kept as that end when the end lies on the other curve within
// the point tolerance and no other candidate is nearer to it: curves that
// touch at an end meet there, whatever the angle between them. Points within
// the point tolerance of each other are one. At most two.
template <class P, class A, class B>
int keep(const P* cand, int n, const A& a, const B& b, const AcGeTol& tol, P out[2]) {
    int kept = 0;
    auto add = [&](const P& x) {
        for (int k = 0; k < kept; ++k)
            if (out[k].isEqualTo(x, tol)) return;
        if (kept < 2) out[kept++] = x;
    };
    auto nearestCandidate = [&](const P& e) {
        int best = 0;
        for (int j = 1; j < n; ++j)
            if (cand[j].distanceTo(e) < cand[best].distanceTo(e)) best = j;
        return best;
    };
    // The end of c nearest candidate i, when it lies on other and i is its
    // nearest candidate.
    auto endOf = [&](int i, const auto& c, const auto& other, P& e) {
        int best = -1;
        for (int k = 0; k < c.nEnds; ++k)
            if (best < 0 || cand[i].distanceTo(c.ends[k]) < cand[i].distanceTo(c.ends[best])) best = k;
        if (best < 0) return false;
        e = c.ends[best];
        return nearestCandidate(e) == i && other.onCurve(e, pointTolAt(tol, e));
    };
    for (int i = 0; i < n; ++i) {
        const double pt = pointTolAt(tol, cand[i]);
        const bool inA = a.inRange(cand[i], pt), inB = b.inRange(cand[i], pt);
        P e;
        if (inA && inB)
            add(cand[i]);
        else if (!inA && endOf(i, a, b, e))
            add(e);
        else if (!inB && endOf(i, b, a, e))
            add(e);
    }
    return kept;
}

} // namespace ge::meet
#pragma GCC visibility pop
