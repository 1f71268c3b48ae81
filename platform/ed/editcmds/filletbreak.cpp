// FILLET (lines and arcs joined by a tangent arc, FILLETRAD and TRIMMODE)
// and BREAK (a curve cut at one point or with a gap between two).
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/lockedlayer.h"
#include "ed/aced.h"
#include "edimpl.h"
#include "editkit.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "ge/vector2d.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <optional>
#include <vector>

namespace ed::detail {
namespace {

// Lengths and points of the fillet and break geometry (drawing units).
constexpr AcGeTol kFilletTol = ge::kCurveTol;
constexpr double kTol = ge::kCurveTol.equalPoint();
using ge::kPi;
using ge::kTwoPi;

AcGeVector2d perp(const AcGeVector2d& v) {
    return AcGeVector2d(-v.y, v.x);
}
AcGePoint2d plan(const AcGePoint3d& p) {
    return AcGePoint2d(p.x, p.y);
}

// Appends the entity and gives it the properties of `like`.
AcDbObjectId appendLike(AcDbEntity* e, AcDbObjectId like) {
    AcDbObjectId id = AppendEntity(e);
    if (id.isNull() || like.isNull()) return id;
    // The command's own new entity, also on a locked current layer.
    db::LockedLayerWrites own;
    AcDbEntity* src = nullptr;
    if (acdbOpenObject(src, like, AcDb::kForRead) == Acad::eOk) {
        AcDbEntity* made = nullptr;
        if (acdbOpenObject(made, id, AcDb::kForWrite) == Acad::eOk) {
            made->setPropertiesFrom(src);
            made->close();
        }
        src->close();
    }
    return id;
}

bool eraseId(AcDbObjectId id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return false;
    e->erase();
    e->close();
    return true;
}

// ---------------------------------------------------------------------------
// FILLET

// A line or an arc in the plan, with the point where it was picked (on it).
struct Carrier {
    bool arc = false;
    AcGePoint2d a, b; // line ends
    AcGeVector2d u;   // line direction (unit)
    double len = 0;   // line length
    AcGePoint2d c;    // arc centre
    double r = 0;     // arc radius
    double start = 0; // arc start angle
    double sweep = 0; // arc sweep, counter-clockwise
    AcGePoint2d pick;
    double z = 0;

