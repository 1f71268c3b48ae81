// Grade arcs: the projections that need no terrain (a parallel helix, or
// a line a degree along a sloped arc), the clipping of daylight pieces,
// the faces, the terrain data and the filing.
#include "sitemodel/model/gradeable.h"

#include "gradeshared.h"
#include "sitemodel/base/filing.h"

#include "dbframe/geometry.h"
#include "dbframe/stream.h"

#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbmain.h"

#include <algorithm>
#include <cmath>

// Runs a slope out from one side of an arc to an elevation, a height difference, a distance or a
// boundary curve, and keeps the line where it ends as the daylight. A projection asks Direction
// which way the slope leaves the arc, builds a concentric helix or a chain of short lines, and
// hands it to SetDayLight. Faces and terrain data are derived from that daylight, so they yield
// nothing until a projection has succeeded. The start and end flags, which a one-way projection
// can clear, tell both whether to reach the ends of the base.
IMPLEMENT_SERIAL(CCivilGradeArc, CCivilGradeSegment, CCivilGradeArc::kVersion)

namespace grade = sitemodel::grade;

namespace {

// Angles of a sampled span closer than this to its end are its end.
constexpr double kArcSpanEnd = 1e-9;


// The vector is flat and not normalized: its length is the plan distance to the centre. Callers
// use the sign of a dot product with it, or its direction as a ray.
AcGeVector3d ToCentre(const AcGePoint2d& c, const AcGePoint3d& p) {
    return AcGeVector3d(c.x - p.x, c.y - p.y, 0.0);
}

// The options a boundary grading samples the arc with.
sitemodel::SampleOptions ArcBoundaryOptions() {
    sitemodel::SampleOptions options;
    options.step = 0.5;
    options.chordTolerance = 0.0001;
    options.thinLength = 2.0;
    options.thinAngle = grade::kDegree;
    return options;
}

} // namespace

// An empty helix stands in for the base, so that the read methods have an object to fill and
// m_base is not null.
CCivilGradeArc::CCivilGradeArc() : m_base(new CCivilGeHelixSeg) {}

// Takes ownership of base, which the destructor deletes, so the caller must not delete it or share
// it with another segment. A null base is replaced by an empty helix.
CCivilGradeArc::CCivilGradeArc(CCivilGeHelixSeg* base, int side)
    : CCivilGradeSegment(side), m_base(base != nullptr ? base : new CCivilGeHelixSeg) {}

CCivilGradeArc::~CCivilGradeArc() {
    delete m_base;
}

CCivilGradeSegment* CCivilGeHelixSeg::CreateGradeSegment(int side) const {
    // The segment gets its own copy of the helix, since it will delete its base while this one
    // lives on.
    return new CCivilGradeArc(new CCivilGeHelixSeg(*this), side);
}

// Works only for a point on the base within kLocalTol, because the direction is derived from the
// tangent there. On failure n is left untouched and callers either give up or skip the point.
bool CCivilGradeArc::Direction(const AcGePoint3d& point, AcGeVector3d& n) const {
    AcGeVector3d tangent;
    if (!m_base->Tangent(point, tangent, grade::kLocalTol)) return false;
    n = GradeDirection(tangent);
    return true;
}

bool CCivilGradeArc::TowardCentre() const {
    // Travelling clockwise, the centre is on the right; travelling counterclockwise, it is on the
    // left. The slope therefore heads inward when clockwise and right are both true or both false.
    return m_base->IsClockWise() == (m_side == kGradeRight);
}

namespace {

// Whether the slope from P along n, run out to Q, passes the centre C.
bool PassesCentre(const AcGePoint2d& C, const AcGePoint3d& P, const AcGePoint3d& Q, const AcGeVector3d& n) {
    if (n.dotProduct(ToCentre(C, P)) <= 0.0) return false;
    return n.dotProduct(ToCentre(C, Q)) <= 0.0;
}

} // namespace

