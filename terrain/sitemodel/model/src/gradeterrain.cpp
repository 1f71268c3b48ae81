// Grade lines, arcs and corners against a terrain: the daylight where the
// cut or fill slope meets the ground, and the sampled forms of the other
// targets that stop where a station's slope meets the ground first.
#include "gradeshared.h"
#include "sitemodel/model/conetrace.h"
#include "sitemodel/model/gradeable.h"
#include "sitemodel/model/gradesurface.h"

#include "dbframe/geometry.h"

#include "db/dbents.h"
#include "db/dbmain.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace grade = sitemodel::grade;

namespace {

// How far a base's end may lie off the ground and still count as on it in
// the boundary gradings.
constexpr double kOnGroundAtEnd = 1e-5;
// Two ground crossings of an arc closer than this in plan are one.
constexpr double kSameCrossing = 1e-6;

// The slope that grades the piece A-B: decided where A lies off the
// ground (by at least `endTol`), else where B does, else at the middle M
// with the base's elevation `baseAtM` there: fill (falling) above the
// ground, cut (rising) below. False off the surface, on the ground or with
// a zero slope.
bool ChooseGrade(Tin& surface, const AcGePoint3d& A, const AcGePoint3d& B, const AcGePoint3d& M, double baseAtM,
                 double fill, double cut, double endTol, double& g) {
    // A must lie on the surface for any answer, while B off the surface just passes the choice on
    // to the middle. With `fill` 0.5, A on the ground and B at 12 over ground at 10, g becomes
    // -0.5. Each test also falls through when the slope it picks is zero, so a zero fill at A can
    // still yield a cut at B.
    double zA = 0.0;
    if (!surface.Interpolate(A.x, A.y, zA)) return false;
    g = 0.0;
    if (std::fabs(A.z - zA) >= endTol) g = zA < A.z ? -fill : cut;
    if (g != 0.0) return true;
    double zB = 0.0;
    if (surface.Interpolate(B.x, B.y, zB) && std::fabs(B.z - zB) >= endTol) g = zB < B.z ? -fill : cut;
    if (g != 0.0) return true;
    double zM = 0.0;
    if (!surface.Interpolate(M.x, M.y, zM)) return false;
    // The middle is judged by the library's point tolerance and not by `endTol`: the wider
    // allowance is meant for ends that were placed on the ground, and a flat stretch between them
    // may lie only slightly off it.
    if (std::fabs(baseAtM - zM) < AcGeContext::gTol.equalPoint()) return false;
    g = zM < baseAtM ? -fill : cut;
    return g != 0.0;
}

// The chain's straight members appended to `out` from its end back to its
// start.
void AppendReversed(const CCivilGeCompositeCurve3d& chain, CCivilGeCompositeCurve3d& out) {
    // Both the order of the members and the ends of each are swapped, so the chain (a-b, b-c)
    // comes out as (c-b, b-a) and stays connected. Only end points are kept, which is why the
    // members must be straight.
    AcArray<CCivilGeCurve3d*> members;
    chain.GetCurves(members);
    for (int i = members.length() - 1; i >= 0; --i)
        out.AppendLine(members[i]->EndPoint(), members[i]->StartPoint());
}

// The cone daylight between the angles in the fan's turning sense: the
// cone is traced counter-clockwise, so a clockwise range is traced from its
// end and turned round.
bool DirectedConeDayLight(Tin& surface, double u, const AcGePoint3d& apex, double radius, double z, double a0,
                          double a1, bool clockwise, bool towardCentre, CCivilGeCompositeCurve3d& out) {
    if (!clockwise) return sitemodel::ConeDayLight(surface, u, apex, radius, z, a0, a1, towardCentre, out);
    CCivilGeCompositeCurve3d backward;
    // The angles are swapped for the trace and the result goes through a local chain, so `out`
    // receives nothing when the trace fails and members already in it keep their order.
    if (!sitemodel::ConeDayLight(surface, u, apex, radius, z, a1, a0, towardCentre, backward)) return false;
    AppendReversed(backward, out);
    return true;
}

// Consecutive points joined by lines.
void JoinPoints(const AcGePoint3dArray& points, CCivilGeCompositeCurve3d& out) {
    // Fewer than two points add nothing, which callers notice by the composite still having no
    // points.
    for (int i = 0; i + 1 < points.length(); ++i)
        out.AppendLine(points[i], points[i + 1]);
}

} // namespace

// --- grade lines ------------------------------------------------------------------------------

bool CCivilGradeLine::ProjectToSurface(Tin* surface, double fill, double cut, int) {
    // The unnamed last argument has no effect; the cut and fill forms differ from this one only in
    // the slopes they pass. The base is projected between its end points along the one plan
    // normal.
    if (surface == nullptr) return false;
    auto* daylight = new CCivilGeCompositeCurve3d;
    bool startHit = false, endHit = false;
    sitemodel::ProjectBaseToSurface(*surface, m_base->StartPoint(), m_base->EndPoint(), Normal(), fill, cut, *daylight,
                                    startHit, endHit);
    m_faceMode = 1;
    // The flags tell whether the slope met the ground at each end of the base. They are stored
    // even when no daylight came out, so they describe the latest projection.
    m_startFlag = startHit;
    m_endFlag = endHit;
    // The composite is either handed to the element or deleted here. An empty one is not handed
    // on, and the projection still counts as done.
    if (daylight->NumPoints() > 0)
        SetDayLight(daylight);
    else
        delete daylight;
    return true;
}

bool CCivilGradeLine::ProjectToSurfaceCut(Tin* surface, double cut) {
    // The one slope stands for both cases, so a base above the ground is still graded, falling at
    // `cut`. With cut 0.5 the direction is -0.5 above the ground and 0.5 below it.
    return ProjectToSurface(surface, cut, cut, 1);
}

bool CCivilGradeLine::ProjectToSurfaceFill(Tin* surface, double fill) {
    // As in the cut form, the single slope is used on both sides of the ground: a base below it
    // rises at `fill`.
    return ProjectToSurface(surface, fill, fill, 2);
}

