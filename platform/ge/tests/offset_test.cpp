// The trimmed offset rule (ge/chainoffset.h) checked against its definition
// on the chains of data/offset_cases.txt, at survey coordinates: every
// output point at |d| from the original (an extended join on the extension
// of a piece's offset, never nearer), the pieces of a chain end to start and
// running the original's way, and every point of the pieces' own offsets
// that keeps the distance on the output. The distances here are computed
// on their own, from the bulges, not by the rule's code.
#include "ge/chainoffset.h"
#include "ge/circarc2d.h"
#include "ge/compositecurve2d.h"
#include "ge/compositecurve3d.h"
#include "ge/circarc3d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/polyline2d.h"
#include "ge/polyline3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Named, so that the other tests of a unity batch cannot clash with it.
namespace offsetcheck {

constexpr double kPi = 3.14159265358979323846;
// Output points lie at the distance within this (m).
constexpr double kAtDistance = 1e-6;

struct Vertex {
    double x, y, bulge;
};
struct Case {
    std::string name;
    std::vector<Vertex> vertices;
    bool closed = false;
    double distance = 0;
};

std::vector<Case> loadCases() {
    const char* src = std::getenv("SUITE_SOURCE_DIR");
    const std::string path = std::string(src ? src : ".") + "/platform/ge/tests/data/offset_cases.txt";
    std::ifstream in(path);
    std::vector<Case> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        Case c;
        int n = 0, closed = 0;
        s >> c.name >> n >> closed;
        c.closed = closed != 0;
        for (int i = 0; i < n; ++i) {
            Vertex v{};
            s >> v.x >> v.y >> v.bulge;
            c.vertices.push_back(v);
        }
        s >> c.distance;
        if (s) cases.push_back(c);
    }
    return cases;
}

// A segment or an arc: from a, through the signed sweep about c when arc.
struct Seg {
    bool arc = false;
    AcGePoint2d a, b, c;
    double r = 0, sweep = 0, a0 = 0;
};

Seg segOf(const Vertex& v, const Vertex& w) {
    Seg s;
    s.a = AcGePoint2d(v.x, v.y);
    s.b = AcGePoint2d(w.x, w.y);
    if (v.bulge == 0) return s;
    s.arc = true;
    s.sweep = 4 * std::atan(v.bulge);
    const AcGeVector2d chord = s.b - s.a;
    const double half = chord.length() / 2;
    s.r = half / std::sin(std::fabs(s.sweep) / 2);
    // The centre lies left of the chord for a counter-clockwise arc.
    const double toCentre = half / std::tan(s.sweep / 2);
    const AcGeVector2d left(-chord.y / (2 * half), chord.x / (2 * half));
    s.c = s.a + chord / 2 + left * toCentre;
    s.a0 = std::atan2(s.a.y - s.c.y, s.a.x - s.c.x);
    return s;
}

std::vector<Seg> segsOf(const Case& c) {
    std::vector<Seg> out;
    const size_t n = c.vertices.size();
    for (size_t i = 0; i + 1 < n; ++i)
        out.push_back(segOf(c.vertices[i], c.vertices[i + 1]));
    if (c.closed) out.push_back(segOf(c.vertices[n - 1], c.vertices[0]));
    return out;
}

// Where an angle lies along the arc: 0 at its start, 1 at its end, beyond
// running on to a whole turn.
double along(const Seg& s, double angle) {
    double rel = (angle - s.a0) * (s.sweep > 0 ? 1 : -1);
    rel = std::fmod(rel, 2 * kPi);
    if (rel < 0) rel += 2 * kPi;
    return rel / std::fabs(s.sweep);
}

