// Cone daylight and arc walks on a terrain.
//
// Both traces run as loops: from the current point the triangle ahead is
// found among the triangles around it (one inside a triangle, two on an
// edge, the whole star at a vertex) by a probe a little further along, and
// the exit is the first edge crossing after the current angle. A triangle is
// entered at most twice (a conic may leave a triangle and come back once), so
// neither a long trace nor one bouncing between two edges can run away.
#include "sitemodel/model/conetrace.h"

#include "sitemodel/model/drape.h"

#include "ge/getol.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/plane.h"

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

// The helpers sit in their own namespace (the unity build joins sources).
namespace sitemodel::cone {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kDegree = std::numbers::pi / 180.0;
// The start of a trace read this close below a full turn is its start; the
// least advance an exit must make beyond the current angle.
constexpr double kProbeAngle = 1e-7;
constexpr double kAdvanceAngle = 1e-9;
// Whole degrees of a sweep are counted with this slack (a sweep read from
// survey coordinates may fall a hair short of its whole degrees).
constexpr double kDegreeCountTol = 1e-6;
// A triangle is entered at most this often by one trace.
constexpr int kMostEntries = 2;
// Splitting a base: its local tolerance and how far past a crossing the
// next ray starts.
const AcGeTol kSplitTol(1e-9, 1e-9);
constexpr double kSplitStep = 0.001;
// A probe counts as inside a triangle this far outside its edges (plan).
constexpr double kInsideSlack = 1e-9;

double Wrap(double angle) {
    angle = std::fmod(angle, kTwoPi);
    return angle < 0.0 ? angle + kTwoPi : angle;
}

AcGePoint3d Corner(const CTerrainPoint& p) {
    return p.GetPoint();
}

void Corners(const CTinTriangle& t, AcGePoint3d (&c)[3]) {
    CTerrainPoint a, b, d;
    t.GetVertices(a, b, d);
    c[0] = Corner(a);
    c[1] = Corner(b);
    c[2] = Corner(d);
}

bool PlanInside(const CTinTriangle& t, double x, double y) {
    AcGePoint3d c[3];
    Corners(t, c);
    double sign = 0.0;
    for (int i = 0; i < 3; ++i) {
        const AcGePoint3d& a = c[i];
        const AcGePoint3d& b = c[(i + 1) % 3];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length <= ge::kZeroLength) return false;
        const double side = ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / length;
        if (std::fabs(side) <= kInsideSlack) continue;
        if (sign == 0.0) sign = side;
        else if ((side > 0.0) != (sign > 0.0)) return false;
    }
    return true;
}

// The triangles around the location: its triangle, both sides of its edge,
// the star of its vertex (live triangles only).
std::vector<CTinTriangle> Around(Tin& tin, const TinLocation& at) {
    std::vector<CTinTriangle> out;
    auto add = [&](const CTinTriangle& t) {
        if (t.GetRecord() == nullptr || !t.IsVisible()) return;
        for (const CTinTriangle& o : out)
            if (o == t) return;
        out.push_back(t);
    };
    CTerrainPoint vertex;
    TinEdge edge;
    if (at.GetKind() == 2 && at.GetVertex(vertex)) {
        TinVertexCirculator around;
        std::vector<AcGePoint3d> ring;
        if (tin.CirculateVertex(vertex, around)) {
            CTerrainPoint next;
            while (around.Next(next))
                ring.push_back(next.GetPoint());
        }
        const AcGePoint3d v = vertex.GetPoint();
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const AcGePoint3d& a = ring[i];
            const AcGePoint3d& b = ring[(i + 1) % ring.size()];
            CTinTriangle t;
            if (tin.FindTriangle((v.x + a.x + b.x) / 3.0, (v.y + a.y + b.y) / 3.0, t)) add(t);
        }
        return out;
    }
    if (at.GetKind() == 1 && at.GetEdge(edge)) {
        CTinTriangle own, across;
        tin.GetEdgeTriangle(edge, own);
        add(own);
        if (tin.GetOppositeTriangle(edge, across)) add(across);
        return out;
    }
    CTinTriangle t;
    at.GetTriangle(t);
    add(t);
    return out;
}

AcGePlane PlaneOf(const CTinTriangle& t) {
    AcGePoint3d c[3];
    Corners(t, c);
    return AcGePlane(c[1], c[0], c[2]);
}