bool CCivilGradeLine::ProjectToSurfaceSampled(Tin* surface, double fill, double cut, int,
                                              const sitemodel::SampleOptions* options) {
    // Both pointers are checked before the composite is allocated, since they are dereferenced in
    // the call that fills it.
    if (surface == nullptr || options == nullptr) return false;
    auto* daylight = new CCivilGeCompositeCurve3d;
    // Daylight points are found station by station instead of by tracing the face over the terrain
    // edges, so bends of the ground between two stations are not seen.
    sitemodel::ProjectBaseToSurfaceSampled(*surface, m_base->StartPoint(), m_base->EndPoint(), Normal(), fill, cut,
                                           *options, *daylight);
    if (daylight->NumPoints() > 0)
        SetDayLight(daylight);
    else
        delete daylight;
    return true;
}

bool CCivilGradeLine::ProjectToSurfaceCutSampled(Tin* surface, double cut, const sitemodel::SampleOptions* options) {
    return ProjectToSurfaceSampled(surface, cut, cut, 1, options);
}

bool CCivilGradeLine::ProjectToSurfaceFillSampled(Tin* surface, double fill,
                                                  const sitemodel::SampleOptions* options) {
    return ProjectToSurfaceSampled(surface, fill, fill, 2, options);
}

// One pass has one run of its own. Callers that split the base make a pass per part and give the
// same two composites, which then collect the parts in base order.
void CCivilGradeLine::SamplePass(Tin& surface, const AcGePoint3d& S, const AcGePoint3d& E, const Offset& offset,
                                 const sitemodel::SampleOptions& options, CCivilGeCompositeCurve3d& all,
                                 CCivilGeCompositeCurve3d& target) {
    sitemodel::SampleBaseToSurface(surface, S, E, offset, options, all, target);
}

// Takes over both composites: each is given to the element or deleted, so callers must not use
// them afterwards. `all` becomes the daylight, with target and ground stretches; `target` keeps
// only the stretches that reached the target.
bool CCivilGradeLine::TakeSampled(CCivilGeCompositeCurve3d* all, CCivilGeCompositeCurve3d* target) {
    if (all->NumPoints() > 0)
        SetDayLight(all);
    else
        delete all;
    if (target->NumPoints() > 0)
        SetTargetLine(target);
    else
        delete target;
    m_faceMode = 1;
    return true;
}

namespace {

// Whether a sampled projection has what it samples against.
bool CanSample(Tin* surface, const sitemodel::SampleOptions* options) {
    // `options` is needed even where only its step matters, because callers dereference it
    // straight after this test.
    return surface != nullptr && options != nullptr;
}

} // namespace

bool CCivilGradeLine::ProjectRelativeBySlopeSampled(double relative, double slope, Tin* surface,
                                                    const sitemodel::SampleOptions* options) {
    if (!CanSample(surface, options) || slope == 0.0) return false;
    const AcGeVector3d n = Normal();
    // The distance is positive whatever the signs, and `relative` alone decides up or down: -3 at
    // slope 0.5 gives 6 out and 3 down. A zero slope was refused above, as it would never gain the
    // height.
    const double h = std::fabs(relative / slope);
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    SamplePass(*surface, m_base->StartPoint(), m_base->EndPoint(),
               [&](const AcGePoint3d&) { return n * h + AcGeVector3d(0, 0, relative); }, *options, *all, *target);
    return TakeSampled(all, target);
}

bool CCivilGradeLine::ProjectRelativeByDistanceSampled(double relative, double distance, Tin* surface,
                                                       const sitemodel::SampleOptions* options) {
    if (!CanSample(surface, options)) return false;
    const AcGeVector3d n = Normal();
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    SamplePass(*surface, m_base->StartPoint(), m_base->EndPoint(),
               [&](const AcGePoint3d&) { return n * distance + AcGeVector3d(0, 0, relative); }, *options, *all,
               *target);
    return TakeSampled(all, target);
}

bool CCivilGradeLine::ProjectDistanceBySlopeSampled(double distance, double slope, Tin* surface,
                                                    const sitemodel::SampleOptions* options) {
    if (!CanSample(surface, options)) return false;
    const AcGeVector3d n = Normal();
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    SamplePass(*surface, m_base->StartPoint(), m_base->EndPoint(),
               [&](const AcGePoint3d&) { return n * distance + AcGeVector3d(0, 0, distance * slope); }, *options,
               *all, *target);
    return TakeSampled(all, target);
}

bool CCivilGradeLine::ProjectDistanceToElevationSampled(double distance, double elevation, Tin* surface,
                                                        const sitemodel::SampleOptions* options) {
    if (!CanSample(surface, options)) return false;
    const AcGeVector3d n = Normal();
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    SamplePass(*surface, m_base->StartPoint(), m_base->EndPoint(),
               [&](const AcGePoint3d& Q) { return n * distance + AcGeVector3d(0, 0, elevation - Q.z); }, *options,
               *all, *target);
    return TakeSampled(all, target);
}

bool CCivilGradeLine::ProjectDistanceToRelativeSampled(double distance, double relative, Tin* surface,
                                                       const sitemodel::SampleOptions* options) {
    // Only the order of the two values differs between these forms; they are swapped in the call.
    return ProjectRelativeByDistanceSampled(relative, distance, surface, options);
}

bool CCivilGradeLine::ProjectToElevationSampled(double elevation, double fill, double cut, Tin* surface,
                                                const sitemodel::SampleOptions* options) {
    if (!CanSample(surface, options)) return false;
    const AcGePoint3d S = m_base->StartPoint(), E = m_base->EndPoint();
    const double dS = elevation - S.z, dE = elevation - E.z;
    // A slope is refused as zero only if some part of the base would use it, and these two tests
    // keep the division in `offset` away from zero. An end exactly at the elevation counts as
    // fill, matching the choice made there.
    if ((dS > 0.0 || dE > 0.0) && cut == 0.0) return false;
    if ((dS <= 0.0 || dE <= 0.0) && fill == 0.0) return false;
    const AcGeVector3d n = Normal();
    auto offset = [&](const AcGePoint3d& Q) {
        const double diff = elevation - Q.z;
        const double slope = diff > 0.0 ? cut : fill;
        return n * (std::fabs(diff) / slope) + AcGeVector3d(0, 0, diff);
    };
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    if (dS * dE < 0.0) {
        // The base is divided where it passes the elevation, since the slope changes from cut to
        // fill there and the target touches the base. For ends at 10 and 16 and elevation 12, dS
        // is 2 and dE is -4, so X lies 2 / 6 of the way along.
        AcGePoint3d X = S + (E - S) * std::fabs(dS / (dE - dS));
        // Set outright to remove rounding, so the offset at X is exactly zero and both passes meet
        // in that point.
        X.z = elevation;
        SamplePass(*surface, S, X, offset, *options, *all, *target);
        SamplePass(*surface, X, E, offset, *options, *all, *target);
    } else {
        SamplePass(*surface, S, E, offset, *options, *all, *target);
    }
    return TakeSampled(all, target);
}

