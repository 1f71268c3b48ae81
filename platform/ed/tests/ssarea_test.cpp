// Area selections at survey coordinates against answers worked out here from
// the geometry alone: circle-segment distances within each arc's sweep, the
// support of an arc along each edge of a convex polygon, polygon containment
// of every piece of an outline. Windows, crossing windows, polygons and
// fences over entities placed across, on and just inside their edges; the
// sets come back in the order the entities were made.
#include "edfixture.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "ge/point2d.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kX = 500000, kY = 3000000;
constexpr double kPi = 3.14159265358979323846;
// Within this of the boundary counts as on it for the answers: far inside
// the gaps the drawings leave (1e-5 and more), above the rounding of points
// at these coordinates.
constexpr double kOn = 1e-7;
// Gaps from the edges: positive clear of them, negative over them.
constexpr double kGaps[] = {-1e-2, -1e-3, -1e-4, -1e-5, 0, 1e-5, 1e-4, 1e-3, 1e-2};

using P = AcGePoint2d;
using V = AcGeVector2d;

// ---------------------------------------------------------------------------
// The answers.

struct OArc {
    P c;
    double r = 0, a0 = 0, sweep = 0; // signed sweep; ±2π the whole circle
};
struct OShape {
    std::vector<std::pair<P, P>> segs;
    std::vector<OArc> arcs;
    bool box = false; // segs are the sides of a box whose inside counts
    P lo, hi;
};

bool onSweep(const OArc& a, double angle) {
    if (std::fabs(a.sweep) >= 2 * kPi) return true;
    double rel = a.sweep > 0 ? angle - a.a0 : a.a0 - angle;
    rel = std::fmod(rel, 2 * kPi);
    if (rel < 0) rel += 2 * kPi;
    return rel <= std::fabs(a.sweep) + 1e-12 || rel >= 2 * kPi - 1e-12;
}
P arcPoint(const OArc& a, double f) {
    const double t = a.a0 + a.sweep * f;
    return {a.c.x + a.r * std::cos(t), a.c.y + a.r * std::sin(t)};
}
double distToSeg(P p, P a, P b) {
    const V d = b - a;
    const double l2 = d.lengthSqrd();
    const double t = l2 > 0 ? std::clamp((p - a).dotProduct(d) / l2, 0.0, 1.0) : 0.0;
    return p.distanceTo(a + d * t);
}
double distToArc(P p, const OArc& a) {
    const double radial = std::fabs(p.distanceTo(a.c) - a.r);
    if (onSweep(a, std::atan2(p.y - a.c.y, p.x - a.c.x))) return radial;
    return std::min(p.distanceTo(arcPoint(a, 0)), p.distanceTo(arcPoint(a, 1)));
}
bool properCross(P a, P b, P c, P d) {
    const double la = a.distanceTo(b), lc = c.distanceTo(d);
    const double d1 = (b - a).crossProduct(c - a) / la, d2 = (b - a).crossProduct(d - a) / la;
    const double d3 = (d - c).crossProduct(a - c) / lc, d4 = (d - c).crossProduct(b - c) / lc;
    return ((d1 > kOn && d2 < -kOn) || (d1 < -kOn && d2 > kOn)) && ((d3 > kOn && d4 < -kOn) || (d3 < -kOn && d4 > kOn));
}
double segSegDist(P a, P b, P c, P d) {
    if (a.distanceTo(b) > 0 && c.distanceTo(d) > 0 && properCross(a, b, c, d)) return 0;
    return std::min({distToSeg(a, c, d), distToSeg(b, c, d), distToSeg(c, a, b), distToSeg(d, a, b)});
}
// The distance between an arc and a segment: where the segment's line meets
// the circle within both, else the nearest of the ends and of the foot of
// the centre.
double arcSegDist(const OArc& a, P s0, P s1) {
    const V d = s1 - s0;
    const double l2 = d.lengthSqrd();
    if (l2 == 0) return distToArc(s0, a);
    const V f = s0 - a.c;
    const double B = f.dotProduct(d), C = f.lengthSqrd() - a.r * a.r, disc = B * B - l2 * C;
    if (disc >= 0)
        for (double t : {(-B - std::sqrt(disc)) / l2, (-B + std::sqrt(disc)) / l2}) {
            const P x = s0 + d * t;
            if (t >= 0 && t <= 1 && onSweep(a, std::atan2(x.y - a.c.y, x.x - a.c.x))) return 0;
        }
    double best = std::min(distToArc(s0, a), distToArc(s1, a));
    if (std::fabs(a.sweep) < 2 * kPi) best = std::min({best, distToSeg(arcPoint(a, 0), s0, s1), distToSeg(arcPoint(a, 1), s0, s1)});
    const double t = -B / l2;
    if (t > 0 && t < 1) {
        const P foot = s0 + d * t;
        if (onSweep(a, std::atan2(foot.y - a.c.y, foot.x - a.c.x))) best = std::min(best, std::fabs(foot.distanceTo(a.c) - a.r));
    }
    return best;
}

