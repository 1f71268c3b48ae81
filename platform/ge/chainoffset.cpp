// The trimmed offset of plane chains of segments and arcs (ge/chainoffset.h).
#include "ge/chainoffset.h"

#include "boxtree.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ge {

ChainPiece chainSegment(const AcGePoint2d& start, const AcGePoint2d& end) {
    ChainPiece p;
    p.start = start;
    p.end = end;
    return p;
}

double chainBulgeOf(const ChainPiece& piece) {
    return piece.arc ? sweepBulge(piece.sweep) : 0.0;
}

// The rule's own helpers (named, so that a unity build's other sources
// cannot clash with them).
namespace offsetrule {

using detail::Box;
using detail::BoxTree;

double cross(const AcGeVector2d& a, const AcGeVector2d& b) {
    return a.x * b.y - a.y * b.x;
}
AcGeVector2d rightOf(const AcGeVector2d& t) {
    return AcGeVector2d(t.y, -t.x);
}
double magnitudeOf(const AcGePoint2d& p) {
    return std::max(std::fabs(p.x), std::fabs(p.y));
}
double angleAt(const AcGePoint2d& c, const AcGePoint2d& p) {
    return std::atan2(p.y - c.y, p.x - c.x);
}

double spanOf(const ChainPiece& p) {
    return p.arc ? p.radius * std::fabs(p.sweep) : p.start.distanceTo(p.end);
}

// The unit tangent at the start and at the end, in the direction of travel.
AcGeVector2d startTangent(const ChainPiece& p) {
    if (!p.arc) return (p.end - p.start).normal();
    const AcGeVector2d u = (p.start - p.center).normal();
    return p.sweep > 0 ? AcGeVector2d(-u.y, u.x) : AcGeVector2d(u.y, -u.x);
}
AcGeVector2d endTangent(const ChainPiece& p) {
    if (!p.arc) return (p.end - p.start).normal();
    const AcGeVector2d u = (p.end - p.center).normal();
    return p.sweep > 0 ? AcGeVector2d(-u.y, u.x) : AcGeVector2d(u.y, -u.x);
}

double pieceDistance(const ChainPiece& p, const AcGePoint2d& q) {
    if (!p.arc) {
        const AcGeVector2d d = p.end - p.start;
        const double len2 = d.lengthSqrd();
        const double f = len2 > 0 ? std::clamp((q - p.start).dotProduct(d) / len2, 0.0, 1.0) : 0.0;
        return q.distanceTo(p.start + d * f);
    }
    const AcGeVector2d v = q - p.center;
    const double a0 = angleAt(p.center, p.start);
    if (std::fabs(p.sweep) >= kTwoPi - kFullTurnTol || arcFraction(angleOf(v.x, v.y), a0, p.sweep) <= 1.0)
        return std::fabs(v.length() - p.radius);
    return std::min(q.distanceTo(p.start), q.distanceTo(p.end));
}

Box pieceBox(const ChainPiece& p) {
    Box b{std::min(p.start.x, p.end.x), std::min(p.start.y, p.end.y), std::max(p.start.x, p.end.x),
          std::max(p.start.y, p.end.y)};
    if (p.arc) {
        const double a0 = angleAt(p.center, p.start);
        const bool full = std::fabs(p.sweep) >= kTwoPi - kFullTurnTol;
        for (int k = 0; k < 4; ++k) {
            const double a = k * kPi / 2;
            if (!full && arcFraction(a, a0, p.sweep) > 1.0) continue;
            const AcGePoint2d x = p.center + AcGeVector2d(std::cos(a), std::sin(a)) * p.radius;
            b.add({x.x, x.y, x.x, x.y});
        }
    }
    return b;
}

// A piece of a raw offset chain: an offset piece, a place holder for an arc
// that has none, a join at a vertex, a chamfer (held only to the pieces away
// from its corner), or a circle that only cuts.
enum class Kind { kOffset, kPlaceHolder, kJoin, kChamfer, kCircle };

struct Elem {
    ChainPiece g;
    Kind kind = Kind::kOffset;
    int cornerA = -1, cornerB = -1; // a chamfer's original pieces
    double a0 = 0;                  // an arc's start angle
    // Where an offset piece extended to meet its neighbour began (or ended)
    // before it was.
    bool extendedStart = false, extendedEnd = false;
    AcGePoint2d ownStart, ownEnd;
    void setArcStart() {
        if (g.arc) a0 = angleAt(g.center, g.start);
    }
    bool full() const { return kind == Kind::kCircle; }
    AcGePoint2d at(double u) const {
        if (u <= 0) return g.start;
        if (u >= 1) return g.end;
        if (!g.arc) return g.start + (g.end - g.start) * u;
        const double a = a0 + u * g.sweep;
        return g.center + AcGeVector2d(std::cos(a), std::sin(a)) * g.radius;
    }
    // The parameter (0..1) of a point of the carrier, when it lies on the
    // element within `slack` (a length); false otherwise.
    bool paramOf(const AcGePoint2d& x, double slack, double& u) const {
        if (!g.arc) {
            const AcGeVector2d d = g.end - g.start;
            const double len2 = d.lengthSqrd();
            if (len2 <= 0) return false;
            const double len = std::sqrt(len2);
            u = (x - g.start).dotProduct(d) / len2;
            if (u < -slack / len || u > 1 + slack / len) return false;
            u = std::clamp(u, 0.0, 1.0);
            return true;
        }
        const double a = angleOf(x.x - g.center.x, x.y - g.center.y);
        if (full()) {
            u = arcFraction(a, a0, kTwoPi);
            return true;
        }
        const double span = g.radius * std::fabs(g.sweep);
        if (span <= 0) return false;
        const double f = arcFraction(a, a0, g.sweep);
        if (f <= 1 + slack / span) {
            u = std::min(f, 1.0);
            return true;
        }
        if ((kTwoPi / std::fabs(g.sweep) - f) * span <= slack) {
            u = 0;
            return true;
        }
        return false;
    }
};

Elem arcElem(const AcGePoint2d& c, double r, const AcGePoint2d& s, const AcGePoint2d& e, double sweep,
             Kind kind) {
    Elem el;
    el.kind = kind;
    el.g.arc = true;
    el.g.center = c;
    el.g.radius = r;
    el.g.sweep = sweep;
    el.g.start = s;
    el.g.end = e;
    el.setArcStart();
    return el;
}

Elem segElem(const AcGePoint2d& s, const AcGePoint2d& e, Kind kind) {
    Elem el;
    el.kind = kind;
    el.g = chainSegment(s, e);
    return el;
}

struct Meeting {
    double ua, ub;
    AcGePoint2d at;
};

// Where two elements meet, within both (ends within `slack`); overlapping
// ones (collinear segments, arcs of one circle) meet where an end of one
// lies on the other.
void meetings(const Elem& a, const Elem& b, const AcGeTol& tol, double slack, std::vector<Meeting>& out) {
    auto add = [&](const AcGePoint2d& x) {
        double ua = 0, ub = 0;
        if (a.paramOf(x, slack, ua) && b.paramOf(x, slack, ub)) out.push_back({ua, ub, x});
    };
    auto endsOn = [&]() {
        for (const AcGePoint2d& x : {b.g.start, b.g.end})
            if (std::fabs(pieceDistance(a.g, x)) <= slack) add(x);
        for (const AcGePoint2d& x : {a.g.start, a.g.end})
            if (std::fabs(pieceDistance(b.g, x)) <= slack) add(x);
    };
    if (!a.g.arc && !b.g.arc) {
        double t = 0, u = 0;
        const AcGeVector2d da = a.g.end - a.g.start, db = b.g.end - b.g.start;
        if (intersectLines(a.g.start, da, b.g.start, db, kTightTol, t, u))
            add(a.g.start + da * t);
        else
            endsOn();
        return;
    }
    if (a.g.arc != b.g.arc) {
        const Elem& l = a.g.arc ? b : a;
        const Elem& c = a.g.arc ? a : b;
        double ts[2];
        const AcGeVector2d d = l.g.end - l.g.start;
        const int n = intersectLineCircle(l.g.start, d, c.g.center, c.g.radius, tol, ts);
        for (int k = 0; k < n; ++k)
            add(l.g.start + d * ts[k]);
        return;
    }
    if (a.g.center.distanceTo(b.g.center) <= slack && std::fabs(a.g.radius - b.g.radius) <= slack) {
        endsOn();
        return;
    }
    AcGePoint2d pts[2];
    const int n = intersectCircles(a.g.center, a.g.radius, b.g.center, b.g.radius, tol, pts);
    for (int k = 0; k < n; ++k)
        add(pts[k]);
}

// Trims an element to start (or end) at parameter u.
void trimStart(Elem& e, double u, const AcGePoint2d& x) {
    if (e.g.arc) {
        e.a0 += u * e.g.sweep;
        e.g.sweep *= 1 - u;
    }
    e.g.start = x;
}
void trimEnd(Elem& e, double u, const AcGePoint2d& x) {
    if (e.g.arc) e.g.sweep *= u;
    e.g.end = x;
}

// The raw offset of a chain: its elements in order. `fillets` receives the
// arcs about convex vertices that other joins replaced.
struct RawChain {
    std::vector<Elem> elems;
    std::vector<Elem> fillets;
};

RawChain rawOffset(const std::vector<ChainPiece>& chain, bool closed, double d, AcGe::OffsetCrvExtType ext,
                   const AcGeTol& tol) {
    const size_t n = chain.size();
    const double ad = std::fabs(d);
    std::vector<Elem> own(n);
    for (size_t i = 0; i < n; ++i) {
        const ChainPiece& p = chain[i];
        if (!p.arc) {
            const AcGeVector2d shift = rightOf((p.end - p.start).normal()) * d;
            own[i] = segElem(p.start + shift, p.end + shift, Kind::kOffset);
            continue;
        }
        const double r = p.radius + (p.sweep > 0 ? d : -d);
        // Unit vectors, so that the offset's ends lie on its circle however
        // far the distance takes a small arc's rounding.
        const AcGeVector2d u0 = (p.start - p.center).normal(), u1 = (p.end - p.center).normal();
        const AcGePoint2d s = p.center + u0 * r, e = p.center + u1 * r;
        if (r > tol.equalPoint())
            own[i] = arcElem(p.center, r, s, e, p.sweep, Kind::kOffset);
        else
            own[i] = segElem(s, e, Kind::kPlaceHolder);
    }
    RawChain raw;
    std::vector<std::vector<Elem>> joins(n);
    const size_t vertices = closed ? n : n - 1;
    for (size_t i = 0; i < vertices; ++i) {
        const size_t j = (i + 1) % n;
        Elem& a = own[i];
        Elem& b = own[j];
        const AcGePoint2d vertex = chain[i].end;
        const AcGePoint2d ea = a.g.end, sb = b.g.start;
        if (ea.isEqualTo(sb, tol)) {
            b.g.start = ea;
            continue;
        }
        const AcGeVector2d ta = endTangent(chain[i]), tb = startTangent(chain[j]);
        double turn = std::atan2(cross(ta, tb), ta.dotProduct(tb));
        // A reversal turns about the side of the offset.
        if (std::fabs(std::fabs(turn) - kPi) <= kFullTurnTol) turn = d > 0 ? kPi : -kPi;
        const bool convex = turn * d > 0;
        const bool real = a.kind == Kind::kOffset && b.kind == Kind::kOffset;
        const Elem fillet = arcElem(vertex, ad, ea, sb, turn, Kind::kJoin);
        const double slack = pointTolAt(tol, vertex);
        if (!convex) {
            // The pieces' intersection nearest the end of the first, near
            // the corner and on both pieces' own offsets (not on the
            // extensions that join them to their other neighbours); elsewhere
            // the cuts below find where they part.
            if (real) {
                std::vector<Meeting> ms;
                meetings(a, b, tol, slack, ms);
                const double reach = kOffsetJoinReach * std::max(ad, ea.distanceTo(sb)) + ad;
                double ownA = 0, ownB = 1;
                if (a.extendedStart && !a.paramOf(a.ownStart, slack, ownA)) ownA = 0;
                if (b.extendedEnd && !b.paramOf(b.ownEnd, slack, ownB)) ownB = 1;
                const Meeting* best = nullptr;
                for (const Meeting& m : ms) {
                    if (m.at.distanceTo(vertex) > reach || m.ua < ownA || m.ub > ownB) continue;
                    if (!best || m.ua > best->ua || (m.ua == best->ua && m.ub < best->ub)) best = &m;
                }
                if (best) {
                    const Meeting m = *best;
                    trimEnd(a, m.ua, m.at);
                    trimStart(b, m.ub, m.at);
                    continue;
                }
            }
            joins[i].push_back(fillet);
            continue;
        }
        if (ext == AcGe::kFillet || !real) {
            joins[i].push_back(fillet);
            continue;
        }
        raw.fillets.push_back(fillet);
        if (ext == AcGe::kChamfer) {
            Elem c = segElem(ea, sb, Kind::kChamfer);
            c.cornerA = static_cast<int>(i);
            c.cornerB = static_cast<int>(j);
            joins[i].push_back(c);
            continue;
        }
        // Extended: along the pieces' lines and circles where they meet
        // ahead of the first and behind the second, near the corner; else
        // along their end tangents; else about the vertex.
        const double gap = ea.distanceTo(sb);
        const AcGePoint2d middle = ea + (sb - ea) * 0.5;
        const double reach = kOffsetJoinReach * std::max(ad, gap) + ad;
        struct Ahead {
            bool ok;
            double along;
        };
        // How far x lies ahead of the end of e (forward) or behind its start.
        auto ahead = [&](const Elem& e, const AcGePoint2d& x, bool forward) -> Ahead {
            if (!e.g.arc) {
                const double s = forward ? (x - e.g.end).dotProduct(ta) : (e.g.start - x).dotProduct(tb);
                return {s > slack, s};
            }
            const AcGePoint2d from = forward ? e.g.end : e.g.start;
            const double turnTo = angleAt(e.g.center, x) - angleAt(e.g.center, from);
            const double sgn = (e.g.sweep > 0) == forward ? 1.0 : -1.0;
            const double ang = normalizeAngle(sgn * turnTo);
            // Less than a half turn, and short of the arc's own circle.
            return {ang * e.g.radius > slack && ang < kPi && std::fabs(e.g.sweep) + ang < kTwoPi - kFullTurnTol, ang};
        };
        bool done = false;
        {
            std::vector<AcGePoint2d> xs;
            if (!a.g.arc && !b.g.arc) {
                double t = 0, u = 0;
                if (intersectLines(ea, ta, sb, tb, kTightTol, t, u)) xs.push_back(ea + ta * t);
            } else if (a.g.arc != b.g.arc) {
                const Elem& l = a.g.arc ? b : a;
                const Elem& c = a.g.arc ? a : b;
                const AcGeVector2d dir = a.g.arc ? tb : ta;
                double ts[2];
                const int k = intersectLineCircle(l.g.start, dir, c.g.center, c.g.radius, tol, ts);
                for (int q = 0; q < k; ++q)
                    xs.push_back(l.g.start + dir * ts[q]);
            } else {
                AcGePoint2d pts[2];
                const int k = intersectCircles(a.g.center, a.g.radius, b.g.center, b.g.radius, tol, pts);
                xs.assign(pts, pts + k);
            }
            const AcGePoint2d* best = nullptr;
            Ahead bestA{}, bestB{};
            for (const AcGePoint2d& x : xs) {
                const Ahead fa = ahead(a, x, true), fb = ahead(b, x, false);
                if (!fa.ok || !fb.ok || x.distanceTo(middle) > reach) continue;
                if (!best || x.distanceTo(vertex) < best->distanceTo(vertex)) {
                    best = &x;
                    bestA = fa;
                    bestB = fb;
                }
            }
            if (best) {
                const AcGePoint2d x = *best;
                a.extendedEnd = true;
                a.ownEnd = ea;
                b.extendedStart = true;
                b.ownStart = sb;
                if (a.g.arc) a.g.sweep += a.g.sweep > 0 ? bestA.along : -bestA.along;
                a.g.end = x;
                if (b.g.arc) {
                    const double by = b.g.sweep > 0 ? bestB.along : -bestB.along;
                    b.g.sweep += by;
                    b.a0 -= by;
                }
                b.g.start = x;
                done = true;
            }
        }
        if (!done) {
            double t = 0, u = 0;
            if (intersectLines(ea, ta, sb, tb, kTightTol, t, u) && t > 0 && u < 0) {
                const AcGePoint2d x = ea + ta * t;
                if (x.distanceTo(middle) <= reach) {
                    if (a.g.arc) {
                        joins[i].push_back(segElem(ea, x, Kind::kJoin));
                    } else {
                        a.extendedEnd = true;
                        a.ownEnd = ea;
                        a.g.end = x;
                    }
                    if (b.g.arc) {
                        joins[i].push_back(segElem(x, sb, Kind::kJoin));
                    } else {
                        b.extendedStart = true;
                        b.ownStart = sb;
                        b.g.start = x;
                    }
                    done = true;
                }
            }
        }
        if (!done) joins[i].push_back(fillet);
    }
    for (size_t i = 0; i < n; ++i) {
        raw.elems.push_back(own[i]);
        for (const Elem& j : joins[i])
            raw.elems.push_back(j);
    }
    return raw;
}

// A kept part of an element: its parameters and end points.
struct Part {
    int elem;
    double u0, u1;
    AcGePoint2d p0, p1;
    bool extension; // wholly on an extension
};

} // namespace offsetrule