// Offsets both ends by the same run h but with their own height change, then joins them with a
// helix on the base's centre, angles and sense. Fails without touching the daylight if a direction
// is missing or the slope reaches the centre.
bool CCivilGradeArc::ParallelHelix(double h, double dzStart, double dzEnd) {
    const AcGePoint3d P0 = m_base->StartPoint(), P1 = m_base->EndPoint();
    AcGeVector3d n0, n1;
    if (!Direction(P0, n0) || !Direction(P1, n1)) return false;
    const AcGePoint3d Q0 = grade::Offset(P0, n0, h, dzStart), Q1 = grade::Offset(P1, n1, h, dzEnd);
    const AcGePoint2d C = m_base->Center();
    if (PassesCentre(C, P0, Q0, n0)) return false;
    // The radius is measured from Q0 alone; Q1 supplies just the end elevation, as the run is the
    // same at both ends. A base of radius 10 with an outward run of 4 gives radius 14.
    SetDayLight(new CCivilGeHelixSeg(C, std::hypot(Q0.x - C.x, Q0.y - C.y), m_base->StartAngle(), m_base->EndAngle(),
                                     Q0.z, Q1.z, m_base->IsClockWise()));
    return true;
}

// Walks the base between two points on it, projects each sample to the elevation and appends lines
// between neighbouring results to out. Returns true only if at least one line was added. The run
// varies with the base's height, which is why a sloped arc cannot use ParallelHelix here.
bool CCivilGradeArc::SampleToElevation(const AcGePoint3d& from, const AcGePoint3d& to, double elevation, double slope,
                                       CCivilGeCompositeCurve3d& out) const {
    if (slope == 0.0) return false;
    if (!m_base->IsOn(from, AcGeContext::gTol) || !m_base->IsOn(to, AcGeContext::gTol)) return false;
    const AcGePoint2d C = m_base->Center();
    // Positions are measured as sweep from the base's start, so they grow along the arc whichever
    // way it turns and the span can be tested with a plain comparison.
    const double tFrom = m_base->AngleSweep((AcGePoint2d(from.x, from.y) - C).angle());
    double tTo = m_base->AngleSweep((AcGePoint2d(to.x, to.y) - C).angle());
    // The end of the base takes the full sweep directly, because an angle alone cannot tell the
    // end of a full circle from its start.
    if (to.isEqualTo(m_base->EndPoint(), AcGeContext::gTol)) tTo = m_base->Sweep();
    if (tTo <= tFrom) return false;
    // A span shorter than a degree is done in one step. A span of 2.5 degrees is sampled at 0, 1,
    // 2 and 2.5 degrees.
    const double step = std::min(grade::kDegree, tTo - tFrom);
    const double R = m_base->Radius();
    const double a0 = m_base->StartAngle();
    const double sense = m_base->IsClockWise() ? -1.0 : 1.0;
    bool havePrevious = false, added = false;
    AcGePoint3d previous;
    for (int k = 0;; ++k) {
        double t = tFrom + k * step;
        // The tolerance keeps rounding in k * step from leaving a sliver line just before the end.
        // The last sample is then set to the exact end.
        const bool last = t >= tTo - kArcSpanEnd;
        if (last) t = tTo;
        const double a = a0 + sense * t;
        const AcGePoint2d S(C.x + R * std::cos(a), C.y + R * std::sin(a));
        double z = 0.0;
        AcGeVector3d n;
        if (m_base->Elevation(S, z)) {
            const AcGePoint3d P(S.x, S.y, z);
            if (Direction(P, n)) {
                const double dz = elevation - z;
                // The slope is rise over run and its sign is dropped: a height difference of 3 at
                // slope 0.5 gives a run of 6. The direction up or down comes from dz.
                const double h = std::fabs(dz / slope);
                const bool toward = n.dotProduct(ToCentre(C, P)) > 0.0;
                // An inward slope longer than the radius would come out on the far side of the
                // centre, so that sample is dropped. The next line then joins the accepted samples
                // on either side of the gap.
                if (!(toward && h > R)) {
                    const AcGePoint3d Q = grade::Offset(P, n, h, dz);
                    if (havePrevious) {
                        out.AppendLine(previous, Q);
                        added = true;
                    }
                    previous = Q;
                    havePrevious = true;
                }
            }
        }
        if (last) break;
    }
    return added;
}