struct Region {
    std::vector<P> pts;
    bool closed = true;
    bool convex = false; // counter-clockwise when convex
    std::size_t edges() const { return closed ? pts.size() : pts.size() - 1; }
    P from(std::size_t i) const { return pts[i]; }
    P to(std::size_t i) const { return pts[(i + 1) % pts.size()]; }

    bool holds(P p) const {
        for (std::size_t i = 0; i < edges(); ++i)
            if (distToSeg(p, from(i), to(i)) <= kOn) return true;
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < pts[i].x + (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y))
                in = !in;
        return in;
    }
    bool holdsSeg(P a, P b) const {
        if (!holds(a) || !holds(b) || !holds(a + (b - a) * 0.5)) return false;
        if (convex) return true;
        for (std::size_t i = 0; i < edges(); ++i)
            if (properCross(a, b, from(i), to(i))) return false;
        return true;
    }
    // An arc in a convex polygon: its farthest reach across each edge.
    bool holdsArc(const OArc& a) const {
        for (std::size_t i = 0; i < edges(); ++i) {
            const V d = to(i) - from(i), n = V(d.y, -d.x) / d.length();
            double reach = std::max((arcPoint(a, 0) - from(i)).dotProduct(n), (arcPoint(a, 1) - from(i)).dotProduct(n));
            if (onSweep(a, std::atan2(n.y, n.x))) reach = (a.c - from(i)).dotProduct(n) + a.r;
            if (reach > kOn) return false;
        }
        return true;
    }
    bool meetsSeg(P a, P b) const {
        for (std::size_t i = 0; i < edges(); ++i)
            if (segSegDist(a, b, from(i), to(i)) <= kOn) return true;
        return false;
    }
    bool meetsArc(const OArc& a) const {
        for (std::size_t i = 0; i < edges(); ++i)
            if (arcSegDist(a, from(i), to(i)) <= kOn) return true;
        return false;
    }
};

enum class Mode { kWindow, kCrossing, kFence };

bool answer(const OShape& s, const Region& r, Mode m) {
    if (m == Mode::kWindow) {
        for (auto& [a, b] : s.segs)
            if (!r.holdsSeg(a, b)) return false;
        for (const OArc& a : s.arcs)
            if (!r.convex || !r.holdsArc(a)) return false;
        return true;
    }
    if (m == Mode::kCrossing) {
        for (auto& [a, b] : s.segs)
            if (r.holds(a)) return true;
        for (const OArc& a : s.arcs)
            if (r.holds(arcPoint(a, 0))) return true;
    }
    for (auto& [a, b] : s.segs)
        if (r.meetsSeg(a, b)) return true;
    for (const OArc& a : s.arcs)
        if (r.meetsArc(a)) return true;
    if (s.box)
        for (P p : r.pts)
            if (p.x >= s.lo.x - kOn && p.x <= s.hi.x + kOn && p.y >= s.lo.y - kOn && p.y <= s.hi.y + kOn) return true;
    return false;
}