    double lineParam(const AcGePoint2d& p) const { return (p - a).dotProduct(u); }
    AcGePoint2d foot(const AcGePoint2d& p, bool& ok) const {
        ok = true;
        if (!arc) return a + u * lineParam(p);
        AcGeVector2d v = p - c;
        if (v.length() < kTol) {
            ok = false;
            return c;
        }
        return c + v * (r / v.length());
    }
};

// A full line or circle, for intersections.
struct Path {
    bool circle = false;
    AcGePoint2d p;  // a point of the line, or the centre
    AcGeVector2d d; // unit direction of the line
    double r = 0;
};

std::vector<AcGePoint2d> crossings(const Path& a, const Path& b) {
    std::vector<AcGePoint2d> out;
    auto meetCircle = [&](const Path& l, const Path& c) {
        double t[2];
        const int n = ge::intersectLineCircle(l.p, l.d, c.p, c.r, kFilletTol, t);
        for (int i = 0; i < n; ++i)
            out.push_back(l.p + l.d * t[i]);
    };
    if (!a.circle && !b.circle) {
        double t, u;
        if (ge::intersectLines(a.p, a.d, b.p, b.d, ge::kTightTol, t, u)) out.push_back(a.p + a.d * t);
    } else if (!a.circle) {
        meetCircle(a, b);
    } else if (!b.circle) {
        meetCircle(b, a);
    } else {
        AcGePoint2d pts[2];
        const int n = ge::intersectCircles(a.p, a.r, b.p, b.r, kFilletTol, pts);
        out.insert(out.end(), pts, pts + n);
    }
    return out;
}

// The paths at distance `dist` from the carrier (both sides).
std::vector<Path> offsetPaths(const Carrier& k, double dist) {
    std::vector<Path> out;
    if (!k.arc) {
        AcGeVector2d n = perp(k.u);
        for (double s : {1.0, -1.0})
            out.push_back(Path{false, k.a + n * (s * dist), k.u, 0});
        if (dist < kTol) out.pop_back();
    } else {
        out.push_back(Path{true, k.c, AcGeVector2d(), k.r + dist});
        if (dist > kTol && k.r - dist > kTol) out.push_back(Path{true, k.c, AcGeVector2d(), k.r - dist});
    }
    return out;
}

// How the kept part of a carrier reaches the point t on its path: the
// direction of travel from the pick towards t, and the carrier cut back or
// extended to end at t. False when nothing of it would be left.
struct Reach {
    AcGeVector2d dir;
    bool moveEnd = true; // the end (else the start) goes to t
    double angle = 0;    // arcs: the new start or end angle
};

// A line keeps the part on the pick's side of `corner` (where the two lines
// cross) when given, else of t.
bool reachOf(const Carrier& k, const AcGePoint2d& t, Reach& out, const AcGePoint2d* corner = nullptr) {
    if (!k.arc) {
        double s = k.lineParam(t), p = k.lineParam(k.pick);
        const double side = corner != nullptr ? k.lineParam(*corner) : s;
        if (std::fabs(side - p) < kTol) p = side > k.len / 2 ? 0 : k.len;
        out.moveEnd = side > p;
        out.dir = out.moveEnd ? k.u : -k.u;
        double kept = out.moveEnd ? s : k.len - s;
        return kept > kTol;
    }
    double aT = (t - k.c).angle(), aP = (k.pick - k.c).angle();
    double relT = ge::normalizeAngle(aT - k.start),
           relP = std::min(ge::normalizeAngle(aP - k.start), k.sweep);
    bool ccw;
    if (relT <= k.sweep + kTol)
        ccw = relT > relP;
    else
        ccw = relT - k.sweep < kTwoPi - relT;
    out.moveEnd = ccw;
    out.angle = aT;
    AcGeVector2d radial = (t - k.c) / k.r;
    out.dir = ccw ? perp(radial) : -perp(radial);
    double newSweep = ccw ? ge::normalizeAngle(aT - k.start) : ge::normalizeAngle(k.start + k.sweep - aT);
    return newSweep * k.r > kTol;
}

bool carrierOf(AcDbObjectId id, const ads_point pick, Carrier& k) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return false;
    bool ok = true;
    if (auto* l = AcDbLine::cast(e)) {
        k.a = plan(l->startPoint());
        k.b = plan(l->endPoint());
        k.len = (k.b - k.a).length();
        ok = k.len > kTol;
        if (ok) k.u = (k.b - k.a) / k.len;
        k.z = l->startPoint().z;
    } else if (auto* a = AcDbArc::cast(e)) {
        ok = a->normal().z > 1 - ge::kRelTol;
        k.arc = true;
        k.c = plan(a->center());
        k.r = a->radius();
        k.start = ge::normalizeAngle(a->startAngle());
        k.sweep = a->totalAngle();
        k.z = a->center().z;
    } else {
        ok = false;
    }
    if (ok) {
        AcGePoint3d on;
        ok = AcDbCurve::cast(e)->getClosestPointTo(AcGePoint3d(ToPoint(pick).x, ToPoint(pick).y, k.z), on) ==
             Acad::eOk;
        k.pick = plan(on);
    }
    e->close();
    return ok;
}

// Moves the carrier's end (or start) to t.
bool applyReach(AcDbObjectId id, const Carrier& k, const Reach& r, const AcGePoint2d& t) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return false;
    if (auto* l = AcDbLine::cast(e)) {
        AcGePoint3d p(t.x, t.y, k.z);
        if (r.moveEnd)
            l->setEndPoint(p);
        else
            l->setStartPoint(p);
    } else if (auto* a = AcDbArc::cast(e)) {
        if (r.moveEnd)
            a->setEndAngle(r.angle);
        else
            a->setStartAngle(r.angle);
    }
    e->close();
    return true;
}

struct Fillet {
    AcGePoint2d centre, t1, t2;
    Reach r1, r2;
    bool ccw = true;
};