// Uses the cut slope where the target elevation is above the base and the fill slope where it is
// below. A base that passes through the elevation is split there, so one daylight can hold both
// kinds.
bool CCivilGradeArc::ProjectToElevation(double elevation, double fill, double cut) {
    const AcGePoint3d P0 = m_base->StartPoint(), P1 = m_base->EndPoint();
    AcGeVector3d n;
    if (!Direction(P0, n) || !Direction(P1, n)) return false;
    const double dz0 = elevation - m_base->StartElev(), dz1 = elevation - m_base->EndElev();
    AcGePoint3d Pm;
    // Opposite signs mean the elevation lies strictly between the ends. A base from 8 to 12 with
    // target 10 gives 2 and -2, hence a crossing; a base that only touches 10 at one end does not
    // cross.
    const bool crossing = dz0 * dz1 < 0.0;
    if (crossing && !m_base->GetPointAtElev(Pm, elevation)) return false;
    // On a level base the run is the same all along, so a true helix replaces the chain of lines.
    if (m_base->StartElev() == m_base->EndElev()) {
        const double slope = dz0 > 0.0 ? cut : fill;
        if (slope == 0.0) return false;
        return ParallelHelix(std::fabs(dz0) / slope, dz0, dz1);
    }
    auto* chain = new CCivilGeCompositeCurve3d;
    bool done = false;
    if (crossing) {
        // Both halves are sampled before the results are combined, so a failure in one does not
        // stop the other. They meet at Pm, where the height difference and so the run come to
        // zero.
        const bool first = SampleToElevation(P0, Pm, elevation, dz0 > 0.0 ? cut : fill, *chain);
        const bool second = SampleToElevation(Pm, P1, elevation, dz1 > 0.0 ? cut : fill, *chain);
        done = first || second;
    } else {
        done = SampleToElevation(P0, P1, elevation, dz0 > 0.0 ? cut : fill, *chain);
    }
    if (!done) {
        // The chain is still owned here until SetDayLight takes it, so the failing path has to
        // delete it.
        delete chain;
        return false;
    }
    SetDayLight(chain);
    return true;
}

// Grades only the part of the base that lies below the elevation when cut is true, or above it
// when false. Fails if no such part exists, which includes a base lying exactly at the elevation.
bool CCivilGradeArc::ProjectToElevationOneWay(double elevation, double slope, bool cut) {
    if (slope == 0.0) return false;
    AcGePoint3d from = m_base->StartPoint(), to = m_base->EndPoint();
    AcGeVector3d n;
    if (!Direction(from, n) || !Direction(to, n)) return false;
    double dz0 = elevation - m_base->StartElev();
    const double dz1 = elevation - m_base->EndElev();
    if (cut ? (dz0 <= 0.0 && dz1 <= 0.0) : (dz0 >= 0.0 && dz1 >= 0.0)) return false;
    if (dz0 * dz1 < 0.0) {
        AcGePoint3d Pm;
        if (!m_base->GetPointAtElev(Pm, elevation)) return false;
        // Keeps the half that needs this kind of slope and moves its other end to the crossing.
        // The flag at that end is cleared so the faces are not carried on to the base's end. For a
        // base from 8 to 12 and target 10, a cut keeps the first half and clears the end flag.
        if (cut ? dz0 > 0.0 : dz0 < 0.0) {
            to = Pm;
            m_endFlag = false;
        } else {
            from = Pm;
            dz0 = 0.0;
            m_startFlag = false;
        }
    }
    if (m_base->StartElev() != m_base->EndElev()) {
        auto* chain = new CCivilGeCompositeCurve3d;
        if (!SampleToElevation(from, to, elevation, slope, *chain)) {
            delete chain;
            return false;
        }
        SetDayLight(chain);
        return true;
    }
    return ParallelHelix(std::fabs(dz0) / slope, dz0, dz1);
}