// ---------------------------------------------------------------------------
// The drawing.

class SsAreaTest : public EdTest {
protected:
    struct Made {
        AcDbObjectId id;
        std::string what;
        OShape shape;
    };

    void SetUp() override {
        EdTest::SetUp();
        db_ = acdbCurDwg();
        ASSERT_NE(db_, nullptr);
    }

    AcDbObjectId add(AcDbEntity* e, const std::string& what, OShape shape) {
        e->setDatabaseDefaults(db_);
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db_->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
        ms->close();
        if (shape.box) boxOf(e, shape);
        e->close();
        made_.push_back({id, what, std::move(shape)});
        return id;
    }
    static void boxOf(const AcDbEntity* e, OShape& s) {
        AcDbExtents ext;
        EXPECT_EQ(e->getGeomExtents(ext), Acad::eOk);
        s.lo = {ext.minPoint().x, ext.minPoint().y};
        s.hi = {ext.maxPoint().x, ext.maxPoint().y};
        const P c[4] = {s.lo, {s.hi.x, s.lo.y}, s.hi, {s.lo.x, s.hi.y}};
        for (int i = 0; i < 4; ++i)
            s.segs.push_back({c[i], c[(i + 1) % 4]});
    }

    void line(P a, P b, const std::string& what) {
        OShape s;
        s.segs.push_back({a, b});
        add(new AcDbLine(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0)), what, s);
    }
    void circle(P c, double r, const std::string& what) {
        OShape s;
        s.arcs.push_back({c, r, 0, 2 * kPi});
        add(new AcDbCircle(AcGePoint3d(c.x, c.y, 0), AcGeVector3d::kZAxis, r), what, s);
    }
    // An arc about c from angle a0 through the sweep; a clockwise one is
    // made about a normal pointing down.
    void arc(P c, double r, double a0, double sweep, const std::string& what) {
        OShape s;
        s.arcs.push_back({c, r, a0, sweep});
        AcDbArc* e = nullptr;
        if (sweep > 0) {
            e = new AcDbArc(AcGePoint3d(c.x, c.y, 0), r, a0, a0 + sweep);
        } else {
            // About -Z the angles run clockwise from the mirrored X axis.
            e = new AcDbArc(AcGePoint3d(c.x, c.y, 0), -AcGeVector3d::kZAxis, r, kPi - a0, kPi - a0 - sweep);
        }
        AcGePoint3d start, end;
        e->getStartPoint(start);
        e->getEndPoint(end);
        const P s0 = arcPoint(s.arcs[0], 0), s1 = arcPoint(s.arcs[0], 1);
        EXPECT_LT(std::hypot(start.x - s0.x, start.y - s0.y) + std::hypot(end.x - s1.x, end.y - s1.y), 1e-6) << what;
        add(e, what, s);
    }
    // A polyline p0 -> p1 with a bulge, then on to p2.
    void bulge(P p0, P p1, double b, P p2, const std::string& what) {
        OShape s;
        const V d = p1 - p0, nl = V(-d.y, d.x) / d.length();
        const double sag = b * d.length() / 2, r = (d.lengthSqrd() / 4 + sag * sag) / (2 * std::fabs(sag));
        const P centre = p0 + d * 0.5 + nl * ((r - std::fabs(sag)) * (sag > 0 ? 1 : -1));
        s.arcs.push_back({centre, r, std::atan2(p0.y - centre.y, p0.x - centre.x), 4 * std::atan(b)});
        s.segs.push_back({p1, p2});
        auto* pl = new AcDbPolyline;
        pl->addVertexAt(0, AcGePoint2d(p0.x, p0.y), b);
        pl->addVertexAt(1, AcGePoint2d(p1.x, p1.y));
        pl->addVertexAt(2, AcGePoint2d(p2.x, p2.y));
        add(pl, what, s);
    }
    void text(P at, double height, const std::string& what) {
        OShape s;
        s.box = true;
        add(new AcDbText(AcGePoint3d(at.x, at.y, 0), L"K2+480.000", AcDbObjectId::kNull, height, 0), what, s);
    }

    // What the selection takes, by what it is, in the order it comes.
    std::vector<std::string> select(const wchar_t* mode, const std::vector<P>& pts) const {
        ads_name ss;
        int rc = RTERROR;
        if (pts.size() == 2 && (mode[1] == L'W' || mode[1] == L'C') && mode[2] == 0) {
            ads_point a = {pts[0].x, pts[0].y, 0}, b = {pts[1].x, pts[1].y, 0};
            rc = acedSSGet(mode, a, b, nullptr, ss);
        } else {
            resbuf* list = nullptr;
            for (auto it = pts.rbegin(); it != pts.rend(); ++it) {
                resbuf* rb = acutNewRb(RTPOINT);
                rb->resval.rpoint[0] = it->x;
                rb->resval.rpoint[1] = it->y;
                rb->resval.rpoint[2] = 0;
                rb->rbnext = list;
                list = rb;
            }
            rc = acedSSGet(mode, list, nullptr, nullptr, ss);
            acutRelRb(list);
        }
        std::vector<std::string> out;
        if (rc != RTNORM) return out;
        std::int32_t n = 0;
        acedSSLength(ss, &n);
        for (std::int32_t i = 0; i < n; ++i) {
            ads_name e;
            AcDbObjectId id;
            acedSSName(ss, i, e);
            acdbGetObjectId(id, e);
            auto found = std::find_if(made_.begin(), made_.end(), [&](const Made& m) { return m.id == id; });
            out.push_back(found == made_.end() ? "?" : found->what);
        }
        acedSSFree(ss);
        return out;
    }
    std::vector<std::string> expected(const Region& r, Mode m) const {
        std::vector<std::string> out;
        for (const Made& e : made_)
            if (answer(e.shape, r, m)) out.push_back(e.what);
        return out;
    }
    // The selection against the answers, naming what differs.
    void check(const char* what, const wchar_t* mode, const std::vector<P>& pts, const Region& r, Mode m) const {
        const std::vector<std::string> got = select(mode, pts), want = expected(r, m);
        std::string missing, extra;
        for (const std::string& w : want)
            if (std::find(got.begin(), got.end(), w) == got.end()) missing += " " + w;
        for (const std::string& g : got)
            if (std::find(want.begin(), want.end(), g) == want.end()) extra += " " + g;
        EXPECT_EQ(got, want) << what << "\n missing:" << missing << "\n extra:" << extra;
    }

    // Entities along each edge of a convex polygon (counter-clockwise), at
    // each gap: circles, arcs (both ways round) and bulges from inside
    // reaching towards the edge and from outside reaching into the polygon,
    // lines along it.
    void alongEdges(const Region& r, const std::string& name) {
        for (std::size_t i = 0; i < r.edges(); ++i) {
            const P a = r.from(i);
            const V d = r.to(i) - a, u = d / d.length(), n(u.y, -u.x); // n points out
            const double out = std::atan2(n.y, n.x), in = std::atan2(-n.y, -n.x);
            int k = 0;
            for (double g : kGaps) {
                const std::string tag = name + " edge " + std::to_string(i) + " gap " + std::to_string(g) + " ";
                auto at = [&](double depth) { // along the edge, depth inside
                    ++k;
                    return a + d * (0.08 + 0.84 * k / 100.0) - n * depth;
                };
                const double r0 = 6.5;
                circle(at(r0 + g), r0, tag + "circle inside");
                circle(at(-(r0 + g)), r0, tag + "circle outside");
                arc(at(r0 + g), r0, out - 0.6, 1.2, tag + "arc inside");
                arc(at(r0 + g), r0, out + 0.7, -1.4, tag + "arc inside clockwise");
                arc(at(-(r0 + g)), r0, in - 0.5, 1.0, tag + "arc outside");
                // Bulges whose middle comes to the gap: chord 9 long, 3 from the edge.
                const P chordIn = at(3), chordOut = at(-3);
                const double b = 2 * (3 - g) / 9;
                bulge(chordIn - u * 4.5, chordIn + u * 4.5, b, chordIn + u * 4.5 - n * 2, tag + "bulge inside");
                bulge(chordOut + u * 4.5, chordOut - u * 4.5, b, chordOut - u * 4.5 + n * 2, tag + "bulge outside");
                const P l = at(g);
                line(l, l + u * 5, tag + "line along");
            }
        }
    }

    AcDbDatabase* db_ = nullptr;
    std::vector<Made> made_;
};