using namespace offsetrule;

std::vector<OffsetChain> offsetChain(const std::vector<ChainPiece>& input, bool closed, double distance,
                                     AcGe::OffsetCrvExtType extension, const AcGeTol& tol) {
    std::vector<OffsetChain> result;
    std::vector<ChainPiece> chain;
    double magnitude = 0;
    for (const ChainPiece& p : input) {
        magnitude = std::max({magnitude, magnitudeOf(p.start), magnitudeOf(p.end)});
        if (spanOf(p) > tol.equalPoint() && (!p.arc || p.radius > tol.equalPoint())) chain.push_back(p);
    }
    if (chain.empty()) return result;
    const double pt = pointTol(tol, magnitude + std::fabs(distance));
    if (closed && !chain.back().end.isEqualTo(chain.front().start, AcGeTol(pt, tol.equalVector())))
        closed = false;
    const double ad = std::fabs(distance);
    if (ad <= tol.equalPoint()) {
        result.push_back({chain, closed});
        return result;
    }

    // The raw chain, the one on the other side and what else cuts it.
    RawChain raw = rawOffset(chain, closed, distance, extension, tol);
    std::vector<Elem> elems;
    for (Elem& e : raw.elems) {
        e.setArcStart();
        if (spanOf(e.g) > pt || e.kind == Kind::kCircle) elems.push_back(e);
    }
    if (elems.empty()) return result;
    for (Elem& e : elems)
        if (e.g.arc) e.a0 = angleAt(e.g.center, e.g.start);
    const int ne = static_cast<int>(elems.size());
    std::vector<Elem> cutters = std::move(raw.fillets);
    {
        RawChain other = rawOffset(chain, closed, -distance, AcGe::kFillet, tol);
        for (Elem& e : other.elems)
            if (spanOf(e.g) > pt) cutters.push_back(e);
        if (!closed)
            for (const AcGePoint2d& c : {chain.front().start, chain.back().end}) {
                const AcGePoint2d s = c + AcGeVector2d(ad, 0);
                cutters.push_back(arcElem(c, ad, s, s, kTwoPi, Kind::kCircle));
            }
    }
    for (Elem& e : cutters)
        e.setArcStart();

    // Cuts: where the chain meets itself (each pair once, both told the one
    // point) and what cuts it.
    std::vector<std::vector<std::pair<double, AcGePoint2d>>> cuts(static_cast<size_t>(ne));
    std::vector<Box> boxes;
    for (const Elem& e : elems)
        boxes.push_back(pieceBox(e.g).swollen(pt));
    for (const Elem& e : cutters)
        boxes.push_back(pieceBox(e.g).swollen(pt));
    const BoxTree tree(boxes);
    std::vector<Meeting> ms;
    auto adjacent = [&](int a, int b) {
        if (b == a + 1) return true;
        return closed && a == 0 && b == ne - 1;
    };
    for (int k = 0; k < ne; ++k) {
        if (elems[static_cast<size_t>(k)].kind == Kind::kPlaceHolder) continue;
        tree.query(boxes[static_cast<size_t>(k)], [&](int j) {
            if (j == k) return;
            const bool self = j < ne;
            if (self && (j < k || elems[static_cast<size_t>(j)].kind == Kind::kPlaceHolder)) return;
            const Elem& a = elems[static_cast<size_t>(k)];
            const Elem& b = self ? elems[static_cast<size_t>(j)] : cutters[static_cast<size_t>(j - ne)];
            ms.clear();
            meetings(a, b, tol, pt, ms);
            for (const Meeting& m : ms) {
                if (self && adjacent(k, j)) {
                    // Neighbours meet at their common end, which cuts nothing.
                    const AcGePoint2d joint = j == k + 1 ? a.g.end : a.g.start;
                    if (m.at.distanceTo(joint) <= 2 * pt) continue;
                }
                // A meeting at (or, within the slack, beyond) an end cuts
                // nothing there.
                if (m.ua > 0 && m.ua < 1) cuts[static_cast<size_t>(k)].push_back({m.ua, m.at});
                if (self && m.ub > 0 && m.ub < 1) cuts[static_cast<size_t>(j)].push_back({m.ub, m.at});
            }
        });
    }

    // The parts between cuts that keep the distance.
    std::vector<Box> origBoxes;
    for (const ChainPiece& p : chain)
        origBoxes.push_back(pieceBox(p));
    const BoxTree origTree(origBoxes);
    auto keepsDistance = [&](const Elem& e, double u0, double u1) {
        for (double f : {0.25, 0.5, 0.75}) {
            const AcGePoint2d q = e.at(u0 + (u1 - u0) * f);
            const double limit = ad - pointTolAt(tol, q) - kRelTol * ad;
            bool near = false;
            origTree.query(Box{q.x, q.y, q.x, q.y}.swollen(ad), [&](int i) {
                if (near || i == e.cornerA || i == e.cornerB) return;
                if (pieceDistance(chain[static_cast<size_t>(i)], q) < limit) near = true;
            });
            if (near) return false;
        }
        return true;
    };
    std::vector<Part> parts;
    for (int k = 0; k < ne; ++k) {
        const Elem& e = elems[static_cast<size_t>(k)];
        if (e.kind == Kind::kPlaceHolder) continue;
        auto& c = cuts[static_cast<size_t>(k)];
        // Where an extension meets its own piece is a cut too, so that the
        // piece's part there is told apart from the extension's.
        double u = 0;
        if (e.extendedStart && e.paramOf(e.ownStart, pt, u) && u > 0 && u < 1) c.push_back({u, e.ownStart});
        if (e.extendedEnd && e.paramOf(e.ownEnd, pt, u) && u > 0 && u < 1) c.push_back({u, e.ownEnd});
        std::sort(c.begin(), c.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<std::pair<double, AcGePoint2d>> at{{0.0, e.g.start}};
        for (const auto& x : c)
            if (x.second.distanceTo(at.back().second) > pt && x.second.distanceTo(e.g.end) > pt &&
                x.first > at.back().first)
                at.push_back(x);
        at.push_back({1.0, e.g.end});
        const size_t nq = at.size() - 1;
        std::vector<char> keep(nq);
        for (size_t q = 0; q < nq; ++q)
            keep[q] = keepsDistance(e, at[q].first, at[q + 1].first) ? 1 : 0;
        // An extension is kept only as far as it joins what is kept of its
        // own piece: a stub beyond a lost piece is no join.
        std::vector<char> extension(nq, 0);
        double own0 = 0, own1 = 1;
        if (e.extendedStart && e.paramOf(e.ownStart, pt, u)) own0 = u;
        if (e.extendedEnd && e.paramOf(e.ownEnd, pt, u)) own1 = u;
        bool joined = true;
        for (size_t q = nq; q-- > 0;) {
            if (at[q + 1].first > own0) continue;
            extension[q] = 1;
            if (q + 1 < nq && !keep[q + 1]) joined = false;
            if (!joined) keep[q] = 0;
        }
        joined = true;
        for (size_t q = 0; q < nq; ++q) {
            if (at[q].first < own1) continue;
            extension[q] = 1;
            if (q > 0 && !keep[q - 1]) joined = false;
            if (!joined) keep[q] = 0;
        }
        for (size_t q = 0; q < nq; ++q)
            if (keep[q])
                parts.push_back({k, at[q].first, at[q + 1].first, at[q].second, at[q + 1].second, extension[q] != 0});
    }
    // Neighbours extended along one line overlap there: an extension that
    // retraces a part before it (or a part of a piece's own) is dropped.
    {
        std::vector<Box> partBoxes;
        for (const Part& p : parts) {
            const Elem& e = elems[static_cast<size_t>(p.elem)];
            partBoxes.push_back(Box{std::min(p.p0.x, p.p1.x), std::min(p.p0.y, p.p1.y), std::max(p.p0.x, p.p1.x),
                                    std::max(p.p0.y, p.p1.y)}
                                    .swollen(pt));
            if (e.g.arc) partBoxes.back() = pieceBox(e.g).swollen(pt);
        }
        const BoxTree partTree(partBoxes);
        std::vector<Part> unique;
        std::vector<char> dropped(parts.size(), 0);
        for (size_t i = 0; i < parts.size(); ++i) {
            const Part& p = parts[i];
            if (!p.extension) continue;
            const Elem& e = elems[static_cast<size_t>(p.elem)];
            bool covered = false;
            partTree.query(partBoxes[i], [&](int j) {
                const Part& o = parts[static_cast<size_t>(j)];
                if (covered || static_cast<size_t>(j) == i || o.elem == p.elem || dropped[static_cast<size_t>(j)] ||
                    (o.extension && static_cast<size_t>(j) > i))
                    return;
                ChainPiece g = elems[static_cast<size_t>(o.elem)].g;
                g.start = o.p0;
                g.end = o.p1;
                if (g.arc) g.sweep = elems[static_cast<size_t>(o.elem)].g.sweep * (o.u1 - o.u0);
                bool all = true;
                for (double f : {0.0, 0.5, 1.0})
                    all = all && pieceDistance(g, e.at(p.u0 + (p.u1 - p.u0) * f)) <= pt;
                covered = all;
            });
            if (covered) dropped[i] = 1;
        }
        for (size_t i = 0; i < parts.size(); ++i)
            if (!dropped[i]) unique.push_back(parts[i]);
        parts.swap(unique);
    }
    if (parts.empty()) return result;

    // Stitched end to start, in order where they follow one another.
    const int np = static_cast<int>(parts.size());
    std::vector<bool> used(static_cast<size_t>(np), false);
    std::vector<std::pair<double, int>> byStart, byEnd;
    for (int i = 0; i < np; ++i) {
        byStart.push_back({parts[static_cast<size_t>(i)].p0.x, i});
        byEnd.push_back({parts[static_cast<size_t>(i)].p1.x, i});
    }
    std::sort(byStart.begin(), byStart.end());
    std::sort(byEnd.begin(), byEnd.end());
    // The unused part whose start (or end) is at x, the first after `from`
    // in the chain's order (before it, going back); -1 when none.
    auto find = [&](const AcGePoint2d& x, int from, bool starts) {
        const int preferred = starts ? from + 1 : from - 1;
        auto pointOf = [&](int i) {
            return starts ? parts[static_cast<size_t>(i)].p0 : parts[static_cast<size_t>(i)].p1;
        };
        auto free = [&](int i) { return i >= 0 && i < np && !used[static_cast<size_t>(i)]; };
        if (free(preferred) && pointOf(preferred).distanceTo(x) <= pt) return preferred;
        const auto& index = starts ? byStart : byEnd;
        int best = -1, bestSteps = 0;
        for (auto it = std::lower_bound(index.begin(), index.end(), std::pair{x.x - pt, -1});
             it != index.end() && it->first <= x.x + pt; ++it) {
            const int i = it->second;
            if (!free(i) || pointOf(i).distanceTo(x) > pt) continue;
            int steps = starts ? i - from : from - i;
            if (steps <= 0) steps += np;
            if (best < 0 || steps < bestSteps) {
                best = i;
                bestSteps = steps;
            }
        }
        return best;
    };
    for (int s = 0; s < np; ++s) {
        if (used[static_cast<size_t>(s)]) continue;
        std::vector<int> line{s};
        used[static_cast<size_t>(s)] = true;
        for (int next; (next = find(parts[static_cast<size_t>(line.back())].p1, line.back(), true)) >= 0;) {
            used[static_cast<size_t>(next)] = true;
            line.push_back(next);
        }
        std::vector<int> before;
        for (int prev; (prev = find(parts[static_cast<size_t>(before.empty() ? s : before.back())].p0,
                                    before.empty() ? s : before.back(), false)) >= 0;) {
            used[static_cast<size_t>(prev)] = true;
            before.push_back(prev);
        }
        line.insert(line.begin(), before.rbegin(), before.rend());
        // Parts of one element that follow one another are one piece again.
        OffsetChain out;
        Part cur = parts[static_cast<size_t>(line.front())];
        auto emit = [&](const Part& p) {
            const Elem& e = elems[static_cast<size_t>(p.elem)];
            ChainPiece g = e.g;
            g.start = p.p0;
            g.end = p.p1;
            if (!out.pieces.empty()) g.start = out.pieces.back().end;
            if (g.arc) {
                // The sweep between the piece's own ends (the turn nearest
                // the parameters'), so that an arc made from its centre and
                // angles ends where the next piece starts.
                const double sweep = e.g.sweep * (p.u1 - p.u0);
                const double turn = angleAt(g.center, g.end) - angleAt(g.center, g.start);
                g.sweep = turn + std::round((sweep - turn) / kTwoPi) * kTwoPi;
            }
            out.pieces.push_back(g);
        };
        for (size_t q = 1; q < line.size(); ++q) {
            const Part& p = parts[static_cast<size_t>(line[q])];
            if (p.elem == cur.elem && p.u0 == cur.u1) {
                cur.u1 = p.u1;
                cur.p1 = p.p1;
            } else {
                emit(cur);
                cur = p;
            }
        }
        emit(cur);
        double length = 0;
        for (const ChainPiece& g : out.pieces)
            length += spanOf(g);
        if (length <= pt) continue;
        out.closed = closed && out.pieces.back().end.distanceTo(out.pieces.front().start) <= pt;
        if (out.closed) out.pieces.back().end = out.pieces.front().start;
        result.push_back(std::move(out));
    }
    return result;
}

} // namespace ge
