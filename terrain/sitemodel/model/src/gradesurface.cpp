// Straight slope faces against a terrain.
#include "sitemodel/model/gradesurface.h"

#include "sitemodel/model/conetrace.h"
#include "sitemodel/model/drape.h"

#include "dbframe/geometry.h"

#include "ge/getol.h"
#include "ge/line3d.h"

#include <cmath>
#include <set>
#include <utility>

namespace sitemodel {
namespace gradeface {
namespace {

// The plan part is brought to length 1 before g is added as its height, so the result times d goes
// d out in plan and g * d up, however long n was. For n = (3, 4, 0) and g = -0.5 it is (0.6, 0.8,
// -0.5). A normal without a plan part gives a purely vertical direction.
AcGeVector3d SlopeDirection(const AcGeVector3d& n, double g) {
    AcGeVector3d plan(n.x, n.y, 0.0);
    if (!plan.isZeroLength()) plan.normalize();
    return plan + AcGeVector3d(0.0, 0.0, g);
}

// The grade a point decides: -fill above the ground, cut below; 0 on it
// (within `near`) or off the surface (`known` false).
double GradeAt(Tin& tin, const AcGePoint3d& p, double fill, double cut, double near, bool& known) {
    double z = 0.0;
    known = tin.Interpolate(p.x, p.y, z) != 0;
    // With the ground at 10 and fill 0.5, a point at 12 gives -0.5; with cut 1, a point at 8 gives
    // 1. A slope that is itself zero also comes back as 0, so only `known` tells a point off the
    // surface from one with no slope to follow.
    if (!known || std::fabs(p.z - z) < near) return 0.0;
    return z < p.z ? -fill : cut;
}

// Two triangles sharing an edge may name its ends in opposite order. Ordering the record pointers
// gives both the same key, so an edge crossed from one side is recognised from the other.
std::pair<void*, void*> FaceEdgeKey(const TinEdgeEnds& edge) {
    void* a = edge.first.GetRecord();
    void* b = edge.second.GetRecord();
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Thins the run and draws it into the composites, then empties it.
void Flush(AcArray<AcGePoint3d>& run, const SampleOptions& options, CCivilGeCompositeCurve3d& first,
           CCivilGeCompositeCurve3d* second) {
    Tarvel::simplifyPointArray(run, options.thinLength, options.thinAngle, false);
    for (int i = 0; i + 1 < run.length(); ++i) {
        first.AppendLine(run[i], run[i + 1]);
        if (second) second->AppendLine(run[i], run[i + 1]);
    }
    // A run of a single point draws nothing but is emptied all the same. A caller that wants the
    // next run to start at this one's end must copy the last point before the call.
    run.setLogicalLength(0);
}

// Stations' ground points whose direction from the last point keeps the
// running direction within this are merged into one line.
const AcGeTol kInLineTol(1e-10, 1e-6);

} // namespace
} // namespace gradeface

// Walks across the terrain edge by edge: the candidate edges at the current location are cut with
// the face, and the first new cut becomes the next point and is located in turn. An edge in
// `crossed` is never taken again, which bounds the walk by the number of edges. The result is the
// last point reached, from which the caller closes the rest.
AcGePoint3d TracePlaneOnTin(Tin& surface, const AcGeBoundedPlane& face, const TinLocation& location,
                            const AcGePoint3d& P, const AcGePoint3d* previous, CCivilGeCompositeCurve3d& out) {
    using namespace gradeface;
    std::set<std::pair<void*, void*>> crossed;
    TinLocation at = location;
    AcGePoint3d point = P;
    bool hasPrevious = previous != nullptr;
    AcGePoint3d last = hasPrevious ? *previous : P;
    for (;;) {
        bool moved = false;
        for (const TinEdgeEnds& edge : CrossingCandidates(surface, at)) {
            if (crossed.count(FaceEdgeKey(edge)) != 0) continue;
            AcGePoint3d x;
            if (!face.intersectWith(AcGeLineSeg3d(edge.first.GetPoint(), edge.second.GetPoint()), x)) continue;
            // The edge set alone would not stop the trace turning back: at a terrain vertex
            // several edges with different keys give the same cut point. At the first step without
            // `previous` there is no earlier point to exclude.
            if (hasPrevious && x.isEqualTo(last)) continue;
            if (x.isEqualTo(point)) {
                // The edge the trace stands on: crossed already.
                crossed.insert(FaceEdgeKey(edge));
                continue;
            }
            TinLocation next;
            // The line is added only once its end has been located, so the point returned is the
            // one up to which `out` has been drawn.
            if (!surface.Locate(x.x, x.y, next)) return point;
            out.AppendLine(point, x);
            crossed.insert(FaceEdgeKey(edge));
            last = point;
            hasPrevious = true;
            point = x;
            at = next;
            moved = true;
            break;
        }
        if (!moved) return point;
    }
}

// One slope serves the whole piece, so its face is a plane: rays from both ends give PA and PB,
// and the trace finds the bends between them. This holds only for a piece that stays on one side
// of the ground, which is why ProjectBaseToSurface splits the base first.
bool ProjectPieceToSurface(Tin& surface, const AcGePoint3d& A, const AcGePoint3d& B, const AcGeVector3d& n,
                           double fill, double cut, CCivilGeCompositeCurve3d& out, bool& startHit, bool& endHit) {
    using namespace gradeface;
    startHit = endHit = false;
    const double near = AcGeContext::gTol.equalPoint();
    bool known = false;
    double g = GradeAt(surface, A, fill, cut, near, known);
    if (!known) return false;
    // An end made by splitting lies on the ground and decides nothing, so the other end is asked,
    // then the middle. B off the surface also gives 0 here and leads on to the middle.
    if (g == 0.0) g = GradeAt(surface, B, fill, cut, near, known);
    if (g == 0.0) {
        const AcGePoint3d M = A + (B - A) * 0.5;
        g = GradeAt(surface, M, fill, cut, near, known);
        if (g == 0.0) return false; // on the ground, off the surface or a zero grade
    }
    const AcGeVector3d v = SlopeDirection(n, g);
    AcGePoint3d PA, PB;
    // The flags are set one at a time: a miss at B still leaves startHit true, while after a miss
    // at A the ray from B is not tried and both stay false.
    if (!surface.IntersectRay(A, v, PA)) return false;
    startHit = true;
    if (!surface.IntersectRay(B, v, PB)) return false;
    endHit = true;
    // The face reaches across the whole surface.
    AcGePoint3d low, high;
    surface.GetExtents(low, high);
    const double reach = low.distanceTo(high);
    // The face is a parallelogram whose near edge is A-B and whose sides run through PA and PB. A
    // trace that starts at PA therefore finds cuts only towards B, never back past A.
    const AcGeBoundedPlane face(A, B - A, v * reach);
    TinLocation at;
    AcGePoint3d end = PA;
    // Where PA cannot be located the piece is the line PA-PB alone.
    if (surface.Locate(PA.x, PA.y, at)) end = TracePlaneOnTin(surface, face, at, PA, nullptr, out);
    // The trace ends on the last edge it crossed, while PB usually lies inside the triangle
    // beyond. A trace that stopped early is closed by the same straight line.
    if (!end.isEqualTo(PB)) out.AppendLine(end, PB);
    return true;
}

void ProjectBaseToSurface(Tin& surface, const AcGePoint3d& S, const AcGePoint3d& E, const AcGeVector3d& n,
                          double fill, double cut, CCivilGeCompositeCurve3d& out, bool& startHit, bool& endHit) {
    AcGePoint3dArray splits;
    SplitAtSurface(surface, S, E, splits);
    startHit = endHit = false;
    for (int i = 0; i + 1 < splits.length(); ++i) {
        bool s = false, e = false;
        // The result is not looked at: a piece that fails leaves out its daylight and the next
        // ones are still tried. The flags speak for the base's two ends alone, so inner pieces do
        // not touch them; with a single piece both come from it.
        ProjectPieceToSurface(surface, splits[i], splits[i + 1], n, fill, cut, out, s, e);
        if (i == 0) startHit = s;
        if (i + 2 == splits.length()) endHit = e;
    }
}

// There are three outcomes: false where Q is off the surface or its slope never meets the ground;
// true without `hit` where Q is on the ground or the slope is zero, T then being Q; true with
// `hit` where T was found along the slope.
bool ProjectPointToSurface(Tin& surface, const AcGePoint3d& Q, const AcGeVector3d& n, double fill, double cut,
                           AcGePoint3d& T, bool& hit) {
    using namespace gradeface;
    hit = false;
    bool known = false;
    const double g = GradeAt(surface, Q, fill, cut, AcGeContext::gTol.equalPoint(), known);
    if (!known) return false;
    if (g == 0.0) {
        T = Q;
        return true;
    }
    if (!surface.IntersectRay(Q, SlopeDirection(n, g), T)) return false;
    hit = true;
    return true;
}

namespace gradeface {
namespace {

// A plan direction counts as pointing at the centre within this.
const AcGeTol kTowardTol(1e-10, 0.0001);

// A run gathers neighbouring points of one kind and is drawn when the kind changes. Ground runs go
// to `all` alone, target runs to both curves. The run is carried from call to call, so stations
// must come in base order and the final one must be marked `last`, or the open run stays undrawn.
void AddStation(const AcGePoint3d& Q, const AcGeVector3d& V, bool hit, const AcGePoint3d& H, SampledRun& run,
                bool last, CCivilGeCompositeCurve3d& all, CCivilGeCompositeCurve3d& target,
                const SampleOptions& options) {
    const AcGePoint3d T = Q + V;
    // H and T lie on the same ray from Q, so the shorter distance is the one met first: with the
    // target 5 away and the ground 3 away the ground wins. Equal distances count as reaching the
    // target.
    if (hit && H.distanceTo(Q) < T.distanceTo(Q)) {
        // The ground comes first.
        if (last && run.state == SampledRun::kGround) {
            run.run.append(H);
            Flush(run.run, options, all, nullptr);
        }
        if (run.state == SampledRun::kTarget) {
            if (run.run.length() > 1) {
                // Flush empties the run, so its end is copied first. Starting the ground run from
                // P keeps `all` without a gap, and the joining line stays out of `target`.
                const AcGePoint3d P = run.run.last();
                Flush(run.run, options, all, &target);
                run.run.append(P);
                if (last) all.AppendLine(P, H);
            } else if (run.run.length() == 1 && last) {
                all.AppendLine(run.run[0], H);
            }
        }
        run.run.append(H);
        run.state = SampledRun::kGround;
        return;
    }
    if (last && run.state == SampledRun::kTarget) {
        run.run.append(T);
        Flush(run.run, options, all, &target);
    }
    // T ends the ground run and, appended again below, starts the target run, so the line across
    // the change is in `all` only.
    if (run.state == SampledRun::kGround && !run.run.isEmpty()) {
        run.run.append(T);
        Flush(run.run, options, all, nullptr);
    }
    run.run.append(T);
    run.state = SampledRun::kTarget;
}

} // namespace
} // namespace gradeface

void AddSampledPoint(Tin& surface, const AcGePoint3d& Q, const AcGeVector3d& V, SampledRun& run, bool last,
                     CCivilGeCompositeCurve3d& all, CCivilGeCompositeCurve3d& target, const SampleOptions& options) {
    using namespace gradeface;
    AcGePoint3d H;
    // A zero V has no direction to cast; the station is then its own target point, as where the
    // base already lies at the target elevation.
    const bool hit = !V.isZeroLength() && surface.IntersectRay(Q, V, H) != 0;
    AddStation(Q, V, hit, H, run, last, all, target, options);
}

void StepPolylineDayLight(Tin& surface, const AcGePoint3d& Q, const AcGeVector3d& V, SampledRun& run, bool last,
                          CCivilGeCompositeCurve3d& all, CCivilGeCompositeCurve3d& target,
                          const SampleOptions& options, const AcGePoint3d& centre, double radius) {
    using namespace gradeface;
    AcGePoint3d H;
    const bool hit = !V.isZeroLength() && surface.IntersectRay(Q, V, H) != 0;
    const AcGeVector3d plan(V.x, V.y, 0.0), toCentre(centre.x - Q.x, centre.y - Q.y, 0.0);
    const bool toward = !plan.isZeroLength() && !toCentre.isZeroLength() && plan.isCodirectionalTo(toCentre, kTowardTol);
    // A slope running inwards may not pass the arc's centre. With radius 5 and V = (-10, 0, -4)
    // the factor is 5 / 10, so H lies 5 in and 2 down. For a corner the centre is the station
    // itself, `toward` is false and nothing is cut short.
    if (hit && toward && std::hypot(H.x - Q.x, H.y - Q.y) > radius) H = Q + V * (radius / plan.length());
    AddStation(Q, V, hit, H, run, last, all, target, options);
}

void SampleBaseToSurface(Tin& surface, const AcGePoint3d& S, const AcGePoint3d& E,
                         const std::function<AcGeVector3d(const AcGePoint3d&)>& offset, const SampleOptions& options,
                         CCivilGeCompositeCurve3d& all, CCivilGeCompositeCurve3d& target) {
    AcArray<AcGePoint3d> stations;
    Tarvel::getSamplePointsByStep(AcGeLineSeg3d(S, E), options.step, stations);
    // The run lives for one call, so a base sampled in two calls has its runs closed at the joint
    // and none reaches across it.
    SampledRun run;
    for (int i = 0; i < stations.length(); ++i)
        AddSampledPoint(surface, stations[i], offset(stations[i]), run, i + 1 == stations.length(), all, target,
                        options);
}

void ProjectBaseToSurfaceSampled(Tin& surface, const AcGePoint3d& S, const AcGePoint3d& E, const AcGeVector3d& n,
                                 double fill, double cut, const SampleOptions& options,
                                 CCivilGeCompositeCurve3d& out) {
    using namespace gradeface;
    AcGePoint3dArray splits;
    SplitAtSurface(surface, S, E, splits);
    AcArray<AcGePoint3d> points;
    AcGeVector3d running;
    for (int i = 0; i + 1 < splits.length(); ++i) {
        AcArray<AcGePoint3d> stations;
        Tarvel::getSamplePointsByStep(AcGeLineSeg3d(splits[i], splits[i + 1]), options.step, stations);
        for (const AcGePoint3d& q : stations) {
            AcGePoint3d t;
            bool hit = false;
            // A station without a ground point is passed over, and the points on either side of it
            // are joined directly.
            if (!ProjectPointToSurface(surface, q, n, fill, cut, t, hit)) continue;
            if (points.isEmpty()) {
                points.append(t);
            } else if (points.length() == 1) {
                if (t.isEqualTo(points[0])) continue;
                points.append(t);
                running = (points[1] - points[0]).normal();
            } else {
                const AcGeVector3d step = t - points.last();
                // Neighbouring pieces share a split point, whose ground point can come twice. A
                // zero step has no direction and must not reach the test below.
                if (step.isZeroLength()) continue;
                if (step.normal().isParallelTo(running, kInLineTol)) {
                    // The last point is moved on rather than a new one added: (0,0,0), (1,0,0),
                    // (2,0,0) leave the first and the third. `running` keeps the direction of the
                    // line's first step, so a slow bend cannot creep in step by step.
                    points.last() = t;
                } else {
                    points.append(t);
                    running = (points.last() - points[points.length() - 2]).normal();
                }
            }
        }
    }
    Tarvel::simplifyPointArray(points, options.thinLength, options.thinAngle, false);
    for (int i = 0; i + 1 < points.length(); ++i)
        out.AppendLine(points[i], points[i + 1]);
}

namespace gradeface {
namespace {

// The piece of the exact daylight between the run's ends, to both curves.
void AppendExactPiece(const CCivilGeHelixSeg& exact, const AcArray<AcGePoint3d>& run, CCivilGeCompositeCurve3d& all,
                      CCivilGeCompositeCurve3d& target) {
    // Each composite gets an object of its own, the copy for `target` and the piece for `all`.
    // Only the run's two ends are used; the shape between them comes from the helix. The run
    // itself is left for the caller to empty.
    auto* piece = new CCivilGeHelixSeg(exact);
    piece->SetEndPoint(run.last());
    piece->SetStartPoint(run.first());
    target.AppendCurve(new CCivilGeHelixSeg(*piece));
    all.AppendCurve(piece);
}

} // namespace
} // namespace gradeface

// Sorts stations as AddStation does, but draws target stretches as pieces of `exact`, so they stay
// curved instead of becoming chords. Ground stretches remain thinned polylines. `exact` must be
// the daylight of the same base and target as the vectors V.
void StepExactDayLight(Tin& surface, const AcGePoint3d& Q, const AcGeVector3d& V, SampledRun& run, bool last,
                       const SampleOptions& options, const CCivilGeHelixSeg& exact, const AcGePoint3d& centre,
                       double radius, CCivilGeCompositeCurve3d& all, CCivilGeCompositeCurve3d& target) {
    using namespace gradeface;
    if (V.isZeroLength()) return;
    AcGePoint3d Tp = Q + V;
    const AcGeVector3d plan(V.x, V.y, 0.0), toCentre(centre.x - Q.x, centre.y - Q.y, 0.0);
    const bool toward = !plan.isZeroLength() && !toCentre.isZeroLength() && plan.isCodirectionalTo(toCentre, kTowardTol);
    // The point of the ray at plan distance R from the station.
    const AcGePoint3d atCentre = plan.isZeroLength() ? Q : Q + V * (radius / plan.length());
    AcGePoint3d G;
    const bool hit = surface.IntersectRay(Q, V.normal(), G) != 0;
    if (hit && toward && std::hypot(G.x - Q.x, G.y - Q.y) > radius) G = atCentre;
    if (hit && Q.distanceTo(Tp) > Q.distanceTo(G)) {
        // The ground comes first.
        if (run.state == SampledRun::kGround && last) {
            run.run.append(G);
            Flush(run.run, options, all, nullptr);
        }
        if (run.state == SampledRun::kTarget) {
            if (run.run.length() > 1) {
                AppendExactPiece(exact, run.run, all, target);
                const AcGePoint3d end = run.run.last();
                run.run.setLogicalLength(0);
                run.run.append(end);
            } else if (run.run.length() == 1 && last) {
                all.AppendLine(run.run[0], G);
            }
        }
        run.run.append(G);
        run.state = SampledRun::kGround;
        return;
    }
    // The target point is held at the centre like the ground point above, so a slope longer than
    // the radius does not come out on the far side.
    if (toward && std::hypot(Tp.x - Q.x, Tp.y - Q.y) > radius) Tp = atCentre;
    run.run.append(Tp);
    if (run.state == SampledRun::kGround) {
        if (run.run.length() > 1) Flush(run.run, options, all, nullptr);
        // Tp has already closed the ground run; the run is cleared and begins again with Tp as the
        // first target point.
        run.run.setLogicalLength(0);
        run.run.append(Tp);
    } else if (last && run.run.length() > 1) {
        AppendExactPiece(exact, run.run, all, target);
    }
    run.state = SampledRun::kTarget;
}

bool RaySampleToSurface(Tin& surface, const CCivilGeHelixSeg& base, double u, double aA, double aB,
                        bool towardCentre, CCivilGeCompositeCurve3d& out, bool& startFlag, bool& endFlag) {
    constexpr double kDegree = 3.141592653589793 / 180.0;
    // A span a rounding short of a whole number of degrees still counts it.
    constexpr double kWholeDegreeSlack = 1e-6;
    const double span = std::fabs(aB - aA);
    if (!(span > 0.0)) return true;
    // Dividing by the smaller of a degree and the span gives at least one step: 0.4 degrees gives
    // n = 1, and 90.5 degrees gives n = 90 with steps of about 1.006 degrees. The loop then visits
    // n + 1 stations, so both ends are met exactly.
    const int n = static_cast<int>(span / std::min(kDegree, span) + kWholeDegreeSlack);
    if (n <= 0) return true;
    const double step = (aB > aA ? 1.0 : -1.0) * span / n;
    const AcGePoint2d c = base.Center();
    const double R = base.Radius();
    bool hasPrevious = false;
    AcGePoint3d previous;
    for (int i = 0; i <= n; ++i) {
        const double a = aA + step * i;
        const AcGePoint2d plan = c + AcGeVector2d(std::cos(a), std::sin(a)) * R;
        double z = 0.0;
        if (!base.Elevation(plan, z)) continue;
        const AcGePoint3d P(plan.x, plan.y, z);
        const double s = towardCentre ? -1.0 : 1.0;
        const AcGeVector3d w(s * std::cos(a), s * std::sin(a), u);
        AcGePoint3d G;
        if (!surface.IntersectRay(P, w, G)) {
            // The flags are only ever cleared here, so their value on a hit is whatever the caller
            // put in.
            if (i == 0) startFlag = false;
            if (i == n) endFlag = false;
            continue;
        }
        if (towardCentre && std::hypot(G.x - P.x, G.y - P.y) > R) G = P + w * R; // w's plan part is a unit
        if (hasPrevious) out.AppendLine(previous, G);
        previous = G;
        hasPrevious = true;
    }
    return true;
}

} // namespace sitemodel