bool CCivilGradeLine::ProjectToElevationCutSampled(double elevation, double cut, Tin* surface,
                                                   const sitemodel::SampleOptions* options) {
    if (!CanSample(surface, options) || cut == 0.0) return false;
    AcGePoint3d S, E;
    // Only the clipped part S-E is sampled. The clipping comes before the composites are
    // allocated, so its failure has nothing to release.
    if (!ClipToElevation(elevation, true, S, E)) return false;
    const AcGeVector3d n = Normal();
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    SamplePass(*surface, S, E,
               [&](const AcGePoint3d& Q) {
                   const double diff = elevation - Q.z;
                   // Reaching elevation 20 from a station at 17 with cut 0.5 takes 3 / 0.5 = 6 out
                   // and 3 up. The zero test at the top protects this division.
                   return n * (std::fabs(diff) / cut) + AcGeVector3d(0, 0, diff);
               },
               *options, *all, *target);
    return TakeSampled(all, target);
}

bool CCivilGradeLine::ProjectToElevationFillSampled(double elevation, double fill, Tin* surface,
                                                    const sitemodel::SampleOptions* options) {
    if (!CanSample(surface, options) || fill == 0.0) return false;
    AcGePoint3d S, E;
    // The flag passed to ClipToElevation is the opposite of the cut form's; otherwise the two work
    // alike.
    if (!ClipToElevation(elevation, false, S, E)) return false;
    const AcGeVector3d n = Normal();
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    SamplePass(*surface, S, E,
               [&](const AcGePoint3d& Q) {
                   const double diff = elevation - Q.z;
                   // The distance comes from the size of the difference and the height keeps its
                   // sign: from 23 down to 20 at fill 0.5 the offset is 6 out and -3.
                   return n * (std::fabs(diff) / fill) + AcGeVector3d(0, 0, diff);
               },
               *options, *all, *target);
    return TakeSampled(all, target);
}

bool CCivilGradeLine::ProjectToBoundarySampled(AcDbObjectId boundary, double fill, double cut, Tin* surface,
                                               const sitemodel::SampleOptions* options) {
    if (!CanSample(surface, options)) return false;
    AcDbCurve* curve = nullptr;
    // The curve stays open through the sampling because the offset function measures to it, so
    // each way out below has to close it.
    if (acdbOpenObject(curve, boundary, AcDb::kForRead) != Acad::eOk) return false;
    const AcGePoint3d S = m_base->StartPoint(), E = m_base->EndPoint();
    const AcGePoint3d M = m_base->MidPoint();
    double g = 0.0;
    // One slope is chosen for the whole base, before any station is sampled. The coarser end
    // tolerance lets a base whose start was set on the ground be judged by its other end or its
    // middle.
    if (!ChooseGrade(*surface, S, E, M, M.z, fill, cut, kOnGroundAtEnd, g)) {
        curve->close();
        return false;
    }
    const AcGeVector3d n = Normal();
    bool missed = false;
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    SamplePass(*surface, S, E,
               [&](const AcGePoint3d& Q) {
                   double t = 0.0;
                   // The offset function cannot stop the pass, so a station without a boundary
                   // point is only noted. The pass runs to its end and both curves are then thrown
                   // away, leaving the element's lines as they were.
                   if (!sitemodel::BoundaryDistance(curve, Q, n, t)) missed = true;
                   // The boundary fixes the distance and the chosen slope the height: t = 8 with g
                   // = -0.5 gives 8 out and 4 down.
                   return n * t + AcGeVector3d(0, 0, t * g);
               },
               *options, *all, *target);
    curve->close();
    if (missed) {
        delete all;
        delete target;
        return false;
    }
    return TakeSampled(all, target);
}

// --- grade arcs ---------------------------------------------------------------------------------

bool CCivilGradeArc::ProjectPointToSurface(Tin* surface, const AcGePoint3d& P, double fill, double cut,
                                           AcGePoint3d& out) const {
    // Unlike the straight form, a point whose slope never meets the ground still succeeds, with
    // `out` set to P itself. False means there is no surface under P, so callers that collect
    // points drop only those.
    if (surface == nullptr) return false;
    const AcGePoint2d C = m_base->Center();
    const double a = (AcGePoint2d(P.x, P.y) - C).angle();
    double z = 0.0;
    if (!surface->Interpolate(P.x, P.y, z)) return false;
    if (std::fabs(P.z - z) < AcGeContext::gTol.equalPoint()) {
        out = P;
        return true;
    }
    const double u = z < P.z ? -fill : cut;
    if (u == 0.0) {
        out = P;
        return true;
    }
    const bool toward = TowardCentre();
    const double s = toward ? -1.0 : 1.0;
    // The direction is the radius through P, turned inwards when the slope leads to the centre.
    // Its plan part has length 1, so u is the rise per unit of plan distance.
    const AcGeVector3d w(s * std::cos(a), s * std::sin(a), u);
    AcGePoint3d G;
    if (!surface->IntersectRay(P, w, G)) {
        out = P;
        return true;
    }
    const double R = m_base->Radius();
    // An inward slope is stopped over the centre. With R = 5 and u = -0.5 the point lies at the
    // centre, 2.5 below P.
    if (toward && R < sitemodel::PlanDistance(P, G)) G = P + AcGeVector3d(w.x, w.y, 0.0).normal() * R + AcGeVector3d(0, 0, u * R);
    out = G;
    return true;
}