// The fillet of the two carriers with the radius, on the sides of their
// picks; none when it cannot be made.
std::optional<Fillet> planFillet(const Carrier& k1, const Carrier& k2, double radius) {
    std::optional<Fillet> best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (const Path& p1 : offsetPaths(k1, radius))
        for (const Path& p2 : offsetPaths(k2, radius))
            for (const AcGePoint2d& c : crossings(p1, p2)) {
                bool ok1, ok2;
                Fillet f;
                f.centre = c;
                f.t1 = k1.foot(c, ok1);
                f.t2 = k2.foot(c, ok2);
                if (!ok1 || !ok2) continue;
                double score = f.t1.distanceTo(k1.pick) + f.t2.distanceTo(k2.pick);
                if (score < bestScore) {
                    bestScore = score;
                    best = f;
                }
            }
    if (!best) return best;
    Fillet& f = *best;
    // Two lines keep their parts on the picks' sides of their crossing, as
    // the picks may lie between the crossing and the tangent points.
    std::optional<AcGePoint2d> corner;
    if (!k1.arc && !k2.arc) {
        const double cross = k1.u.x * k2.u.y - k1.u.y * k2.u.x;
        if (std::fabs(cross) > ge::kRelTol) {
            const AcGeVector2d d = k2.a - k1.a;
            corner = k1.a + k1.u * ((d.x * k2.u.y - d.y * k2.u.x) / cross);
        }
    }
    const AcGePoint2d* at = corner ? &*corner : nullptr;
    if (!reachOf(k1, f.t1, f.r1, at) || !reachOf(k2, f.t2, f.r2, at)) return std::nullopt;
    if (radius < kTol) return best;
    // The arc continues the first curve at t1 and runs into the second at
    // t2 in the direction that leads back to its pick.
    AcGeVector2d ccwAt1 = perp((f.t1 - f.centre) / radius);
    f.ccw = f.r1.dir.dotProduct(ccwAt1) > 0;
    AcGeVector2d at2 = perp((f.t2 - f.centre) / radius) * (f.ccw ? 1.0 : -1.0);
    if (at2.dotProduct(-f.r2.dir) < 0.5 || std::fabs(f.r1.dir.dotProduct(ccwAt1)) < 0.5) return std::nullopt;
    if (f.t1.distanceTo(f.t2) < kTol) return std::nullopt;
    // A tangent point beyond what is kept of its curve shows as a loop of
    // more than half a turn: the radius does not fit.
    double a1 = (f.t1 - f.centre).angle(), a2 = (f.t2 - f.centre).angle();
    double sweep = f.ccw ? ge::normalizeAngle(a2 - a1) : ge::normalizeAngle(a1 - a2);
    if (sweep >= kPi - ge::kParamTol) return std::nullopt;
    return best;
}

// Reads an object pick; RTNORM, RTKWORD, RTCAN, or RTNONE for Enter.
int pickObject(const wchar_t* prompt, const wchar_t* keywords, AcDbObjectId& id, ads_point pt) {
    for (int tries = 0; tries < 20; ++tries) {
        acedInitGet(0, keywords);
        ads_name en;
        int rc = acedEntSel(prompt, en, pt);
        if (rc == RTCAN || rc == RTKWORD) return rc;
        if (rc == RTNORM) {
            if (acdbGetObjectId(id, en) != Acad::eOk) continue;
            if (!db::isOnLockedLayer(id)) return RTNORM;
            acutPrintf(L"\nThe object is on a locked layer.");
            continue;
        }
        if (GetVarNumber(L"ERRNO") == 52) return RTNONE;
    }
    return RTCAN;
}