Region rectangle(P lo, P hi) {
    return {{lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}, true, true};
}
Region pentagon(P c, double radius, double turn) {
    Region r;
    for (int i = 0; i < 5; ++i)
        r.pts.push_back(c + V(std::cos(turn + 2 * kPi * i / 5), std::sin(turn + 2 * kPi * i / 5)) * radius);
    r.convex = true;
    return r;
}
std::vector<P> reversed(std::vector<P> pts) {
    std::reverse(pts.begin(), pts.end());
    return pts;
}

// Curves crossing the edges by 1e-5 to 1e-2 and lying on or just inside
// them, under windows, crossing windows, polygons and fences.
TEST_F(SsAreaTest, GeneratedAcrossOnAndJustInsideTheEdges) {
    const P lo{kX + 100.25, kY + 200.5}, hi{kX + 460.75, kY + 520.125};
    const Region box = rectangle(lo, hi);
    const Region five = pentagon({kX + 1000.5, kY + 400.25}, 250.5, 0.3);
    alongEdges(box, "rectangle");
    alongEdges(five, "pentagon");
    check("window", L"_W", {lo, hi}, box, Mode::kWindow);
    check("window by the other corners", L"_W", {{hi.x, lo.y}, {lo.x, hi.y}}, box, Mode::kWindow);
    check("crossing", L"_C", {hi, lo}, box, Mode::kCrossing);
    check("window polygon", L"_WP", five.pts, five, Mode::kWindow);
    check("window polygon clockwise", L"_WP", reversed(five.pts), five, Mode::kWindow);
    check("crossing polygon", L"_CP", five.pts, five, Mode::kCrossing);
    check("crossing polygon clockwise", L"_CP", reversed(five.pts), five, Mode::kCrossing);
    const Region fence{{five.pts[0], five.pts[1], five.pts[2], five.pts[3], five.pts[4]}, false};
    check("fence along four edges", L"_F", fence.pts, fence, Mode::kFence);
    const Region rim{{lo, {hi.x, lo.y}, hi}, false};
    check("fence along two sides", L"_F", rim.pts, rim, Mode::kFence);
}