// Expects a span that lies on one side of the ground, as SplitAtGround delivers them, since a
// single slope is chosen for all of it. The daylight is added to `out`, so successive spans build
// one chain.
bool CCivilGradeArc::ProjectSpanToSurface(Tin* surface, const AcGePoint3d& A, const AcGePoint3d& B, double fill,
                                          double cut, CCivilGeCompositeCurve3d* out) {
    if (surface == nullptr || out == nullptr) return false;
    const AcGePoint2d C = m_base->Center();
    double aA = (AcGePoint2d(A.x, A.y) - C).angle(), aB = (AcGePoint2d(B.x, B.y) - C).angle();
    const bool clockwise = m_base->IsClockWise();
    // The angles are unwrapped so that going from aA to aB follows the arc's own sense through
    // zero. Clockwise from 10 to 350 degrees becomes 10 to -10; counter-clockwise from 350 to 10
    // becomes -10 to 10. Without this the daylight would run round the other side of the circle.
    if (clockwise) {
        if (aB > aA) aB -= grade::kTwoPi;
    } else if (aB < aA) {
        aA -= grade::kTwoPi;
    }
    AcGePoint3d M;
    if (!m_base->MidPoint(A, B, M)) return false;
    // A span's ends are mostly where the arc passes through the ground,
    // found to the terrain's own tolerance: closer to it they are on it.
    double u = 0.0;
    if (!ChooseGrade(*surface, A, B, M, M.z, fill, cut, Tin::kTolerance, u)) return false;
    const bool toward = TowardCentre();
    const double R = m_base->Radius();
    // A level span with one slope lies on a cone, whose cut with the terrain can be traced
    // directly. A span that changes height does not, so its daylight is found by rays about a
    // degree apart.
    if (std::fabs(A.z - B.z) < AcGeContext::gTol.equalPoint()) {
        const AcGePoint3d apex(C.x, C.y, (A.z + B.z) / 2.0 - u * R);
        return DirectedConeDayLight(*surface, u, apex, R, A.z, aA, aB, clockwise, toward, *out);
    }
    return sitemodel::RaySampleToSurface(*surface, *m_base, u, aA, aB, toward, *out, m_startFlag, m_endFlag);
}

// Gives the base's start, its passages through the ground in order along the arc, and its end, so
// that each neighbouring pair bounds a span on one side of the ground. It fails only where the
// start is off the surface, and `splits` is then left untouched.
bool CCivilGradeArc::SplitAtGround(Tin& surface, AcGePoint3dArray& splits) const {
    const AcGePoint3d P0 = m_base->StartPoint(), P1 = m_base->EndPoint();
    TinLocation start;
    if (!surface.Locate(P0.x, P0.y, start)) return false;
    AcArray<CTinTriangle> triangles;
    sitemodel::WalkArcTriangles(surface, m_base->PlanArc(), start, nullptr, nullptr, 0.0, triangles);
    struct Crossing {
        double along;
        AcGePoint3d at;
    };
    std::vector<Crossing> crossings;
    const AcGePoint2d C = m_base->Center();
    for (const CTinTriangle& triangle : triangles) {
        CTerrainPoint a, b, c;
        triangle.GetVertices(a, b, c);
        const AcGePoint3d pa = a.GetPoint(), pb = b.GetPoint(), pc = c.GetPoint();
        const AcGePlane plane(pa, pb, pc);
        int count = 0;
        AcGePoint3d first, second;
        // The triangle's whole plane is cut, and planes reach far beyond their triangles. A cut
        // point therefore counts only if it lies inside the triangle as well.
        if (!m_base->IntersectPlane(plane, count, first, second, AcGeContext::gTol)) continue;
        for (int k = 0; k < count && k < 2; ++k) {
            const AcGePoint3d& p = k == 0 ? first : second;
            if (!sitemodel::IsInTriangle(pa, pb, pc, p)) continue;
            // The sweep along the arc, not the bare angle, is the sort key, so the order stays
            // right when the arc passes the zero angle.
            crossings.push_back({m_base->AngleSweep((AcGePoint2d(p.x, p.y) - C).angle()), p});
        }
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& x, const Crossing& y) { return x.along < y.along; });
    splits.append(P0);
    for (const Crossing& x : crossings) {
        // A passage on an edge is found from both triangles, and sorting puts the two side by side
        // for this test. The same distance removes passages at either end of the arc, which are in
        // the list anyway and would make spans without length.
        if (sitemodel::PlanDistance(x.at, splits.last()) < kSameCrossing) continue;
        if (sitemodel::PlanDistance(x.at, P1) < kSameCrossing) continue;
        splits.append(x.at);
    }
    splits.append(P1);
    return true;
}

bool CCivilGradeArc::ProjectToSurface(Tin* surface, double fill, double cut, int) {
    if (surface == nullptr) return false;
    AcGePoint3dArray splits;
    if (!SplitAtGround(*surface, splits)) return false;
    auto* daylight = new CCivilGeCompositeCurve3d;
    // A span that cannot be projected adds nothing and the others still count. Unlike the grade
    // line, the arc reports false when no span gives any daylight, and its stored daylight is then
    // left alone.
    for (int i = 0; i + 1 < splits.length(); ++i)
        ProjectSpanToSurface(surface, splits[i], splits[i + 1], fill, cut, daylight);
    if (daylight->NumPoints() == 0) {
        delete daylight;
        return false;
    }
    SetDayLight(daylight);
    return true;
}

bool CCivilGradeArc::ProjectToSurfaceCut(Tin* surface, double cut) {
    // `cut` serves as both slopes, so spans above the ground are graded too, falling at that rate.
    return ProjectToSurface(surface, cut, cut, 1);
}

bool CCivilGradeArc::ProjectToSurfaceFill(Tin* surface, double fill) {
    // `fill` serves as both slopes, so spans below the ground rise at that rate.
    return ProjectToSurface(surface, fill, fill, 2);
}

bool CCivilGradeArc::ProjectToSurfaceSampled(Tin* surface, double fill, double cut, int,
                                             const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr) return false;
    AcGePoint3dArray splits;
    if (!SplitAtGround(*surface, splits)) return false;
    AcGePoint3dArray points;
    for (int i = 0; i + 1 < splits.length(); ++i) {
        // Each span is sampled on its own copy of the base, trimmed to the span. The points where
        // the arc passes the ground thus bound the sampling instead of falling between two
        // stations.
        CCivilGeHelixSeg piece(*m_base);
        piece.SetEndPoint(splits[i + 1]);
        piece.SetStartPoint(splits[i]);
        AcGePoint3dArray stations;
        sitemodel::SampleHelixByChord(piece, *options, stations);
        for (const AcGePoint3d& S : stations) {
            AcGePoint3d Q;
            // Points of all spans go into one list, so thinning and joining work across the spans.
            // A station whose slope misses the ground contributes itself, and the daylight touches
            // the base there.
            if (ProjectPointToSurface(surface, S, fill, cut, Q)) points.append(Q);
        }
    }
    Tarvel::simplifyPointArray(points, options->thinLength, options->thinAngle, false);
    auto* daylight = new CCivilGeCompositeCurve3d;
    JoinPoints(points, *daylight);
    if (daylight->NumPoints() != 0)
        SetDayLight(daylight);
    else
        delete daylight;
    return true;
}