bool CCivilGradeArc::ProjectToElevationCut(double elevation, double cut) {
    return ProjectToElevationOneWay(elevation, cut, true);
}

bool CCivilGradeArc::ProjectToElevationFill(double elevation, double fill) {
    return ProjectToElevationOneWay(elevation, fill, false);
}

// The sign of relative decides up or down, while the slope's sign is ignored: -3 at slope 0.5 runs
// out 6 and drops 3. Zero in either is refused, the slope because it is a divisor.
bool CCivilGradeArc::ProjectRelativeBySlope(double relative, double slope) {
    if (relative == 0.0 || slope == 0.0) return false;
    return ParallelHelix(std::fabs(relative / slope), relative, relative);
}

bool CCivilGradeArc::ProjectRelativeByDistance(double relative, double distance) {
    if (relative == 0.0) return false;
    return ParallelHelix(distance, relative, relative);
}

// Here the sign of the slope decides up or down: a distance of 10 at -0.25 drops 2.5. A zero slope
// is allowed and gives an offset at the base's own heights.
bool CCivilGradeArc::ProjectDistanceBySlope(double distance, double slope) {
    return ParallelHelix(distance, distance * slope, distance * slope);
}

// Each end gets its own height difference, so the daylight is level at the elevation even when the
// base is sloped. The steepness then differs from one end to the other.
bool CCivilGradeArc::ProjectDistanceToElevation(double distance, double elevation) {
    return ParallelHelix(distance, elevation - m_base->StartElev(), elevation - m_base->EndElev());
}

bool CCivilGradeArc::ProjectDistanceToRelative(double distance, double relative) {
    return ProjectRelativeByDistance(relative, distance);
}

// Projects sampled points of the base onto the boundary curve and joins them with lines. One
// sample that misses the boundary or passes the centre fails the whole projection, whereas a
// sample with no direction is merely skipped.
bool CCivilGradeArc::ProjectToBoundary(AcDbObjectId boundary, double slope) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, boundary, AcDb::kForRead) != Acad::eOk) return false;
    const sitemodel::SampleOptions options = ArcBoundaryOptions();
    AcGePoint3dArray samples, points;
    sitemodel::SampleHelixByChord(*m_base, options, samples);
    const AcGePoint2d C = m_base->Center();
    bool failed = false;
    for (const AcGePoint3d& P : samples) {
        AcGeVector3d n;
        if (!Direction(P, n)) continue;
        double m = 0.0;
        if (!sitemodel::BoundaryDistance(curve, P, n, m)) {
            failed = true;
            break;
        }
        const AcGePoint3d Q = grade::Offset(P, n, m, m * slope);
        if (PassesCentre(C, P, Q, n)) {
            failed = true;
            break;
        }
        points.append(Q);
    }
    // The boundary stays open through the sampling loop, and failures leave by break rather than
    // return so that this close is reached on every path.
    curve->close();
    if (failed) return false;
    // Simplifying before the chain is built keeps nearly straight runs of close samples from
    // becoming many tiny lines.
    Tarvel::simplifyPointArray(points, options.thinLength, options.thinAngle, false);
    auto* chain = new CCivilGeCompositeCurve3d;
    for (int i = 0; i + 1 < points.length(); ++i)
        chain->AppendLine(points[i], points[i + 1]);
    if (chain->NumPoints() != 0)
        SetDayLight(chain);
    else
        delete chain;
    return true;
}