AcGePoint2d pointAt(const Seg& s, double f) {
    if (!s.arc) return s.a + (s.b - s.a) * f;
    const double t = s.a0 + s.sweep * f;
    return s.c + AcGeVector2d(std::cos(t), std::sin(t)) * s.r;
}
AcGeVector2d tangentAt(const Seg& s, double f) {
    if (!s.arc) return (s.b - s.a).normal();
    const double t = s.a0 + s.sweep * f;
    const AcGeVector2d u(std::cos(t), std::sin(t));
    return s.sweep > 0 ? AcGeVector2d(-u.y, u.x) : AcGeVector2d(u.y, -u.x);
}

// The distance to the piece and the fraction of its nearest point.
double distanceTo(const Seg& s, const AcGePoint2d& q, double& f) {
    if (!s.arc) {
        const AcGeVector2d d = s.b - s.a;
        f = std::clamp((q - s.a).dotProduct(d) / d.lengthSqrd(), 0.0, 1.0);
        return q.distanceTo(s.a + d * f);
    }
    f = along(s, std::atan2(q.y - s.c.y, q.x - s.c.x));
    if (f <= 1) return std::fabs(q.distanceTo(s.c) - s.r);
    const double da = q.distanceTo(s.a), db = q.distanceTo(s.b);
    f = da <= db ? 0 : 1;
    return std::min(da, db);
}

double distanceTo(const std::vector<Seg>& chain, const AcGePoint2d& q) {
    double best = std::numeric_limits<double>::infinity(), f = 0;
    for (const Seg& s : chain)
        best = std::min(best, distanceTo(s, q, f));
    return best;
}

double lengthOf(const Seg& s) {
    return s.arc ? s.r * std::fabs(s.sweep) : s.a.distanceTo(s.b);
}

// An output piece as a Seg.
Seg segOf(const AcGeCurve2d& c) {
    Seg s;
    if (c.type() == AcGe::kLineSeg2d) {
        const auto& l = static_cast<const AcGeLineSeg2d&>(c);
        s.a = l.startPoint();
        s.b = l.endPoint();
        return s;
    }
    const auto& a = static_cast<const AcGeCircArc2d&>(c);
    s.arc = true;
    s.a = a.startPoint();
    s.b = a.endPoint();
    s.c = a.center();
    s.r = a.radius();
    s.sweep = (a.endAng() - a.startAng()) * (a.isClockWise() ? -1 : 1);
    s.a0 = std::atan2(s.a.y - s.c.y, s.a.x - s.c.x);
    return s;
}

using Chains = std::vector<std::vector<Seg>>;

Chains chainsOf(const AcGeCurve2dPtrArray& out) {
    Chains chains;
    for (const AcGeCurve2d* c : out) {
        EXPECT_EQ(c->type(), AcGe::kCompositeCrv2d);
        const auto* comp = static_cast<const AcGeCompositeCurve2d*>(c);
        std::vector<Seg> chain;
        for (int i = 0; i < comp->numCurves(); ++i)
            chain.push_back(segOf(*comp->curveAt(i)));
        chains.push_back(chain);
    }
    return chains;
}

// Whether q lies on the line or circle of a piece's own offset, or on the
// tangent at one of its ends, and the output (direction t) runs that piece's
// way there.
bool onAnExtension(const std::vector<Seg>& orig, double d, const AcGePoint2d& q, const AcGeVector2d& t) {
    for (const Seg& s : orig) {
        for (double f : {0.0, 1.0}) {
            const AcGeVector2d u = tangentAt(s, f);
            const AcGePoint2d p = pointAt(s, f) + AcGeVector2d(u.y, -u.x) * d;
            if (std::fabs((q - p).x * u.y - (q - p).y * u.x) <= kAtDistance && t.dotProduct(u) > 0) return true;
        }
        if (s.arc) {
            const double r = s.r + (s.sweep > 0 ? d : -d);
            const AcGeVector2d out = q - s.c;
            const AcGeVector2d along = s.sweep > 0 ? AcGeVector2d(-out.y, out.x) : AcGeVector2d(out.y, -out.x);
            if (r > 0 && std::fabs(out.length() - r) <= kAtDistance && t.dotProduct(along) > 0) return true;
        }
    }
    return false;
}