bool CCivilGradeArc::ProjectToSurfaceCutSampled(Tin* surface, double cut, const sitemodel::SampleOptions* options) {
    // Uses `cut` above and below the ground, like the exact cut form.
    return ProjectToSurfaceSampled(surface, cut, cut, 1, options);
}

bool CCivilGradeArc::ProjectToSurfaceFillSampled(Tin* surface, double fill,
                                                 const sitemodel::SampleOptions* options) {
    return ProjectToSurfaceSampled(surface, fill, fill, 2, options);
}

// Takes ownership of both curves as the grade line's method does, but leaves the face mode alone.
bool CCivilGradeArc::TakeSampled(CCivilGeCompositeCurve3d* all, CCivilGeCompositeCurve3d* target) {
    if (all->NumPoints() != 0)
        SetDayLight(all);
    else
        delete all;
    if (target->NumPoints() != 0)
        SetTargetLine(target);
    else
        delete target;
    return true;
}

// First `plain` builds the exact daylight as if there were no ground, then the stations decide
// which stretches of it are kept and where the ground replaces it. `vector` must describe the same
// target as `plain`, because the target pieces are cut from that exact curve at the points the
// vectors give.
bool CCivilGradeArc::SampleExact(Tin& surface, const sitemodel::SampleOptions& options,
                                 const std::function<bool()>& plain,
                                 const std::function<AcGeVector3d(const AcGePoint3d&, const AcGeVector3d&)>& vector) {
    if (!plain() || GetDayLight() == nullptr) return false;
    // The exact daylight is cloned before the element's own is cleared, and the clone must outlive
    // the loop because H points into it. Clearing first also means a daylight that is no helix
    // leaves the element without one when false is returned.
    std::unique_ptr<CCivilGeCurve3d> copy(GetDayLight()->Clone());
    SetDayLight(nullptr);
    const auto* H = dynamic_cast<const CCivilGeHelixSeg*>(copy.get());
    if (H == nullptr) return false;
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    AcGePoint3dArray stations;
    sitemodel::SampleHelixByChord(*m_base, options, stations);
    const AcGePoint2d C = m_base->Center();
    sitemodel::SampledRun run;
    for (int i = 0; i < stations.length(); ++i) {
        AcGeVector3d n;
        if (!Direction(stations[i], n)) continue;
        // The centre's height is given as 0 because only its plan position is used, to recognise
        // slopes leading inwards and to stop them at the radius.
        sitemodel::StepExactDayLight(surface, stations[i], vector(stations[i], n), run, i + 1 == stations.length(),
                                     options, *H, AcGePoint3d(C.x, C.y, 0.0), m_base->Radius(), *all, *target);
    }
    return TakeSampled(all, target);
}

// The counterpart of SampleExact for targets that are no helix: both target and ground stretches
// come out as thinned polylines. The caller owns the composites and must discard them when
// `missed` is set.
void CCivilGradeArc::SamplePolyline(
    Tin& surface, const CCivilGeHelixSeg& piece, const sitemodel::SampleOptions& options,
    const std::function<bool(const AcGePoint3d&, const AcGeVector3d&, AcGeVector3d&)>& vector,
    CCivilGeCompositeCurve3d& all, CCivilGeCompositeCurve3d& target, bool& missed) {
    AcGePoint3dArray stations;
    sitemodel::SampleHelixByChord(piece, options, stations);
    const AcGePoint2d C = m_base->Center();
    sitemodel::SampledRun run;
    // `missed` is tested on entry too, so after a failed first part a call for the second part
    // with the same flag adds nothing.
    for (int i = 0; i < stations.length() && !missed; ++i) {
        AcGeVector3d n, V;
        if (!Direction(stations[i], n)) continue;
        if (!vector(stations[i], n, V)) {
            missed = true;
            break;
        }
        sitemodel::StepPolylineDayLight(surface, stations[i], V, run, i + 1 == stations.length(), all, target, options,
                                        AcGePoint3d(C.x, C.y, 0.0), m_base->Radius());
    }
}

bool CCivilGradeArc::ProjectRelativeBySlopeSampled(double relative, double slope, Tin* surface,
                                                   const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr || slope == 0.0) return false;
    // The distance is the same all round, so the target is the base moved by a fixed radius and
    // height: `relative` 2 at slope 0.5 gives 4 across and 2 up.
    const double h = std::fabs(relative / slope);
    return SampleExact(
        *surface, *options, [&] { return ProjectRelativeBySlope(relative, slope); },
        [&](const AcGePoint3d&, const AcGeVector3d& n) { return n * h + AcGeVector3d(0, 0, relative); });
}

bool CCivilGradeArc::ProjectRelativeByDistanceSampled(double relative, double distance, Tin* surface,
                                                      const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr) return false;
    // The first function sets the exact daylight, the second repeats the same distance and height
    // per station; a change to one needs the matching change to the other.
    return SampleExact(
        *surface, *options, [&] { return ProjectRelativeByDistance(relative, distance); },
        [&](const AcGePoint3d&, const AcGeVector3d& n) { return n * distance + AcGeVector3d(0, 0, relative); });
}

bool CCivilGradeArc::ProjectDistanceBySlopeSampled(double distance, double slope, Tin* surface,
                                                   const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr) return false;
    // The height follows from the distance, 8 across at slope 0.25 giving 2 up, and a negative
    // slope leads down.
    return SampleExact(
        *surface, *options, [&] { return ProjectDistanceBySlope(distance, slope); },
        [&](const AcGePoint3d&, const AcGeVector3d& n) { return n * distance + AcGeVector3d(0, 0, distance * slope); });
}

bool CCivilGradeArc::ProjectDistanceToElevationSampled(double distance, double elevation, Tin* surface,
                                                       const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr) return false;
    // The distance is fixed and the height depends on the station, so on a sloping arc the vectors
    // differ although all end at the same elevation.
    return SampleExact(
        *surface, *options, [&] { return ProjectDistanceToElevation(distance, elevation); },
        [&](const AcGePoint3d& P, const AcGeVector3d& n) { return n * distance + AcGeVector3d(0, 0, elevation - P.z); });
}

bool CCivilGradeArc::ProjectDistanceToRelativeSampled(double distance, double relative, Tin* surface,
                                                      const sitemodel::SampleOptions* options) {
    // Same projection with the two values in the other order.
    return ProjectRelativeByDistanceSampled(relative, distance, surface, options);
}