// Returns a new curve for the stretch covered by piece: part of target where target lies between
// piece and the base, otherwise a copy of piece. The inputs are not altered, and fromTarget tells
// which was used. If either input is null the result is null and fromTarget is not set.
CCivilGeCurve3d* CCivilGradeArc::ClipCurve(CCivilGeCurve3d* target, CCivilGeCurve3d* piece, bool& fromTarget) {
    if (target == nullptr || piece == nullptr) return nullptr;
    const AcGePoint2d C = m_base->Center();
    // The ray looks from the daylight back toward the base: away from the centre when the slope
    // runs inward, toward it when the slope runs outward.
    const double sense = TowardCentre() ? -1.0 : 1.0;
    auto ray = [&](const AcGePoint3d& p) { return ToCentre(C, p) * sense; };
    AcGePoint3d hit;
    // The midpoint alone decides which curve wins, so piece should not need both curves along its
    // length.
    const AcGePoint3d mid = piece->MidPoint();
    if (!target->IntersectRayWith(mid, ray(mid), AcGePlane::kXYPlane, hit)) {
        fromTarget = false;
        return piece->Clone();
    }
    fromTarget = true;
    // The target's own ends are the starting values, and the rays from the piece's ends move them
    // to where they meet the target.
    AcGePoint3d s = target->StartPoint(), e = target->EndPoint();
    target->IntersectRayWith(piece->StartPoint(), ray(piece->StartPoint()), AcGePlane::kXYPlane, s);
    target->IntersectRayWith(piece->EndPoint(), ray(piece->EndPoint()), AcGePlane::kXYPlane, e);
    CCivilGeCurve3d* clone = target->Clone();
    // A composite is cut back through its members by trimming, while a single curve has its ends
    // set directly.
    if (dynamic_cast<CCivilGeCompositeCurve3d*>(clone) != nullptr) {
        clone->TrimStart(s, AcGeContext::gTol);
        clone->TrimEnd(e, AcGeContext::gTol);
    } else {
        clone->SetStartPoint(s);
        clone->SetEndPoint(e);
    }
    return clone;
}

// Does the work of ClipCurve for the stretch of piece between from and to. A copy of piece is also
// cut to that stretch, and from and to are the starting values for the ends on target.
CCivilGeCurve3d* CCivilGradeArc::ClipCurveBetween(CCivilGeCurve3d* target, CCivilGeCurve3d* piece, AcGePoint3d from,
                                                  AcGePoint3d to, bool& fromTarget) {
    if (target == nullptr || piece == nullptr) return nullptr;
    const AcGePoint2d C = m_base->Center();
    const double sense = TowardCentre() ? -1.0 : 1.0;
    auto ray = [&](const AcGePoint3d& p) { return ToCentre(C, p) * sense; };
    AcGePoint3d mid;
    // The test point should lie within the stretch; the midpoint of the whole piece serves when
    // none can be found there.
    if (!piece->MidPoint(from, to, mid)) mid = piece->MidPoint();
    AcGePoint3d hit;
    if (!target->IntersectRayWith(mid, ray(mid), AcGePlane::kXYPlane, hit)) {
        fromTarget = false;
        CCivilGeCurve3d* clone = piece->Clone();
        clone->SetStartPoint(from);
        clone->SetEndPoint(to);
        return clone;
    }
    fromTarget = true;
    AcGePoint3d s = from, e = to;
    target->IntersectRayWith(from, ray(from), AcGePlane::kXYPlane, s);
    target->IntersectRayWith(to, ray(to), AcGePlane::kXYPlane, e);
    CCivilGeCurve3d* clone = target->Clone();
    if (dynamic_cast<CCivilGeCompositeCurve3d*>(clone) != nullptr) {
        clone->TrimEnd(e, AcGeContext::gTol);
        clone->TrimStart(s, AcGeContext::gTol);
    } else {
        clone->SetEndPoint(e);
        clone->SetStartPoint(s);
    }
    return clone;
}