// The slope line of plan angle a through the apex.
AcGeLine3d SlopeLine(const AcGeCone& cone, double a) {
    const AcGePoint3d apex = cone.apex();
    // The slope line's rise per unit of plan run: the cone's radius grows
    // by sine/cosine per unit of height.
    const double half = cone.halfAngle();
    const double rise = std::fabs(std::cos(half) / std::sin(half));
    const double up = cone.axisOfSymmetry().z > 0.0 ? rise : -rise;
    return AcGeLine3d(apex, AcGeVector3d(std::cos(a), std::sin(a), up));
}

double AngleOf(const AcGeCone& cone, const AcGePoint3d& p) {
    const AcGePoint3d apex = cone.apex();
    return Wrap(std::atan2(p.y - apex.y, p.x - apex.x));
}

// The trace's progress of a point: the counter-clockwise angle from the
// cone's start.
double Progress(const AcGeCone& cone, const AcGePoint3d& p) {
    double start = 0.0, sweep = 0.0;
    ConePlanRange(cone, start, sweep);
    return Wrap(AngleOf(cone, p) - start);
}

bool HitInPlane(const AcGeCone& cone, const AcGePlane& plane, double a, AcGePoint3d& hit) {
    return plane.intersectWith(SlopeLine(cone, a), hit);
}

// The first crossing of the cone with the triangle's edges beyond `after`
// (progress), at most `limit`.
bool NextConeExit(const AcGeCone& cone, const CTinTriangle& t, double after, double limit, AcGePoint3d& exit,
                  double& at) {
    AcGePoint3d c[3];
    Corners(t, c);
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        const AcGeLineSeg3d side(c[i], c[(i + 1) % 3]);
        int count = 0;
        AcGePoint3d p[2];
        if (!cone.intersectWith(side, count, p[0], p[1])) continue;
        for (int k = 0; k < count; ++k) {
            double progress = Progress(cone, p[k]);
            // A crossing at the start angle closes a full turn.
            if (progress <= after + kAdvanceAngle && limit >= kTwoPi - kAdvanceAngle &&
                after > std::numbers::pi)
                progress += kTwoPi;
            if (progress <= after + kAdvanceAngle || progress > limit) continue;
            if (!found || progress < at) {
                found = true;
                at = progress;
                exit = p[k];
            }
        }
    }
    return found;
}

// The triangle around the location the trace goes on in: the one holding
// the section halfway to its next exit (a probe just ahead would not tell
// the two sides of an edge the section leaves tangentially).
bool ConeTriangleAhead(Tin& tin, const AcGeCone& cone, const TinLocation& at, double progress, double end,
                       std::map<void*, int>& entries, CTinTriangle& out) {
    double start = 0.0, sweep = 0.0;
    ConePlanRange(cone, start, sweep);
    for (const CTinTriangle& t : Around(tin, at)) {
        if (entries[t.GetRecord()] >= kMostEntries) continue;
        AcGePoint3d exit, probe;
        double next = end;
        if (!NextConeExit(cone, t, progress, end, exit, next)) next = end;
        if (!HitInPlane(cone, PlaneOf(t), start + (progress + next) / 2.0, probe)) continue;
        if (!PlanInside(t, probe.x, probe.y)) continue;
        out = t;
        return true;
    }
    return false;
}

AcGePoint2d ArcPoint(const AcGeCircArc2d& arc, double sweep) {
    const AcGeVector2d toStart = arc.startPoint() - arc.center();
    const double a = toStart.angle() + (arc.isClockWise() ? -sweep : sweep);
    return arc.center() + AcGeVector2d(std::cos(a), std::sin(a)) * arc.radius();
}

double ArcSweep(const AcGeCircArc2d& arc) {
    return arc.endAng() - arc.startAng();
}