bool CCivilGradeArc::ProjectToElevationSampled(double elevation, double fill, double cut, Tin* surface,
                                               const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr) return false;
    AcGeVector3d n;
    // n is not used afterwards; the call only makes sure that a direction exists at both ends
    // before anything is built.
    if (!Direction(m_base->StartPoint(), n) || !Direction(m_base->EndPoint(), n)) return false;
    const double dz0 = elevation - m_base->StartElev(), dz1 = elevation - m_base->EndElev();
    AcGePoint3d Pm;
    const bool crossing = dz0 * dz1 < 0.0;
    // A product below zero means the ends lie on different sides of the elevation. An end exactly
    // on it gives zero and needs no split.
    if (crossing && !m_base->GetPointAtElev(Pm, elevation)) return false;
    // On a level arc the distance to the elevation is constant, so the target is itself an arc and
    // can be kept exact. On a sloping one the distance changes from station to station and the
    // target has to be sampled as a polyline.
    if (m_base->StartElev() == m_base->EndElev()) {
        const double slope = dz0 > 0.0 ? cut : fill;
        if (slope == 0.0) return false;
        const double h = std::fabs(dz0) / slope;
        return SampleExact(
            *surface, *options, [&] { return ProjectToElevation(elevation, fill, cut); },
            [&](const AcGePoint3d& P, const AcGeVector3d& dir) { return dir * h + AcGeVector3d(0, 0, elevation - P.z); });
    }
    auto vector = [&](const AcGePoint3d& P, const AcGeVector3d& dir, AcGeVector3d& V) {
        const double diff = elevation - P.z;
        const double slope = diff > 0.0 ? cut : fill;
        // A zero slope matters only when a station needs it. Returning false sets `missed`, which
        // discards both curves, so a part already sampled with the other slope is not kept.
        if (slope == 0.0) return false;
        V = dir * std::fabs(diff / slope) + AcGeVector3d(0, 0, diff);
        return true;
    };
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    bool missed = false;
    if (crossing) {
        CCivilGeHelixSeg first(*m_base), second(*m_base);
        // The two copies meet at Pm, the first holding the part up to the elevation and the second
        // the part after it. Each is sampled with a run of its own, so no line skips over the
        // point where cut changes to fill.
        first.SetEndPoint(Pm);
        second.SetStartPoint(Pm);
        SamplePolyline(*surface, first, *options, vector, *all, *target, missed);
        SamplePolyline(*surface, second, *options, vector, *all, *target, missed);
    } else {
        SamplePolyline(*surface, *m_base, *options, vector, *all, *target, missed);
    }
    if (missed) {
        delete all;
        delete target;
        return false;
    }
    return TakeSampled(all, target);
}

bool CCivilGradeArc::ProjectToElevationCutSampled(double elevation, double cut, Tin* surface,
                                                  const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr || cut == 0.0) return false;
    // With both ends level the distance h is the same everywhere: arc at 10, elevation 13 and cut
    // 0.5 give 6. The target is then an arc and its exact form is used.
    if (m_base->StartElev() == m_base->EndElev()) {
        const double dz0 = elevation - m_base->StartElev();
        const double h = std::fabs(dz0) / cut;
        return SampleExact(
            *surface, *options, [&] { return ProjectToElevationCut(elevation, cut); },
            [&](const AcGePoint3d& P, const AcGeVector3d& n) { return n * h + AcGeVector3d(0, 0, elevation - P.z); });
    }
    // The plain form's checks and clipping, then the clipped base sampled.
    if (!ProjectToElevationCut(elevation, cut)) return false;
    // Only the plain form's verdict is wanted here; its daylight is cleared before the sampled one
    // is built.
    SetDayLight(nullptr);
    CCivilGeHelixSeg piece(*m_base);
    AcGePoint3d Pm;
    if (m_base->GetPointAtElev(Pm, elevation) && (elevation - m_base->StartElev()) * (elevation - m_base->EndElev()) < 0.0) {
        // Cut applies to the part below the elevation. For an arc rising from 8 to 14 and
        // elevation 10 the start is below, so the piece ends at Pm; for one falling from 14 to 8
        // it begins there.
        if (elevation - m_base->StartElev() > 0.0)
            piece.SetEndPoint(Pm);
        else
            piece.SetStartPoint(Pm);
    }
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    bool missed = false;
    SamplePolyline(
        *surface, piece, *options,
        [&](const AcGePoint3d& P, const AcGeVector3d& n, AcGeVector3d& V) {
            const double diff = elevation - P.z;
            // The slope was tested for zero on entry, so this function has no failing case and
            // `missed` stays false.
            V = n * std::fabs(diff / cut) + AcGeVector3d(0, 0, diff);
            return true;
        },
        *all, *target, missed);
    return TakeSampled(all, target);
}

bool CCivilGradeArc::ProjectToElevationFillSampled(double elevation, double fill, Tin* surface,
                                                   const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr || fill == 0.0) return false;
    if (m_base->StartElev() == m_base->EndElev()) {
        const double dz0 = elevation - m_base->StartElev();
        // Level arc at 16, elevation 13 and fill 0.5: the target lies 6 across and 3 down at each
        // station.
        const double h = std::fabs(dz0) / fill;
        return SampleExact(
            *surface, *options, [&] { return ProjectToElevationFill(elevation, fill); },
            [&](const AcGePoint3d& P, const AcGeVector3d& n) { return n * h + AcGeVector3d(0, 0, elevation - P.z); });
    }
    // Run for its checks, as in the cut form, with the daylight cleared directly afterwards.
    if (!ProjectToElevationFill(elevation, fill)) return false;
    SetDayLight(nullptr);
    CCivilGeHelixSeg piece(*m_base);
    AcGePoint3d Pm;
    if (m_base->GetPointAtElev(Pm, elevation) && (elevation - m_base->StartElev()) * (elevation - m_base->EndElev()) < 0.0) {
        // The comparison is the reverse of the cut form's because fill applies to the part above
        // the elevation. For an arc rising from 8 to 14 and elevation 10, the start is below and
        // the piece begins at Pm.
        if (elevation - m_base->StartElev() < 0.0)
            piece.SetEndPoint(Pm);
        else
            piece.SetStartPoint(Pm);
    }
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    bool missed = false;
    SamplePolyline(
        *surface, piece, *options,
        [&](const AcGePoint3d& P, const AcGeVector3d& n, AcGeVector3d& V) {
            const double diff = elevation - P.z;
            // At Pm the difference is about zero and so is V; the target there meets the base.
            V = n * std::fabs(diff / fill) + AcGeVector3d(0, 0, diff);
            return true;
        },
        *all, *target, missed);
    return TakeSampled(all, target);
}