// Fills points with alternating entries, a foot on the base and then its daylight point, in order
// along the arc. DrawArcFaces and AddTinData both rely on this pairing, so points must be appended
// two at a time.
void CCivilGradeArc::CollectFacePairs(const CCivilGeHelixSeg& dayLight, bool toStart, bool toEnd,
                                      AcGePoint3dArray& points) const {
    const double sweep = dayLight.Sweep();
    if (sweep == 0.0) return;
    // The count is rounded down, so steps are a degree or slightly more: 90.5 degrees gives 90
    // steps of about 1.006. A sweep under two degrees gives one step, for which the two pairs of
    // ends are enough.
    const int n = static_cast<int>(sweep / std::min(grade::kDegree, sweep));
    if (n <= 1) {
        points.append(m_base->StartPoint());
        points.append(dayLight.StartPoint());
        points.append(m_base->EndPoint());
        points.append(dayLight.EndPoint());
        return;
    }
    const double step = sweep / n * (dayLight.IsClockWise() ? -1.0 : 1.0);
    // The daylight's centre is used with the base's radius to find the feet, which depends on the
    // two arcs being concentric, as ParallelHelix makes them.
    const AcGePoint2d Cd = dayLight.Center();
    const double R = m_base->Radius();
    // Where a joint trimmed the daylight back short of a base end, the
    // faces still reach that end: the base from the daylight end's foot to
    // the base's end, a point a degree, is paired with the daylight's end.
    auto fanToBase = [&](const AcGePoint3d& day, const AcGePoint3d& foot, bool atEnd) {
        const AcGePoint3d end = atEnd ? m_base->EndPoint() : m_base->StartPoint();
        if (foot.isEqualTo(end, AcGeContext::gTol)) return;
        const double whole = m_base->Sweep();
        const double t = m_base->AngleSweep((AcGePoint2d(day.x, day.y) - Cd).angle());
        const double from = atEnd ? t : 0.0, to = atEnd ? whole : t;
        // Nothing is left to fan when the daylight reaches the base's end, or when its own end
        // lies beyond the base's sweep.
        if (!(to > from) || t > whole) return;
        const int steps = static_cast<int>(std::ceil((to - from) / grade::kDegree));
        const double sense = m_base->IsClockWise() ? -1.0 : 1.0;
        // The foot itself is skipped, as the main sequence supplies it: the start fan stops one
        // short of it and the end fan begins one after it. A gap of 2.5 degrees at the end takes
        // three steps, the last exactly on the base's end.
        for (int j = atEnd ? 1 : 0; j <= (atEnd ? steps : steps - 1); ++j) {
            AcGePoint3d F = j == steps ? m_base->EndPoint() : m_base->StartPoint();
            if (j != 0 && j != steps) {
                const double a = m_base->StartAngle() + sense * (from + (to - from) * j / steps);
                F.set(Cd.x + R * std::cos(a), Cd.y + R * std::sin(a), m_base->StartElev());
                double z = F.z;
                if (m_base->Elevation(AcGePoint2d(F.x, F.y), z)) F.z = z;
            }
            points.append(F);
            points.append(day);
        }
    };
    double a = dayLight.StartAngle();
    {
        const AcGePoint2d F(Cd.x + R * std::cos(a), Cd.y + R * std::sin(a));
        double z = m_base->StartElev();
        m_base->Elevation(F, z);
        // The start fan has to come before the first pair and the end fan after the last, or the
        // faces and the terrain ring would double back.
        if (toStart) fanToBase(dayLight.StartPoint(), AcGePoint3d(F.x, F.y, z), false);
        points.append(AcGePoint3d(F.x, F.y, z));
        points.append(dayLight.StartPoint());
    }
    for (int k = 0; k < n; ++k) {
        a += step;
        const AcGeVector3d direction(std::cos(a), std::sin(a), 0.0);
        const AcGePoint2d F(Cd.x + R * direction.x, Cd.y + R * direction.y);
        double zf = 0.0, zd = 0.0;
        AcGePoint3d D;
        // A step without both a foot and a daylight point is dropped whole, which keeps the pairs
        // aligned; the next face then spans the gap.
        if (!m_base->Elevation(F, zf)) continue;
        if (!dayLight.IntersectRayWith(AcGePoint3d(Cd.x, Cd.y, 0.0), direction, AcGePlane::kXYPlane, D)) continue;
        if (!dayLight.Elevation(AcGePoint2d(D.x, D.y), zd)) continue;
        points.append(AcGePoint3d(F.x, F.y, zf));
        points.append(AcGePoint3d(D.x, D.y, zd));
    }
    if (toEnd && points.length() >= 2) {
        // Entries come in pairs, so the second to last is the foot of the last pair.
        const AcGePoint3d lastFoot = points[points.length() - 2];
        fanToBase(dayLight.EndPoint(), lastFoot, true);
    }
}