// The rule's checks of one offset.
void checkOffset(const Case& c, AcGe::OffsetCrvExtType ext, const Chains& chains) {
    const std::vector<Seg> orig = segsOf(c);
    const double ad = std::fabs(c.distance);
    for (size_t k = 0; k < chains.size(); ++k) {
        const std::vector<Seg>& chain = chains[k];
        ASSERT_FALSE(chain.empty());
        for (size_t i = 0; i < chain.size(); ++i) {
            const Seg& s = chain[i];
            if (i + 1 < chain.size()) {
                EXPECT_TRUE(s.b.isEqualTo(chain[i + 1].a))
                    << "chain " << k << " piece " << i << " ends " << s.b.distanceTo(chain[i + 1].a) << " apart";
            }
            const int n = std::clamp(static_cast<int>(lengthOf(s) / 0.25), 32, 2000);
            for (int j = 0; j <= n; ++j) {
                const AcGePoint2d q = pointAt(s, double(j) / n);
                const double dist = distanceTo(orig, q);
                ASSERT_GE(dist, ad - kAtDistance) << "chain " << k << " piece " << i << " at " << j << "/" << n << " ("
                                                  << q.x << ", " << q.y << ")";
                const AcGeVector2d t = tangentAt(s, double(j) / n);
                if (std::fabs(dist - ad) > kAtDistance) {
                    ASSERT_EQ(ext, AcGe::kExtend) << "chain " << k << " piece " << i << " off by " << dist - ad;
                    ASSERT_TRUE(onAnExtension(orig, c.distance, q, t)) << "chain " << k << " piece " << i;
                    continue;
                }
                // The direction: along the original where its nearest point
                // is inside a piece, along one of the two at a vertex (where
                // two offsets meet, along either of the nearest).
                double dot = -2;
                for (size_t m = 0; m < orig.size(); ++m) {
                    double f = 0;
                    if (distanceTo(orig[m], q, f) > dist + kAtDistance) continue;
                    dot = std::max(dot, t.dotProduct(tangentAt(orig[m], f)));
                    if (f == 0 && (m > 0 || c.closed))
                        dot = std::max(dot, t.dotProduct(tangentAt(orig[(m + orig.size() - 1) % orig.size()], 1)));
                    if (f == 1 && (m + 1 < orig.size() || c.closed))
                        dot = std::max(dot, t.dotProduct(tangentAt(orig[(m + 1) % orig.size()], 0)));
                }
                // Where pieces meet, an extension runs its own piece's way.
                if (dot <= -kAtDistance && (j == 0 || j == n) && ext == AcGe::kExtend &&
                    onAnExtension(orig, c.distance, q, t))
                    continue;
                ASSERT_GT(dot, -kAtDistance) << "chain " << k << " piece " << i << " runs back at " << j << "/" << n;
            }
        }
    }
    // Every point of a piece's own offset that keeps the distance is on the
    // output.
    for (size_t i = 0; i < orig.size(); ++i) {
        Seg raw = orig[i];
        const AcGeVector2d t = tangentAt(raw, 0);
        if (raw.arc) {
            raw.r += raw.sweep > 0 ? c.distance : -c.distance;
            if (raw.r <= 0) continue;
        } else {
            raw.a = raw.a + AcGeVector2d(t.y, -t.x) * c.distance;
            raw.b = raw.b + AcGeVector2d(t.y, -t.x) * c.distance;
        }
        const int n = std::clamp(static_cast<int>(lengthOf(raw) / 0.25), 32, 2000);
        for (int j = 1; j < n; ++j) {
            const AcGePoint2d q = pointAt(raw, double(j) / n);
            if (distanceTo(orig, q) < ad - 1e-9) continue;
            double onOutput = std::numeric_limits<double>::infinity();
            for (const auto& chain : chains)
                onOutput = std::min(onOutput, distanceTo(chain, q));
            ASSERT_LE(onOutput, kAtDistance) << "piece " << i << "'s offset at " << j << "/" << n << " (" << q.x << ", " << q.y
                                           << ") is missing";
        }
    }
}