bool CCivilGradeArc::ProjectToBoundarySampled(AcDbObjectId boundary, double fill, double cut, Tin* surface,
                                              const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr) return false;
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, boundary, AcDb::kForRead) != Acad::eOk) return false;
    const AcGePoint3d P0 = m_base->StartPoint(), P1 = m_base->EndPoint();
    AcGePoint3d M;
    double u = 0.0;
    // The order matters: M is filled by MidPoint and then read by ChooseGrade, which the short
    // circuit skips when there is no middle. As with the grade line, one slope holds for the whole
    // arc.
    if (!m_base->MidPoint(P0, P1, M) || !ChooseGrade(*surface, P0, P1, M, M.z, fill, cut, kOnGroundAtEnd, u)) {
        curve->close();
        return false;
    }
    sitemodel::SampleOptions chord = *options;
    // Set on a copy, so the caller's options stay as they are. The finer chord replaces the
    // caller's value for placing the stations, because the boundary's shape has nothing to do with
    // the arc's; step and thinning values are still the caller's.
    chord.chordTolerance = 0.0001;
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    bool missed = false;
    SamplePolyline(
        *surface, *m_base, chord,
        [&](const AcGePoint3d& P, const AcGeVector3d& n, AcGeVector3d& V) {
            double m = 0.0;
            // The boundary is looked for along the station's own radial direction. The first
            // station without a hit ends the sampling, where the grade line only notes it and goes
            // on.
            if (!sitemodel::BoundaryDistance(curve, P, n, m)) return false;
            V = n * m + AcGeVector3d(0, 0, m * u);
            return true;
        },
        *all, *target, missed);
    // Closed before `missed` is looked at, so success and failure share the one call.
    curve->close();
    if (missed) {
        delete all;
        delete target;
        return false;
    }
    return TakeSampled(all, target);
}

// --- grade corners --------------------------------------------------------------------------------

bool CCivilGradeCorner::ProjectToSurface(Tin* surface, double fill, double cut, int) {
    if (surface == nullptr) return false;
    double z = 0.0;
    if (!surface->Interpolate(m_vertex.x, m_vertex.y, z)) return false;
    const double u = z < m_vertex.z ? -fill : cut;
    // On the ground or with a zero slope there is no face, which counts as success with the
    // daylight cleared. Only a vertex off the surface is reported as false.
    if (z == m_vertex.z || u == 0.0) {
        SetDayLight(nullptr);
        return true;
    }
    auto* daylight = new CCivilGeCompositeCurve3d;
    // A corner is the cone case with radius 0: the vertex is the apex and the slope always leads
    // outwards. The fan's turning sense is passed on, so the daylight runs from the start angle to
    // the end angle either way.
    DirectedConeDayLight(*surface, u, m_vertex, 0.0, m_vertex.z, m_startAngle, m_endAngle, m_clockwise, false,
                         *daylight);
    if (daylight->NumPoints() != 0)
        SetDayLight(daylight);
    else
        delete daylight;
    return true;
}

bool CCivilGradeCorner::ProjectToSurfaceCut(Tin* surface, double cut) {
    // The vertex may lie on either side of the ground; `cut` is used for both.
    return ProjectToSurface(surface, cut, cut, 1);
}

bool CCivilGradeCorner::ProjectToSurfaceFill(Tin* surface, double fill) {
    // The vertex may lie on either side of the ground; `fill` is used for both.
    return ProjectToSurface(surface, fill, fill, 2);
}

bool CCivilGradeCorner::ProjectToSurfaceSampled(Tin* surface, double fill, double cut, int,
                                                const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr) return false;
    double z = 0.0;
    if (!surface->Interpolate(m_vertex.x, m_vertex.y, z)) return false;
    const double u = z < m_vertex.z ? -fill : cut;
    if (z == m_vertex.z || u == 0.0) {
        SetDayLight(nullptr);
        return true;
    }
    AcGeVector3dArray directions;
    // One ray per degree or so, taken from the fan's own directions so that the points already
    // come in its turning sense.
    GetRayDirections(directions, grade::kDegree);
    AcGePoint3dArray points;
    for (const AcGeVector3d& dir : directions) {
        AcGePoint3d hit;
        // A ray that misses the ground is left out and its neighbours are joined directly. If
        // fewer than two rays hit, no line is drawn and the composite is deleted.
        if (surface->IntersectRay(m_vertex, AcGeVector3d(dir.x, dir.y, u), hit)) points.append(hit);
    }
    Tarvel::simplifyPointArray(points, options->thinLength, options->thinAngle, false);
    auto* daylight = new CCivilGeCompositeCurve3d;
    JoinPoints(points, *daylight);
    if (daylight->NumPoints() != 0)
        SetDayLight(daylight);
    else
        delete daylight;
    return true;
}

bool CCivilGradeCorner::ProjectToSurfaceCutSampled(Tin* surface, double cut, const sitemodel::SampleOptions* options) {
    return ProjectToSurfaceSampled(surface, cut, cut, 1, options);
}

bool CCivilGradeCorner::ProjectToSurfaceFillSampled(Tin* surface, double fill,
                                                    const sitemodel::SampleOptions* options) {
    return ProjectToSurfaceSampled(surface, fill, fill, 2, options);
}

// The same handing over as on the arc: each curve is stored or deleted here, and the callers let
// go of both.
bool CCivilGradeCorner::TakeSampled(CCivilGeCompositeCurve3d* all, CCivilGeCompositeCurve3d* target) {
    if (all->NumPoints() != 0)
        SetDayLight(all);
    else
        delete all;
    if (target->NumPoints() != 0)
        SetTargetLine(target);
    else
        delete target;
    return true;
}