void CCivilGradeArc::DrawArcFaces(Tarvel::CStreamAcad* stream, const CCivilGeHelixSeg& dayLight, bool toStart,
                                  bool toEnd) const {
    AcGePoint3dArray pairs;
    CollectFacePairs(dayLight, toStart, toEnd, pairs);
    // Neighbouring quads share a pair. The last two corners are swapped to go round the quad:
    // foot, daylight, next daylight, next foot. Six entries give two faces.
    for (int i = 0; i + 3 < pairs.length(); i += 2)
        sitemodel::DrawQuadFace(stream, pairs[i], pairs[i + 1], pairs[i + 3], pairs[i + 2]);
}

void CCivilGradeArc::DrawFaces(Tarvel::CStreamAcad* stream) {
    const CCivilGeCurve3d* dayLight = GetDayLight();
    if (dayLight == nullptr || !sitemodel::IsNonPlanView(stream)) return;
    if (const auto* helix = dynamic_cast<const CCivilGeHelixSeg*>(dayLight)) {
        DrawArcFaces(stream, *helix, m_startFlag, m_endFlag);
        return;
    }
    const auto* chain = dynamic_cast<const CCivilGeCompositeCurve3d*>(dayLight);
    if (chain == nullptr) return;
    AcArray<CCivilGeCurve3d*> members;
    chain->GetCurves(members);
    const int count = members.length();
    for (int k = 0; k < count; ++k) {
        const AcGePoint3d ms = members[k]->StartPoint(), me = members[k]->EndPoint();
        // Inner joints of the chain take the base point closest in plan as their foot, since the
        // chain keeps only the daylight side.
        const AcGePoint3d Fa =
            k == 0 ? m_base->StartPoint() : m_base->ProjClosestPointTo(ms, AcGeVector3d::kZAxis, AcGeContext::gTol);
        const AcGePoint3d Fb = grade::FaceClosesOnBaseEnd(k, count, m_endFlag)
                                   ? m_base->EndPoint()
                                   : m_base->ProjClosestPointTo(me, AcGeVector3d::kZAxis, AcGeContext::gTol);
        if (dynamic_cast<const CCivilGeLineSeg3d*>(members[k]) != nullptr)
            sitemodel::DrawQuadFace(stream, Fa, ms, me, Fb);
        else if (const auto* helix = dynamic_cast<const CCivilGeHelixSeg*>(members[k]))
            DrawArcFaces(stream, *helix, k == 0 && m_startFlag, grade::FaceClosesOnBaseEnd(k, count, m_endFlag));
    }
}

Acad::ErrorStatus CCivilGradeArc::Draw(Tarvel::CStreamAcad* stream, CCivilSlopePattern* pattern) {
    DrawFaces(stream);
    DrawSlopePattern(stream, pattern);
    DrawEnds(stream);
    m_base->Draw(stream);
    if (GetDayLight() != nullptr) GetDayLight()->Draw(stream);
    return Acad::eOk;
}