AcGeCompositeCurve2d compositeOf(const Case& c) {
    AcGeCompositeCurve2d comp;
    for (const Seg& s : segsOf(c)) {
        if (!s.arc) {
            comp.append(AcGeLineSeg2d(s.a, s.b));
        } else {
            AcGeCircArc2d arc(s.a, s.b, std::tan(s.sweep / 4));
            comp.append(arc);
        }
    }
    return comp;
}

// What some rows must give: the number of chains and how many of them close.
struct Shape {
    size_t chains, closed;
};
const std::map<std::string, Shape> kShapes = {
    {"two-arcs-vanished-return-leg", {1, 0}},
    {"hairpin-arc-inner", {1, 0}},
    {"closed-rounded-ccw-grow", {1, 1}},
    {"closed-rounded-ccw-shrink", {1, 1}},
    {"closed-rounded-cw-grow", {1, 1}},
    {"closed-rounded-cw-shrink", {1, 1}},
    {"closed-dumbbell-splits", {2, 2}},
    {"closed-dumbbell-grows", {1, 1}},
    {"closed-circle-vanishes", {0, 0}},
    {"closed-circle-shrinks", {1, 1}},
};

TEST(GeTrimmedOffset, KeepsTheDistanceOnEveryCase) {
    const std::vector<Case> cases = loadCases();
    ASSERT_FALSE(cases.empty()) << "no cases read";
    for (const Case& c : cases)
        for (AcGe::OffsetCrvExtType ext : {AcGe::kExtend, AcGe::kFillet}) {
            SCOPED_TRACE(c.name + (ext == AcGe::kExtend ? " (extended)" : " (filleted)"));
            AcGeCurve2dPtrArray out;
            compositeOf(c).getTrimmedOffset(c.distance, out, ext);
            const Chains chains = chainsOf(out);
            for (AcGeCurve2d* o : out)
                delete o;
            checkOffset(c, ext, chains);
            if (auto it = kShapes.find(c.name); it != kShapes.end()) {
                EXPECT_EQ(chains.size(), it->second.chains);
                size_t closed = 0;
                for (const auto& chain : chains)
                    closed += chain.front().a.isEqualTo(chain.back().b) ? 1 : 0;
                EXPECT_EQ(closed, it->second.closed);
            }
        }
}

TEST(GeTrimmedOffset, PolylinesOfPointsAreOffsetByTheRule) {
    // The straight rows of the table: a polyline of points, in the plane and
    // in space, gives the composite's extended offset, chain for chain (the
    // dumbbell's inner offset is two).
    const std::vector<Case> cases = loadCases();
    for (const Case& c : cases) {
        if (std::any_of(c.vertices.begin(), c.vertices.end(), [](const Vertex& v) { return v.bulge != 0; }))
            continue;
        SCOPED_TRACE(c.name);
        AcGePoint2dArray pts;
        AcGePoint3dArray pts3;
        for (const Vertex& v : c.vertices) {
            pts.append(AcGePoint2d(v.x, v.y));
            pts3.append(AcGePoint3d(v.x, v.y, 7));
        }
        if (c.closed) {
            pts.append(pts.first());
            pts3.append(pts3.first());
        }
        AcGeCurve2dPtrArray want, got;
        compositeOf(c).getTrimmedOffset(c.distance, want, AcGe::kExtend);
        AcGePolyline2d(pts).getTrimmedOffset(c.distance, got);
        AcGeCurve3dPtrArray got3;
        AcGePolyline3d(pts3).getTrimmedOffset(c.distance, AcGeVector3d::kZAxis, got3);
        ASSERT_EQ(got.length(), want.length());
        ASSERT_EQ(got3.length(), want.length());
        for (int k = 0; k < want.length(); ++k) {
            ASSERT_EQ(got[k]->type(), AcGe::kPolyline2d);
            ASSERT_EQ(got3[k]->type(), AcGe::kPolyline3d);
            const auto* pl = static_cast<const AcGePolyline2d*>(got[k]);
            const auto* pl3 = static_cast<const AcGePolyline3d*>(got3[k]);
            const auto* comp = static_cast<const AcGeCompositeCurve2d*>(want[k]);
            ASSERT_EQ(pl->numFitPoints(), comp->numCurves() + 1);
            ASSERT_EQ(pl3->numFitPoints(), comp->numCurves() + 1);
            for (int i = 0; i < comp->numCurves(); ++i) {
                AcGePoint2d s;
                ASSERT_TRUE(comp->curveAt(i)->hasStartPoint(s));
                EXPECT_TRUE(pl->fitPointAt(i).isEqualTo(s)) << "chain " << k << " point " << i;
                EXPECT_LE(pl3->fitPointAt(i).distanceTo(AcGePoint3d(s.x, s.y, 7)), kAtDistance)
                    << "chain " << k << " point " << i;
            }
        }
        for (AcGeCurve2d* o : want)
            delete o;
        for (AcGeCurve2d* o : got)
            delete o;
        for (AcGeCurve3d* o : got3)
            delete o;
    }
}