int cmdFillet() {
    double radius = GetVarNumber(L"FILLETRAD");
    bool trim = GetVarNumber(L"TRIMMODE") != 0;
    acutPrintf(L"\nCurrent settings: Mode = %s, Radius = %.4f", trim ? L"TRIM" : L"NOTRIM", radius);
    AcDbObjectId id1, id2;
    ads_point p1, p2;
    while (true) {
        int rc = pickObject(L"Select first object or [Radius/Trim]: ", L"Radius Trim", id1, p1);
        if (rc == RTNONE) return RTNORM;
        if (rc != RTNORM && rc != RTKWORD) return rc;
        if (rc == RTNORM) break;
        wchar_t kw[16];
        acedGetInput(kw, 16);
        if (std::wstring(kw) == L"Radius") {
            wchar_t prompt[80];
            std::swprintf(prompt, 80, L"Specify fillet radius <%.4f>: ", radius);
            acedInitGet(RSG_NONEG, nullptr);
            double r = radius;
            rc = acedGetDist(nullptr, prompt, &r);
            if (rc == RTNORM) SetVarNumber(L"FILLETRAD", r);
            return rc == RTNONE ? RTNORM : rc; // setting the radius ends the command
        }
        acedInitGet(0, L"Trim No");
        rc = acedGetKword(L"Enter Trim mode option [Trim/No trim] <Trim>: ", kw, 16);
        if (rc == RTCAN) return RTCAN;
        trim = rc != RTNORM || std::wstring(kw) == L"Trim";
        SetVarNumber(L"TRIMMODE", trim ? 1 : 0);
    }
    int rc = pickObject(L"Select second object: ", nullptr, id2, p2);
    if (rc == RTNONE) return RTNORM;
    if (rc != RTNORM) return rc;

    if (id1 == id2) {
        acutPrintf(L"\nCannot fillet an object to itself.");
        return RTERROR;
    }
    Carrier k1, k2;
    if (!carrierOf(id1, p1, k1) || !carrierOf(id2, p2, k2)) {
        acutPrintf(L"\nOnly lines and arcs can be filleted.");
        return RTERROR;
    }
    std::optional<Fillet> f = planFillet(k1, k2, radius);
    if (!f) {
        acutPrintf(radius > kTol ? L"\nRadius is too large or the objects do not meet. *Invalid*"
                                 : L"\nThe objects do not meet. *Invalid*");
        return RTERROR;
    }
    if (trim) {
        applyReach(id1, k1, f->r1, f->t1);
        applyReach(id2, k2, f->r2, f->t2);
    }
    if (radius < kTol) return RTNORM; // a corner, no arc
    double a1 = (f->t1 - f->centre).angle(), a2 = (f->t2 - f->centre).angle();
    auto* arc =
        new AcDbArc(AcGePoint3d(f->centre.x, f->centre.y, k1.z), radius, f->ccw ? a1 : a2, f->ccw ? a2 : a1);
    // The arc takes the layer of the two when they share one.
    AcDbObjectId layer1, layer2;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id1, AcDb::kForRead) == Acad::eOk) {
        layer1 = e->layerId();
        e->close();
    }
    if (acdbOpenObject(e, id2, AcDb::kForRead) == Acad::eOk) {
        layer2 = e->layerId();
        e->close();
    }
    AcDbObjectId made = AppendEntity(arc);
    if (made.isNull()) return RTERROR;
    db::LockedLayerWrites own;
    if (layer1 == layer2 && !layer1.isNull() && acdbOpenObject(e, made, AcDb::kForWrite) == Acad::eOk) {
        e->setLayer(layer1);
        e->close();
    }
    return RTNORM;
}

// ---------------------------------------------------------------------------
// BREAK

// A lightweight piece as an old-style 2d polyline like the source.
AcDb2dPolyline* as2d(const AcDbPolyline& lw, const AcDb2dPolyline* like) {
    auto* p = new AcDb2dPolyline();
    p->setElevation(lw.elevation());
    p->setNormal(lw.normal());
    p->setThickness(like->thickness());
    for (unsigned i = 0; i < lw.numVerts(); ++i) {
        AcGePoint2d q;
        double b = 0, sw = 0, ew = 0;
        lw.getPointAt(i, q);
        lw.getBulgeAt(i, b);
        lw.getWidthsAt(i, sw, ew);
        p->appendVertex(new AcDb2dVertex(AcGePoint3d(q.x, q.y, lw.elevation()), b, sw, ew));
    }
    if (lw.isClosed()) p->makeClosed();
    return p;
}

// Gives the original the geometry of a piece of the same kind.
bool takeGeometry(AcDbEntity* orig, const AcDbEntity* piece) {
    if (auto* l = AcDbLine::cast(orig)) {
        auto* q = AcDbLine::cast(piece);
        if (!q) return false;
        l->setStartPoint(q->startPoint());
        l->setEndPoint(q->endPoint());
        return true;
    }
    if (auto* a = AcDbArc::cast(orig)) {
        auto* q = AcDbArc::cast(piece);
        if (!q) return false;
        a->setStartAngle(q->startAngle());
        a->setEndAngle(q->endAngle());
        return true;
    }
    if (auto* pl = AcDbPolyline::cast(orig)) {
        auto* q = AcDbPolyline::cast(piece);
        if (!q) return false;
        pl->reset(false, 0);
        for (unsigned i = 0; i < q->numVerts(); ++i) {
            AcGePoint2d p;
            double b = 0, sw = 0, ew = 0;
            q->getPointAt(i, p);
            q->getBulgeAt(i, b);
            q->getWidthsAt(i, sw, ew);
            pl->addVertexAt(i, p, b, sw, ew);
        }
        pl->setClosed(false);
        return true;
    }
    return false;
}