// The first crossing of the arc with the triangle's edges beyond `after`
// (sweep from the arc's start).
bool NextArcExit(const AcGeCircArc2d& arc, const CTinTriangle& t, double after, AcGePoint2d& exit, double& at) {
    AcGePoint3d c[3];
    Corners(t, c);
    bool found = false;
    for (int i = 0; i < 3; ++i) {
        const AcGePoint3d& a = c[i];
        const AcGePoint3d& b = c[(i + 1) % 3];
        const AcGeLineSeg2d side(AcGePoint2d(a.x, a.y), AcGePoint2d(b.x, b.y));
        int count = 0;
        AcGePoint2d p[2];
        if (!arc.intersectWith(side, count, p[0], p[1])) continue;
        for (int k = 0; k < count; ++k) {
            const double sweep = AngleOnArc(arc, p[k]);
            if (sweep <= after + kAdvanceAngle) continue;
            if (!found || sweep < at) {
                found = true;
                at = sweep;
                exit = p[k];
            }
        }
    }
    return found;
}

} // namespace
} // namespace sitemodel::cone

namespace sitemodel {

bool SlopeCone(double u, const AcGePoint3d& centre, double radius, double a0, double a1, bool towardCentre,
               AcGeCone& cone) {
    using namespace cone;
    if (u == 0.0) return false;
    // The apex: where the slope lines reach the axis.
    const double r = std::fabs(radius);
    const AcGePoint3d apex = towardCentre ? centre + AcGeVector3d(0.0, 0.0, 2.0 * u * r) : centre;
    // Away from the centre the lines leave the apex along (cos, sin, u);
    // toward it they come from the base ring down (or up) to the apex, so
    // seen from the apex they run along (cos, sin, -u).
    const bool up = towardCentre ? u < 0.0 : u > 0.0;
    const AcGeVector3d axis = up ? AcGeVector3d::kZAxis : -AcGeVector3d::kZAxis;
    // The radius grows by 1 / |u| per unit of height.
    const double half = std::atan(1.0 / std::fabs(u));
    double sweep = a1 - a0;
    if (sweep <= 0.0) sweep = Wrap(sweep);
    if (sweep <= 0.0) sweep = kTwoPi;
    // About -Z (reference +X) the plan angle a reads 2π - a.
    const double start = up ? Wrap(a0) : Wrap(-(a0 + sweep));
    cone.set(std::cos(half), std::sin(half), apex, 0.0, axis, AcGeVector3d::kXAxis, AcGeInterval(true, 0.0), start,
             start + sweep);
    return true;
}

void ConePlanRange(const AcGeCone& cone, double& start, double& sweep) {
    using namespace cone;
    double s = 0.0, e = 0.0;
    cone.getAngles(s, e);
    sweep = e - s;
    start = cone.axisOfSymmetry().z > 0.0 ? Wrap(s) : Wrap(-e);
}

bool ConeDayLight(Tin& surface, double u, const AcGePoint3d& centre, double radius, double z, double a0,
                  double a1, bool towardCentre, CCivilGeCompositeCurve3d& out) {
    using namespace cone;
    (void)z;
    AcGeCone cone;
    if (!SlopeCone(u, centre, radius, a0, a1, towardCentre, cone)) return false;
    const double s = towardCentre ? -1.0 : 1.0;
    const AcGeVector3d d0(s * std::cos(a0), s * std::sin(a0), u), d1(s * std::cos(a1), s * std::sin(a1), u);
    const AcGePoint3d p0 = centre + AcGeVector3d(std::cos(a0), std::sin(a0), u) * radius;
    const AcGePoint3d p1 = centre + AcGeVector3d(std::cos(a1), std::sin(a1), u) * radius;
    AcGePoint3d h0, h1;
    if (!surface.IntersectRay(p0, d0, h0)) return false;
    const bool hasEnd = surface.IntersectRay(p1, d1, h1) != 0;
    TinLocation at;
    if (!surface.Locate(h0.x, h0.y, at)) return false;
    AcGePoint3d p = h0;
    TraceConeFromLocation(surface, cone, at, nullptr, nullptr, p, hasEnd ? &h1 : nullptr, out);
    return true;
}

namespace cone {
namespace {

// The section from F over `delta` (counter-clockwise) to T in the plane.
void AppendSection(const AcGeCone& cone, const AcGePlane& plane, const AcGePoint3d& F, double delta,
                   const AcGePoint3d& T, CCivilGeCompositeCurve3d& out) {
    const double from = AngleOf(cone, F);
    const int n = static_cast<int>(std::floor(delta / kDegree + kDegreeCountTol));
    if (n < 2) {
        out.AppendLine(F, T);
        return;
    }
    const double step = delta / n;
    AcGePoint3d last = F;
    for (int i = 1; i < n; ++i) {
        AcGePoint3d x;
        if (!HitInPlane(cone, plane, from + step * i, x)) continue;
        out.AppendLine(last, x);
        last = x;
    }
    out.AppendLine(last, T);
}

} // namespace
} // namespace cone

void AppendConeArcInTriangle(Tin& surface, const AcGeCone& cone, const CTinTriangle& triangle,
                             const AcGePoint3d& F, const AcGePoint3d& T, CCivilGeCompositeCurve3d& out) {
    using namespace cone;
    (void)surface;
    if (F.isEqualTo(T)) return;
    AppendSection(cone, PlaneOf(triangle), F, Wrap(AngleOf(cone, T) - AngleOf(cone, F)), T, out);
}

const TinEdge* FindConeEntry(const AcGeCone& cone, const TinEdge* edges, int count, AcGePoint3d& point) {
    using namespace cone;
    const TinEdge* best = nullptr;
    double bestAngle = kTwoPi;
    for (int i = 0; i < count; ++i) {
        CTerrainPoint a, b;
        edges[i].GetOrigin(a);
        edges[i].GetDestination(b);
        int n = 0;
        AcGePoint3d p[2];
        if (!cone.intersectWith(AcGeLineSeg3d(a.GetPoint(), b.GetPoint()), n, p[0], p[1])) continue;
        for (int k = 0; k < n; ++k) {
            const double angle = Progress(cone, p[k]);
            if (angle < bestAngle) {
                bestAngle = angle;
                best = &edges[i];
                point = p[k];
            }
        }
    }
    return best;
}

void TraceConeFromLocation(Tin& surface, const AcGeCone& cone, TinLocation& location,
                           const CTinTriangle* triangle, const TinEdge* entry, AcGePoint3d& P,
                           const AcGePoint3d* Q, CCivilGeCompositeCurve3d& out) {
    using namespace cone;
    (void)entry;
    double start = 0.0, sweep = 0.0;
    ConePlanRange(cone, start, sweep);
    const double limit = Q ? std::min(sweep, Progress(cone, *Q)) : sweep;
    // An end at the start angle (a full turn) is reached after the turn.
    const double end = Q && limit <= kAdvanceAngle ? sweep : limit;
    std::map<void*, int> entries;
    double progress = Progress(cone, P);
    // The start of the range read just below a full turn.
    if (progress > kTwoPi - kProbeAngle) progress = 0.0;
    const AcGePoint3d first = P;
    CTinTriangle current;
    bool known = triangle != nullptr && triangle->GetRecord() != nullptr;
    if (known) current = *triangle;
    for (;;) {
        if (!known && !ConeTriangleAhead(surface, cone, location, progress, end, entries, current)) return;
        known = false;
        ++entries[current.GetRecord()];
        AcGePoint3d exit;
        double at = 0.0;
        if (!NextConeExit(cone, current, progress, end, exit, at)) {
            // The trace ends in this triangle: at Q, or at the end of the
            // cone's range on this triangle's plane.
            AcGePoint3d last;
            if (Q) last = *Q;
            else if (!HitInPlane(cone, PlaneOf(current), start + end, last))
                return;
            if (progress <= kAdvanceAngle && end >= kTwoPi - kAdvanceAngle && last.isEqualTo(first))
                AppendSection(cone, PlaneOf(current), P, kTwoPi, last, out); // a whole turn in one triangle
            else
                AppendConeArcInTriangle(surface, cone, current, P, last, out);
            P = last;
            return;
        }
        AppendConeArcInTriangle(surface, cone, current, P, exit, out);
        P = exit;
        progress = at;
        if (progress >= end - kAdvanceAngle) return;
        if (!surface.Locate(exit.x, exit.y, location)) return;
    }
}

void WalkArcTriangles(Tin& surface, const AcGeCircArc2d& arc, TinLocation& location, const CTinTriangle* triangle,
                      const TinEdge* entry, double theta, AcArray<CTinTriangle>& list) {
    using namespace cone;
    (void)entry;
    const double end = ArcSweep(arc);
    double progress = theta;
    std::map<void*, int> entries;
    CTinTriangle current;
    bool known = triangle != nullptr && triangle->GetRecord() != nullptr;
    if (known) current = *triangle;
    for (;;) {
        if (!known) {
            // The triangle holding the arc halfway to its next exit.
            bool found = false;
            for (const CTinTriangle& t : Around(surface, location)) {
                if (entries[t.GetRecord()] >= kMostEntries) continue;
                AcGePoint2d exit;
                double next = end;
                if (!NextArcExit(arc, t, progress, exit, next) || next > end) next = end;
                const AcGePoint2d probe = ArcPoint(arc, (progress + next) / 2.0);
                if (!PlanInside(t, probe.x, probe.y)) continue;
                current = t;
                found = true;
                break;
            }
            if (!found) return;
        }
        known = false;
        ++entries[current.GetRecord()];
        list.append(current);
        AcGePoint2d exit;
        double at = 0.0;
        if (!NextArcExit(arc, current, progress, exit, at) || at >= end - kAdvanceAngle) return;
        progress = at;
        if (!surface.Locate(exit.x, exit.y, location)) return;
    }
}

void SplitAtSurface(Tin& surface, const AcGePoint3d& S, const AcGePoint3d& E, AcGePoint3dArray& splits) {
    using namespace cone;
    splits.setLogicalLength(0);
    splits.append(S);
    const AcGeVector3d D = E - S;
    if (D.isZeroLength()) return;
    const AcGeLineSeg3d base(S, E);
    AcGePoint3d C = S;
    // Each round moves forward along the base, so this many rounds cover
    // any base the surface can split.
    for (int guard = 0; guard < 1000000; ++guard) {
        AcGePoint3d H;
        if (!surface.IntersectRay(C, D, H)) break;
        CTinTriangle t;
        if (surface.FindTriangle(H.x, H.y, t)) {
            const AcGePlane plane = PlaneOf(t);
            if (plane.isOn(S) && plane.isOn(E)) {
                // The base runs in this triangle's plane: it leaves the
                // ground where it leaves the triangle.
                AcGePoint3d c[3];
                Corners(t, c);
                const AcGeRay3d ray(H, D);
                for (int i = 0; i < 3; ++i) {
                    AcGePoint3d x;
                    if (AcGeLineSeg3d(c[i], c[(i + 1) % 3]).intersectWith(ray, x) && !x.isEqualTo(H)) {
                        H = x;
                        break;
                    }
                }
            }
        }
        if (!base.isOn(H, kSplitTol) || H.isEqualTo(S, kSplitTol) || H.isEqualTo(E, kSplitTol)) break;
        splits.append(H);
        C = H + D.normal() * kSplitStep;
    }
    splits.append(E);
}

bool SurfaceCrossings(Tin& surface, const CCivilDbFeatureLine& line, AcGePoint3dArray& out) {
    using namespace cone;
    AcArray<CCivilGeCurve3d*> members;
    line.Curve().GetCurves(members);
    for (CCivilGeCurve3d* member : members) {
        if (auto* segment = dynamic_cast<CCivilGeLineSeg3d*>(member)) {
            AcGePoint3dArray splits;
            SplitAtSurface(surface, segment->StartPoint(), segment->EndPoint(), splits);
            for (int i = 1; i + 1 < splits.length(); ++i)
                out.append(splits[i]);
            continue;
        }
        auto* helix = dynamic_cast<CCivilGeHelixSeg*>(member);
        if (!helix) continue;
        const AcGePoint3d start = helix->StartPoint();
        TinLocation at;
        if (!surface.Locate(start.x, start.y, at)) return false;
        AcArray<CTinTriangle> triangles;
        WalkArcTriangles(surface, helix->PlanArc(), at, nullptr, nullptr, 0.0, triangles);
        for (const CTinTriangle& t : triangles) {
            AcGePoint3d c[3];
            Corners(t, c);
            const AcGeBoundedPlane plane(c[0], c[1] - c[0], c[2] - c[0]);
            int count = 0;
            AcGePoint3d p[2];
            if (!helix->IntersectPlane(plane, count, p[0], p[1], AcGeContext::gTol)) continue;
            for (int k = 0; k < count && k < 2; ++k)
                if (PlanInside(t, p[k].x, p[k].y)) out.append(p[k]);
        }
    }
    return true;
}

} // namespace sitemodel