TEST(GeTrimmedOffset, AChamferIsHeldOnlyToThePiecesAwayFromItsCorner) {
    // A corner at survey coordinates, chamfered outside: the chamfer comes
    // nearer its corner than the distance, and stays.
    const AcGePoint2d o(500000.5, 3000000.25);
    AcGeCompositeCurve2d corner;
    corner.append(AcGeLineSeg2d(o, o + AcGeVector2d(10, 0)));
    corner.append(AcGeLineSeg2d(o + AcGeVector2d(10, 0), o + AcGeVector2d(10, 10)));
    AcGeCurve2dPtrArray out;
    corner.getTrimmedOffset(1, out, AcGe::kChamfer);
    ASSERT_EQ(out.length(), 1);
    EXPECT_NEAR(out[0]->length(), 20 + std::sqrt(2.0), 1e-9);
    delete out[0];
}

TEST(GeTrimmedOffset, InSpaceAsInItsPlane) {
    // A chain in a plane at height 7, offset about its normal and about the
    // opposite one (which turns the side round).
    AcGeCompositeCurve3d c;
    c.append(AcGeLineSeg3d(AcGePoint3d(500000, 3000000, 7), AcGePoint3d(500010, 3000000, 7)));
    c.append(AcGeCircArc3d(AcGePoint3d(500010, 3000005, 7), AcGeVector3d::kZAxis, AcGeVector3d(0, -1, 0), 5, 0,
                           kPi));
    c.append(AcGeLineSeg3d(AcGePoint3d(500010, 3000010, 7), AcGePoint3d(500000, 3000010, 7)));
    const struct {
        AcGeVector3d normal;
        double distance, length;
        size_t chains;
    } rows[] = {
        {AcGeVector3d::kZAxis, 1, 20 + 6 * kPi, 1},  // outside
        {-AcGeVector3d::kZAxis, -1, 20 + 6 * kPi, 1}, // the same side seen from below
        {AcGeVector3d::kZAxis, -6, 0, 0},                 // inside a 10 m hairpin: nothing keeps 6 m
    };
    for (const auto& r : rows) {
        AcGeCurve3dPtrArray out;
        c.getTrimmedOffset(r.distance, r.normal, out);
        ASSERT_EQ(size_t(out.length()), r.chains);
        for (AcGeCurve3d* o : out) {
            EXPECT_NEAR(o->length(), r.length, 1e-6);
            AcGePoint3d s;
            ASSERT_TRUE(o->hasStartPoint(s));
            EXPECT_NEAR(s.z, 7, 1e-9);
            EXPECT_NEAR(s.y, 3000000 - 1, 1e-9);
            delete o;
        }
    }
}

} // namespace offsetcheck