// A window polygon with a notch, and boxes and lines across it and on and
// just inside its sides.
TEST_F(SsAreaTest, GeneratedNotchInAWindowPolygon) {
    auto at = [](double x, double y) { return P{kX + 2000 + x, kY + 100 + y}; };
    // 100 wide, 60 high; the notch from 40 to 60, down to 30.
    const Region notched{{at(0, 0), at(100, 0), at(100, 60), at(60, 60), at(60, 30), at(40, 30), at(40, 60), at(0, 60)}};
    line(at(30, 45), at(70, 45), "line across the notch");
    line(at(30, 20), at(70, 20), "line below the notch");
    for (double g : kGaps) {
        const std::string tag = " gap " + std::to_string(g);
        line(at(41, 30 - g), at(59, 30 - g), "line under the notch" + tag);
        line(at(40 - g, 35), at(40 - g, 55), "line by the notch's left wall" + tag);
        line(at(60 + g, 35), at(60 + g, 55), "line by the notch's right wall" + tag);
        line(at(5, 60 - g), at(35, 60 - g), "line under the top" + tag);
    }
    text(at(30, 40), 3.2, "text across the notch");
    text(at(5, 40), 3, "text in the left prong");
    text(at(43, 40), 1, "text in the notch");
    text(at(-50, -50), 200, "text over everything");
    {
        AcDbBlockTable* bt = nullptr;
        ASSERT_EQ(db_->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
        auto* btr = new AcDbBlockTableRecord;
        btr->setName(L"KERB");
        AcDbObjectId kerb;
        ASSERT_EQ(bt->add(kerb, btr), Acad::eOk);
        bt->close();
        auto* edge = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(30, 4, 0));
        btr->appendAcDbEntity(edge);
        edge->close();
        btr->close();
        for (double x : {35.0, 5.0}) {
            OShape s;
            s.box = true;
            const P p = at(x, 48);
            add(new AcDbBlockReference(AcGePoint3d(p.x, p.y, 0), kerb),
                x < 30 ? "insert in the left prong" : "insert across the notch", s);
        }
    }
    check("window polygon", L"_WP", notched.pts, notched, Mode::kWindow);
    check("crossing polygon", L"_CP", notched.pts, notched, Mode::kCrossing);
    const Region walls{{at(40, 60), at(40, 30), at(60, 30), at(60, 60)}, false};
    check("fence along the notch", L"_F", walls.pts, walls, Mode::kFence);
    const Region inText{{at(44, 40.5), at(44.5, 40.6), at(44.2, 41)}, false};
    check("fence inside a text", L"_F", inText.pts, inText, Mode::kFence);
    const Region inTextArea{inText.pts, true};
    check("crossing polygon inside a text", L"_CP", inText.pts, inTextArea, Mode::kCrossing);
}