// Corner counterpart of SampleExact. All rays start at the vertex and differ only in direction, so
// one distance and one height describe the target. As there, `plain` must leave a helix as
// daylight and h and dz must describe the same target.
bool CCivilGradeCorner::SampleFan(Tin& surface, const sitemodel::SampleOptions& options,
                                  const std::function<bool()>& plain, double h, double dz) {
    if (!plain() || GetDayLight() == nullptr) return false;
    std::unique_ptr<CCivilGeCurve3d> copy(GetDayLight()->Clone());
    SetDayLight(nullptr);
    const auto* H = dynamic_cast<const CCivilGeHelixSeg*>(copy.get());
    if (H == nullptr) return false;
    // A negative h is the marker for a distance the caller leaves to the exact daylight, whose
    // radius is used. It saves the elevation forms from choosing between cut and fill a second
    // time.
    if (h < 0.0) h = H->Radius();
    AcGeVector3dArray directions;
    GetRayDirections(directions, grade::kDegree);
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    sitemodel::SampledRun run;
    for (int i = 0; i < directions.length(); ++i) {
        const AcGeVector3d dir = AcGeVector3d(directions[i].x, directions[i].y, 0.0).normal();
        // With the vertex as centre and radius 0 the direction to the centre is zero, so the stop
        // at the centre never applies; the slopes of a corner only lead away from it.
        sitemodel::StepExactDayLight(surface, m_vertex, dir * h + AcGeVector3d(0, 0, dz), run,
                                     i + 1 == directions.length(), options, *H, m_vertex, 0.0, *all, *target);
    }
    return TakeSampled(all, target);
}

bool CCivilGradeCorner::ProjectToElevationSampled(double elevation, double fill, double cut, Tin* surface,
                                                  const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr) return false;
    // The -1.0 asks SampleFan for the exact daylight's radius. For a vertex at 10 and elevation 13
    // the height is 3 and the radius is whatever ProjectToElevation worked out for it.
    return SampleFan(
        *surface, *options, [&] { return ProjectToElevation(elevation, fill, cut); }, -1.0, elevation - m_vertex.z);
}

bool CCivilGradeCorner::ProjectToElevationCutSampled(double elevation, double cut, Tin* surface,
                                                     const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr) return false;
    // A failure of the plain cut form, or no daylight from it, ends the call before any ray is
    // cast.
    return SampleFan(
        *surface, *options, [&] { return ProjectToElevationCut(elevation, cut); }, -1.0, elevation - m_vertex.z);
}

bool CCivilGradeCorner::ProjectToElevationFillSampled(double elevation, double fill, Tin* surface,
                                                      const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr) return false;
    // The height is negative where the vertex lies above the elevation: from 15 to 12 it is -3.
    return SampleFan(
        *surface, *options, [&] { return ProjectToElevationFill(elevation, fill); }, -1.0, elevation - m_vertex.z);
}

bool CCivilGradeCorner::ProjectRelativeBySlopeSampled(double relative, double slope, Tin* surface,
                                                      const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr || slope == 0.0) return false;
    // `relative` -2 at slope 0.5 gives a radius of 4 and a height of -2.
    return SampleFan(
        *surface, *options, [&] { return ProjectRelativeBySlope(relative, slope); }, std::fabs(relative / slope),
        relative);
}

bool CCivilGradeCorner::ProjectRelativeByDistanceSampled(double relative, double distance, Tin* surface,
                                                         const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr) return false;
    // Distance and height are passed on as given, the distance being the fan's radius.
    return SampleFan(
        *surface, *options, [&] { return ProjectRelativeByDistance(relative, distance); }, distance, relative);
}

bool CCivilGradeCorner::ProjectDistanceBySlopeSampled(double distance, double slope, Tin* surface,
                                                      const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr) return false;
    // Distance 6 at slope -0.5 puts the arc 6 out and 3 down.
    return SampleFan(
        *surface, *options, [&] { return ProjectDistanceBySlope(distance, slope); }, distance, distance * slope);
}

bool CCivilGradeCorner::ProjectDistanceToElevationSampled(double distance, double elevation, Tin* surface,
                                                          const sitemodel::SampleOptions* options) {
    // All rays leave from one point, so a single height, elevation less the vertex's, does for the
    // whole fan.
    if (surface == nullptr || options == nullptr) return false;
    return SampleFan(
        *surface, *options, [&] { return ProjectDistanceToElevation(distance, elevation); }, distance,
        elevation - m_vertex.z);
}

bool CCivilGradeCorner::ProjectDistanceToRelativeSampled(double distance, double relative, Tin* surface,
                                                         const sitemodel::SampleOptions* options) {
    // Passes on with the two values swapped, as the line and arc forms do.
    return ProjectRelativeByDistanceSampled(relative, distance, surface, options);
}

bool CCivilGradeCorner::ProjectToBoundarySampled(AcDbObjectId boundary, double fill, double cut, Tin* surface,
                                                 const sitemodel::SampleOptions* options) {
    if (surface == nullptr || options == nullptr) return false;
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, boundary, AcDb::kForRead) != Acad::eOk) return false;
    double z = 0.0;
    if (!surface->Interpolate(m_vertex.x, m_vertex.y, z)) {
        curve->close();
        return false;
    }
    const double u = m_vertex.z > z ? -fill : cut;
    // The tolerance is that of the other boundary gradings, while the plain surface forms of the
    // corner compare exactly. The curve has to be closed here too, although the outcome is a
    // success.
    if (std::fabs(m_vertex.z - z) <= kOnGroundAtEnd || u == 0.0) {
        curve->close();
        SetDayLight(nullptr);
        return true;
    }
    AcGeVector3dArray directions;
    GetRayDirections(directions, grade::kDegree);
    auto* all = new CCivilGeCompositeCurve3d;
    auto* target = new CCivilGeCompositeCurve3d;
    sitemodel::SampledRun run;
    bool missed = false;
    for (int i = 0; i < directions.length(); ++i) {
        const AcGeVector3d dir = AcGeVector3d(directions[i].x, directions[i].y, 0.0).normal();
        double m = 0.0;
        // The distance is found per ray, so the target follows the boundary's shape while the
        // slope u stays the same: m = 4 and m = 6 with u = 0.5 give heights of 2 and 3.
        if (!sitemodel::BoundaryDistance(curve, m_vertex, dir, m)) {
            missed = true;
            break;
        }
        // The vertex is both station and centre, so the ground point is not cut short at a radius
        // of 0.
        sitemodel::StepPolylineDayLight(*surface, m_vertex, dir * m + AcGeVector3d(0, 0, m * u), run,
                                        i + 1 == directions.length(), *all, *target, *options, m_vertex, 0.0);
    }
    curve->close();
    // One ray without a boundary point discards the whole fan; a partly built daylight is never
    // stored.
    if (missed) {
        delete all;
        delete target;
        return false;
    }
    return TakeSampled(all, target);
}