// Adds one closed outline and the lines across the slope. Every array added is a separate
// allocation passed on to the lists, so the break lines and boundaries can be freed independently.
void CCivilGradeArc::AddTinData(AcGePoint3dArray& points, AcArray<AcGePoint3dArray*>& breakLines,
                                AcArray<AcGePoint3dArray*>& boundaries) {
    const CCivilGeCurve3d* dayLight = GetDayLight();
    if (dayLight == nullptr) return;
    // Remembers where this segment's break lines begin, so the outline can be put ahead of its
    // cross lines once they are known.
    const int k0 = breakLines.length();
    AcGePoint3dArray B, D;
    auto addPair = [&](const AcGePoint3d& f, const AcGePoint3d& d) {
        B.append(f);
        D.append(d);
        auto* line = new AcGePoint3dArray;
        line->append(f);
        line->append(d);
        breakLines.append(line);
    };
    auto addPairs = [&](const CCivilGeHelixSeg& helix, bool toStart, bool toEnd) {
        AcGePoint3dArray pairs;
        CollectFacePairs(helix, toStart, toEnd, pairs);
        for (int i = 0; i + 1 < pairs.length(); i += 2)
            addPair(pairs[i], pairs[i + 1]);
    };
    if (const auto* helix = dynamic_cast<const CCivilGeHelixSeg*>(dayLight)) {
        addPairs(*helix, m_startFlag, m_endFlag);
    } else if (const auto* chain = dynamic_cast<const CCivilGeCompositeCurve3d*>(dayLight)) {
        AcArray<CCivilGeCurve3d*> members;
        chain->GetCurves(members);
        const int count = members.length();
        for (int k = 0; k < count; ++k) {
            const AcGePoint3d ms = members[k]->StartPoint(), me = members[k]->EndPoint();
            if (const auto* member = dynamic_cast<const CCivilGeHelixSeg*>(members[k])) {
                addPairs(*member, k == 0 && m_startFlag, grade::FaceClosesOnBaseEnd(k, count, m_endFlag));
                continue;
            }
            const AcGePoint3d Fa = k == 0 ? m_base->StartPoint()
                                          : m_base->ProjClosestPointTo(ms, AcGeVector3d::kZAxis, AcGeContext::gTol);
            const AcGePoint3d Fb = grade::FaceClosesOnBaseEnd(k, count, m_endFlag)
                                       ? m_base->EndPoint()
                                       : m_base->ProjClosestPointTo(me, AcGeVector3d::kZAxis, AcGeContext::gTol);
            for (const auto& [foot, day] : {std::pair(Fa, ms), std::pair(Fb, me)}) {
                const CCivilGeLineSeg3d across(foot, day);
                AcArray<AcGePoint3d> crossings;
                dayLight->IntersectWith(&across, AcGePlane::kXYPlane, crossings);
                // A cross line normally meets the daylight once, at its own far end. Two or more
                // hits mean it cuts the daylight elsewhere, so it is left out.
                if (crossings.length() < 2) addPair(foot, day);
            }
        }
    } else {
        return;
    }
    // The ring runs forward along the feet and back along the daylight; without the reversal its
    // sides would cross.
    D.reverse();
    const AcGeTol same(grade::kSamePoint, grade::kSamePoint);
    for (AcGePoint3d& d : D) {
        for (const AcGePoint3d& f : B) {
            if (!d.isEqualTo(f, same)) continue;
            AcGeVector3d n;
            // Where the slope has no run, daylight and base coincide and the ring would touch
            // itself. The daylight point is moved slightly down the grading direction; the cross
            // lines already hold copies and keep the unmoved point.
            if (Direction(d, n)) d += n * grade::kMoveAside;
            break;
        }
    }
    AcGePoint3dArray ring(B);
    ring.append(D);
    points.append(ring);
    breakLines.insertAt(k0, new AcGePoint3dArray(ring));
    boundaries.append(new AcGePoint3dArray(ring));
}

Acad::ErrorStatus CCivilGradeArc::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilGradeSegment::DwgInFieldsNoVersion(filer); es != Acad::eOk) return es;
    return m_base->DwgInFieldsNoVersion(filer);
}

// Reads the common segment fields, this class's version and the helix, in the order DwgOutFields
// writes them. A change to one must be matched in the other, and an error stops the reading at
// once.
Acad::ErrorStatus CCivilGradeArc::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilGradeSegment::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    return m_base->DwgInFields(filer);
}

Acad::ErrorStatus CCivilGradeArc::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilGradeSegment::DwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kVersion);
    m_base->DwgOutFields(filer);
    return filer->filerStatus();
}