// The cases of the selections that disagreed with the geometry, each against
// what the geometry says.
TEST_F(SsAreaTest, WhatSamplingAndOpenSidesGotWrong) {
    struct Row {
        const char* what;
        const wchar_t* mode;
        std::vector<P> pts;
        std::vector<std::string> expected;
    };
    // A bulge bending 2.5e-4 over x = 500116.2280018448 between two sample points.
    {
        auto* pl = new AcDbPolyline;
        pl->addVertexAt(0, AcGePoint2d(500111.4768003891, 3001220.782285417), 0.4082104683099505);
        pl->addVertexAt(1, AcGePoint2d(500111.70482422295, 3001243.4990972555));
        pl->addVertexAt(2, AcGePoint2d(500108.70482422295, 3001243.4990972555));
        add(pl, "bulge", {});
    }
    // An arc leaving the window by 7.2e-5 between two sample points.
    add(new AcDbArc(AcGePoint3d(501790.3434943216, 3001371.9582678895, 0), 16.410704722569243, 2.6795089067657485,
                    3.6889165559172215),
        "arc", {});
    // Short lines on the four sides of a window, and the circle it holds.
    const P lo{kX, kY}, hi{kX + 100, kY + 100};
    line({kX + 10, kY}, {kX + 20, kY}, "bottom");
    line({kX, kY + 10}, {kX, kY + 20}, "left");
    line({kX + 10, kY + 100}, {kX + 20, kY + 100}, "top");
    line({kX + 100, kY + 10}, {kX + 100, kY + 20}, "right");
    circle({kX + 50, kY + 50}, 50, "inscribed");
    // A line and a text over the notch of a window polygon, both ends inside.
    const P n0{kX + 300, kY};
    auto at = [&](double x, double y) { return n0 + V(x, y); };
    const std::vector<P> notched = {at(0, 0), at(100, 0), at(100, 60), at(60, 60), at(60, 30), at(40, 30), at(40, 60), at(0, 60)};
    line(at(30, 45), at(70, 45), "over the notch");
    text(at(36, 44), 2.5, "text over the notch");
    // A fence and the same points as a crossing polygon, inside a text.
    text(at(0, 200), 10, "tall text");
    const std::vector<P> inside = {at(20, 203), at(24, 203.5), at(22, 205)};
    const Row rows[] = {
        {"crossing the bulge", L"_C", {{500116.2280018448, 3001096.118114938}, {500392.07973420963, 3001405.378528365}}, {"bulge"}},
        {"window the arc leaves", L"_W", {{501773.9328615603, 3001506.0011951867}, {501906.2854993591, 3001254.2473720424}}, {}},
        {"crossing the arc leaves", L"_C", {{501773.9328615603, 3001506.0011951867}, {501906.2854993591, 3001254.2473720424}}, {"arc"}},
        {"window closed on every side", L"_W", {lo, hi}, {"bottom", "left", "top", "right", "inscribed"}},
        {"window polygon closed on every side", L"_WP", {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}, {"bottom", "left", "top", "right", "inscribed"}},
        {"window polygon with a notch", L"_WP", notched, {}},
        {"crossing polygon with a notch", L"_CP", notched, {"over the notch", "text over the notch"}},
        {"fence inside a text", L"_F", inside, {"tall text"}},
        {"crossing polygon inside a text", L"_CP", inside, {"tall text"}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(select(r.mode, r.pts), r.expected) << r.what;
}

// Ellipses, arcs seen out of their plane and splines: their exact pieces
// against edges they cross or keep clear of by 1e-5.
TEST_F(SsAreaTest, EllipsesTiltedArcsAndSplines) {
    const double edge = kX + 500; // the window's right side
    const P lo{kX, kY}, hi{edge, kY + 500};
    struct Made {
        std::string what;
        bool inside;
    };
    std::vector<Made> made;
    int k = 0;
    for (double g : {-1e-5, 1e-5}) {
        const bool inside = g > 0;
        const std::string tag = inside ? " inside" : " across";
        const double y = kY + 40 + 60 * k++;
        // An ellipse tilted by 0.4 rad: its reach along x is its support.
        const AcGeVector3d major(20 * std::cos(0.4), 20 * std::sin(0.4), 0);
        const double ratio = 0.35, reach = std::hypot(major.x, ratio * 20 * std::cos(0.4 + kPi / 2));
        add(new AcDbEllipse(AcGePoint3d(edge - g - reach, y, 0), AcGeVector3d::kZAxis, major, ratio), "ellipse" + tag, {});
        made.push_back({"ellipse" + tag, inside});
        // A circle about a normal tilted towards x: seen from above, an
        // ellipse half as wide as it is high.
        const AcGeVector3d normal(std::sqrt(3.0) / 2, 0, 0.5);
        add(new AcDbCircle(AcGePoint3d(edge - g - 15 * 0.5, y + 20, 0), normal, 15), "tilted circle" + tag, {});
        made.push_back({"tilted circle" + tag, inside});
        // A quadratic spline whose middle comes to the gap: B(1/2) = (P0 + 2 P1 + P2) / 4.
        AcGePoint3dArray ctrl;
        const double top = edge - g, x1 = 2 * top - (edge - 30);
        ctrl.append(AcGePoint3d(edge - 30, y + 30, 0));
        ctrl.append(AcGePoint3d(x1, y + 40, 0));
        ctrl.append(AcGePoint3d(edge - 30, y + 50, 0));
        AcGeDoubleArray knots, weights;
        for (double v : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0})
            knots.append(v);
        add(new AcDbSpline(2, false, false, false, ctrl, knots, weights), "spline" + tag, {});
        made.push_back({"spline" + tag, inside});
    }
    std::vector<std::string> window, crossing;
    for (const Made& m : made)
        (m.inside ? window : crossing).push_back(m.what);
    EXPECT_EQ(select(L"_W", {lo, hi}), window);
    // A crossing window to the right of the edge meets what crosses it.
    EXPECT_EQ(select(L"_C", {{edge, kY}, {edge + 100, kY + 500}}), crossing);
    EXPECT_EQ(select(L"_F", {{edge, kY}, {edge, kY + 500}}), crossing);
}

// The sets follow the drawing as commands change it and U and REDO take the
// changes back and make them again.
TEST_F(SsAreaTest, SelectionsFollowCommandsUndoAndRedo) {
    std::vector<AcDbObjectId> ids;
    for (int i = 0; i < 5; ++i) {
        const double x = kX + 10 + 20 * i;
        line({x, kY + 10}, {x + 5, kY + 15}, "line " + std::to_string(i + 1));
        ids.push_back(made_.back().id);
    }
    const std::vector<P> area = {{kX + 25, kY}, {kX + 85, kY + 50}};
    using Names = std::vector<std::string>;
    EXPECT_EQ(select(L"_C", area), (Names{"line 2", "line 3", "line 4"}));
    auto run = [](std::initializer_list<const wchar_t*> words, const AcDbObjectId* pick = nullptr) {
        resbuf* head = nullptr;
        resbuf** tail = &head;
        bool first = true;
        for (const wchar_t* w : words) {
            *tail = acutBuildList(RTSTR, w, 0);
            tail = &(*tail)->rbnext;
            if (first && pick) {
                ads_name en;
                acdbGetAdsName(en, *pick);
                *tail = acutNewRb(RTENAME);
                ads_name_set(en, (*tail)->resval.rlname);
                tail = &(*tail)->rbnext;
            }
            first = false;
        }
        EXPECT_EQ(acedCmd(head), RTNORM);
        acutRelRb(head);
    };
    run({L"_.erase", L""}, &ids[2]);
    EXPECT_EQ(select(L"_C", area), (Names{"line 2", "line 4"}));
    run({L"_.move", L"", L"500090,3000010", L"500075,3000020"}, &ids[4]);
    EXPECT_EQ(select(L"_C", area), (Names{"line 2", "line 4", "line 5"}));
    run({L"_.copy", L"", L"500010,3000010", L"500030,3000030"}, &ids[0]);
    EXPECT_EQ(select(L"_C", area), (Names{"line 2", "line 4", "line 5", "?"}));
    run({L"_.u"});
    EXPECT_EQ(select(L"_C", area), (Names{"line 2", "line 4", "line 5"}));
    run({L"_.u"});
    run({L"_.u"});
    EXPECT_EQ(select(L"_C", area), (Names{"line 2", "line 3", "line 4"}));
    run({L"_.redo"});
    EXPECT_EQ(select(L"_C", area), (Names{"line 2", "line 4"}));
    run({L"_.redo"});
    run({L"_.redo"});
    EXPECT_EQ(select(L"_C", area), (Names{"line 2", "line 4", "line 5", "?"}));
}

TEST_F(SsAreaTest, AreasLeaveWhatIsOutOfSight) {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    for (const wchar_t* name : {L"SHOWN", L"HIDDEN", L"FROZEN"}) {
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(name);
        layer->setIsOff(std::wstring(name) == L"HIDDEN");
        layer->setIsFrozen(std::wstring(name) == L"FROZEN");
        AcDbObjectId id;
        ASSERT_EQ(table->add(id, layer), Acad::eOk);
        layer->close();
    }
    table->close();
    const wchar_t* layers[] = {L"SHOWN", L"HIDDEN", L"FROZEN"};
    const char* names[] = {"on SHOWN", "on HIDDEN", "on FROZEN"};
    for (int i = 0; i < 3; ++i) {
        const double x = kX + 10 + 20 * i;
        line({x, kY + 10}, {x + 5, kY + 15}, names[i]);
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, made_.back().id, AcDb::kForWrite), Acad::eOk);
        e->setLayer(layers[i]);
        e->close();
    }
    using Names = std::vector<std::string>;
    const std::vector<P> box = {{kX, kY}, {kX + 100, kY + 50}};
    for (const wchar_t* mode : {L"_C", L"_W"})
        EXPECT_EQ(select(mode, box), Names{"on SHOWN"}) << (mode[1] == L'C' ? "crossing" : "window");
    EXPECT_EQ(select(L"_F", {{kX, kY + 12.5}, {kX + 100, kY + 12.5}}), Names{"on SHOWN"});
    EXPECT_EQ(select(L"_X", {}).size(), 3u) << "a filter selection still sees every layer";
}

} // namespace