// Reads the object to break: an entity name (with or without its pick
// point) or a point. RTNORM, RTCAN, or RTNONE for Enter.
int readBreakObject(AcDbObjectId& id, double pt[3], bool& hasPoint) {
    for (int tries = 0; tries < 20; ++tries) {
        std::wstring raw;
        if (!NextAnswer(L"Select object: ", raw) || Upper(raw) == L"<ESC>" || Upper(raw) == L"^C")
            return RTCAN;
        size_t b = raw.find_first_not_of(L" \t"), e = raw.find_last_not_of(L" \t");
        raw = b == std::wstring::npos ? L"" : raw.substr(b, e - b + 1);
        if (raw.empty()) return RTNONE;
        ads_name en;
        hasPoint = false;
        bool ok = ParseEntityPick(raw, en, pt, hasPoint);
        if (!ok && ParsePointAnswer(raw, pt)) ok = hasPoint = PickEntityAt(pt, en);
        if (ok && acdbGetObjectId(id, en) == Acad::eOk) return RTNORM;
        acutPrintf(L"\n*Invalid selection*");
    }
    return RTCAN;
}

int cmdBreak() {
    AcDbObjectId id;
    double first[3] = {0, 0, 0}, second[3] = {0, 0, 0};
    bool hasPoint = false;
    int rc = readBreakObject(id, first, hasPoint);
    if (rc == RTNONE) return RTNORM;
    if (rc != RTNORM) return rc;
    if (db::isOnLockedLayer(id)) {
        acutPrintf(L"\nThe object is on a locked layer.");
        return RTNORM;
    }
    bool askFirst = !hasPoint;
    if (hasPoint) {
        SetVarPoint(L"LASTPOINT", first);
        acedInitGet(0, L"First");
        rc = acedGetPoint(first, L"Specify second break point or [First point]: ", second);
        if (rc == RTKWORD)
            askFirst = true;
        else if (rc == RTNONE)
            ads_point_set(first, second);
        else if (rc != RTNORM)
            return rc;
        // A program that picks the object at the first point and then gives
        // the first and the second point: the point after the repeated pick
        // is the second break point.
        std::wstring next;
        double more[3];
        if (rc == RTNORM && std::hypot(second[0] - first[0], second[1] - first[1]) <= kTol &&
            PeekSupplied(next) && ParsePointAnswer(next, more)) {
            if ((rc = acedGetPoint(first, L"Specify second break point: ", second)) != RTNORM) return rc;
        }
    }
    if (askFirst) {
        // A script's "F" after an object given by name is taken as well.
        acedInitGet(0, L"First");
        rc = acedGetPoint(nullptr, L"Specify first break point: ", first);
        if (rc == RTKWORD) rc = acedGetPoint(nullptr, L"Specify first break point: ", first);
        if (rc != RTNORM) return rc == RTNONE ? RTNORM : rc;
        SetVarPoint(L"LASTPOINT", first);
        rc = acedGetPoint(first, L"Specify second break point: ", second);
        if (rc == RTNONE)
            ads_point_set(first, second);
        else if (rc != RTNORM)
            return rc;
    }

    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
    auto* curve = AcDbCurve::cast(ent);
    if (!curve) {
        ent->close();
        acutPrintf(L"\nCannot break that object.");
        return RTERROR;
    }
    double t[2];
    const double* given[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        AcGePoint3d on;
        if (curve->getClosestPointTo(ToPoint(given[i]), on) != Acad::eOk ||
            curve->getParamAtPoint(on, t[i]) != Acad::eOk) {
            ent->close();
            acutPrintf(L"\nCannot break that object.");
            return RTERROR;
        }
    }
    double start = 0, end = 0;
    curve->getStartParam(start);
    curve->getEndParam(end);
    double tol = ge::kParamTol * std::max(1.0, std::fabs(end - start));

    if (auto* circle = AcDbCircle::cast(ent)) {
        // What lies counter-clockwise from the first point to the second goes.
        if (std::fabs(ge::normalizeAngle(t[1] - t[0])) < tol ||
            std::fabs(ge::normalizeAngle(t[1] - t[0]) - kTwoPi) < tol) {
            ent->close();
            acutPrintf(L"\nArc cannot be full 360 degrees.");
            return RTERROR;
        }
        auto* arc = new AcDbArc(circle->center(), circle->normal(), circle->radius(), t[1], t[0]);
        arc->setThickness(circle->thickness());
        ent->close();
        if (appendLike(arc, id).isNull()) return RTERROR;
        eraseId(id);
        return RTNORM;
    }

    bool closed = curve->isClosed();
    bool gap = std::fabs(t[1] - t[0]) > tol;
    std::vector<double> cuts;
    for (double v : {t[0], t[1]})
        if (closed || (v > start + tol && v < end - tol)) cuts.push_back(v);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(
        std::unique(cuts.begin(), cuts.end(), [&](double a, double b) { return std::fabs(a - b) <= tol; }),
        cuts.end());
    double lo = std::min(t[0], t[1]), hi = std::max(t[0], t[1]);
    if (cuts.empty()) {
        ent->close();
        // Both points at the ends: the whole object goes; one at an end:
        // nothing to cut there.
        if (gap && lo <= start + tol && hi >= end - tol) eraseId(id);
        return RTNORM;
    }
    AcGeDoubleArray params;
    for (double c : cuts)
        params.append(c);
    AcDbVoidPtrArray pieces;
    Acad::ErrorStatus es = curve->getSplitCurves(params, pieces);
    if (es != Acad::eOk) {
        for (int i = 0; i < pieces.length(); ++i)
            delete static_cast<AcDbEntity*>(pieces[i]);
        ent->close();
        acutPrintf(L"\nCannot break that object.");
        return RTERROR;
    }
    // The spans of the pieces, in order, and those that stay.
    std::vector<AcDbEntity*> kept;
    int n = pieces.length();
    for (int i = 0; i < n; ++i) {
        auto* piece = static_cast<AcDbEntity*>(pieces[i]);
        bool drop = false;
        if (gap) {
            if (closed) {
                // Spans run from each cut to the next; the one that starts at
                // the first point goes.
                double from = cuts[static_cast<size_t>(i) % cuts.size()];
                drop = std::fabs(from - t[0]) <= tol;
            } else {
                std::vector<double> bounds{start};
                bounds.insert(bounds.end(), cuts.begin(), cuts.end());
                bounds.push_back(end);
                if (static_cast<size_t>(i) + 1 < bounds.size())
                    drop = bounds[i] >= lo - tol && bounds[i + 1] <= hi + tol;
            }
        }
        if (drop)
            delete piece;
        else
            kept.push_back(piece);
    }
    // An old-style 2d polyline's pieces come back lightweight.
    if (auto* p2 = AcDb2dPolyline::cast(ent))
        for (auto*& piece : kept)
            if (auto* lw = AcDbPolyline::cast(piece)) {
                AcDbEntity* old = piece;
                piece = as2d(*lw, p2);
                delete old;
            }
    ent->close();
    if (kept.empty()) {
        eraseId(id);
        return RTNORM;
    }
    // The first piece stays the original object where the kinds allow it.
    size_t from = 0;
    if (acdbOpenObject(ent, id, AcDb::kForWrite) == Acad::eOk) {
        if (takeGeometry(ent, kept.front())) {
            delete kept.front();
            from = 1;
        }
        ent->close();
    }
    bool ok = true;
    for (size_t i = from; i < kept.size(); ++i)
        ok = !appendLike(kept[i], id).isNull() && ok;
    if (from == 0 && ok) eraseId(id); // replaced by its pieces
    return ok ? RTNORM : RTERROR;
}

} // namespace

void AddFilletBreakCommands(std::vector<BuiltinEntry>& out) {
    out.push_back({L"FILLET", cmdFillet});
    out.push_back({L"BREAK", cmdBreak});
}

} // namespace ed::detail
