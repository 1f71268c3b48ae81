// Grade corners: the fan about a vertex graded to an elevation, a
// distance or a boundary, its faces, slope hatching, terrain data and
// filing.
#include "sitemodel/model/gradeable.h"

#include "gradeshared.h"
#include "sitemodel/base/filing.h"
#include "sitemodel/model/slopepattern.h"

#include "dbframe/geometry.h"
#include "dbframe/stream.h"

#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbmain.h"

#include <algorithm>
#include <cmath>

using Tarvel::CCivilObject;

// Grades the wedge about one vertex. The projections to an elevation, height or distance work out
// a plan radius and an end height and pass them to Fan, which stores an arc about the vertex as
// the daylight; the boundary projection stores a chain of lines instead. Drawing, hatching and
// terrain data read that stored daylight back, tell its two forms apart by dynamic_cast where they
// need to, and do nothing while there is none. The vertex, the two angles and the turning
// direction are shared by all these steps and are what the filing stores.
IMPLEMENT_SERIAL(CCivilGradeCorner, CCivilGradeable, CCivilGradeCorner::kVersion)

namespace grade = sitemodel::grade;

namespace {

// Smallest height difference the one-way elevation and relative gradings
// of a corner act on.
constexpr double kCornerLeastRise = 1e-4;
// A remainder of the fan below this after whole steps adds no end ray.
constexpr double kFanRemainder = 1e-6;
// The boundary grading's thinning.
constexpr double kFanThinLength = 1.0;

// A unit vector in the XY plane for an angle in radians, so a distance taken along it is a plan
// distance.
AcGeVector3d FanDirection(double angle) {
    return AcGeVector3d(std::cos(angle), std::sin(angle), 0.0);
}

} // namespace

double CCivilGradeCorner::Sweep() const {
    return sitemodel::SweepAngle(m_startAngle, m_endAngle, m_clockwise);
}

// Replaces the daylight with an arc of plan radius r that is level, since z is passed for both
// ends. There is no failing case here, so callers must rule out a zero slope before they divide by
// it.
bool CCivilGradeCorner::Fan(double r, double z) {
    SetDayLight(new CCivilGeHelixSeg(AcGePoint2d(m_vertex.x, m_vertex.y), r, m_startAngle, m_endAngle, z, z,
                                     m_clockwise));
    return true;
}

// The height difference picks the slope: a target above the vertex uses cut, one below uses fill.
// From a vertex at 100 to elevation 104 with cut 0.5 the radius is 4 / 0.5 = 8. A target level
// with the vertex or a zero slope fails and leaves the daylight as it was.
bool CCivilGradeCorner::ProjectToElevation(double elevation, double fill, double cut) {
    const double dz = elevation - m_vertex.z;
    if (dz == 0.0) return false;
    const double slope = dz > 0.0 ? cut : fill;
    if (slope == 0.0) return false;
    return Fan(std::fabs(dz / slope), elevation);
}

// Acts only on a target above the vertex by more than kCornerLeastRise.
bool CCivilGradeCorner::ProjectToElevationCut(double elevation, double cut) {
    const double dz = elevation - m_vertex.z;
    if (!(std::fabs(dz) > kCornerLeastRise && dz > 0.0) || cut == 0.0) return false;
    return Fan(std::fabs(dz / cut), elevation);
}

// Acts only on a target below the vertex; the absolute value keeps the radius positive, so a dz of
// -3 at fill 0.5 gives 6.
bool CCivilGradeCorner::ProjectToElevationFill(double elevation, double fill) {
    const double dz = elevation - m_vertex.z;
    if (!(std::fabs(dz) > kCornerLeastRise && dz < 0.0) || fill == 0.0) return false;
    return Fan(std::fabs(dz / fill), elevation);
}

// The sign of relative survives only in the end height: -2 at slope 0.25 reaches out 8 and ends 2
// below the vertex.
bool CCivilGradeCorner::ProjectRelativeBySlope(double relative, double slope) {
    if (!(std::fabs(relative) > kCornerLeastRise) || slope == 0.0) return false;
    return Fan(std::fabs(relative / slope), m_vertex.z + relative);
}

bool CCivilGradeCorner::ProjectRelativeByDistance(double relative, double distance) {
    return Fan(distance, m_vertex.z + relative);
}

// The slope carries the direction here: distance 10 at slope -0.5 ends 5 below the vertex.
bool CCivilGradeCorner::ProjectDistanceBySlope(double distance, double slope) {
    return Fan(distance, m_vertex.z + distance * slope);
}

bool CCivilGradeCorner::ProjectDistanceToElevation(double distance, double elevation) {
    return Fan(distance, elevation);
}

bool CCivilGradeCorner::ProjectDistanceToRelative(double distance, double relative) {
    return ProjectRelativeByDistance(relative, distance);
}

// Appends directions in turning order, start side first, so that points cast along them form a
// path across the fan. A step of zero or less adds nothing.
void CCivilGradeCorner::GetRayDirections(AcGeVector3dArray& out, const double& step) const {
    const double sweep = Sweep();
    if (step <= 0.0) return;
    const int k = static_cast<int>(sweep / step);
    const double remainder = sweep - k * step;
    // A sweep of 10.5 steps gives the start ray, ten stepped rays and the end ray, twelve in all.
    // When the steps fill the sweep the last one already lies on the end side, and the remainder
    // test keeps that ray from being added twice. With fewer than two whole steps only the two
    // side rays are used.
    if (k > 1) {
        const double turn = m_clockwise ? -step : step;
        out.append(FanDirection(m_startAngle));
        for (int i = 1; i <= k; ++i)
            out.append(FanDirection(m_startAngle + i * turn));
        if (remainder > kFanRemainder) out.append(FanDirection(m_endAngle));
        return;
    }
    out.append(FanDirection(m_startAngle));
    out.append(FanDirection(m_endAngle));
}

// Casts the fan's rays at the boundary and joins the hits with lines, each hit raised by its own
// distance times slope. One ray that misses fails the whole projection and keeps the old daylight.
bool CCivilGradeCorner::ProjectToBoundary(AcDbObjectId boundary, double slope) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, boundary, AcDb::kForRead) != Acad::eOk) return false;
    AcGeVector3dArray directions;
    GetRayDirections(directions, grade::kDegree);
    AcGePoint3dArray points;
    bool failed = false;
    for (const AcGeVector3d& dir : directions) {
        double m = 0.0;
        if (!sitemodel::BoundaryDistance(curve, m_vertex, dir, m)) {
            // Leave the loop, not the method: the curve is open and still has to reach its close.
            failed = true;
            break;
        }
        points.append(AcGePoint3d(m_vertex.x + dir.x * m, m_vertex.y + dir.y * m, m_vertex.z + m * slope));
    }
    curve->close();
    if (failed) return false;
    Tarvel::simplifyPointArray(points, kFanThinLength, grade::kDegree, false);
    auto* chain = new CCivilGeCompositeCurve3d;
    for (int i = 0; i + 1 < points.length(); ++i)
        chain->AppendLine(points[i], points[i + 1]);
    if (chain->NumPoints() != 0)
        SetDayLight(chain);
    else
        delete chain;
    return true;
}

// Looks from the piece back towards the vertex. If the ray from the piece's middle meets the
// target, the result is a copy of the target cut to the piece's width, otherwise a copy of the
// piece. fromTarget reports which, and is not set when a null curve gives a null result. The
// caller owns the copy.
CCivilGeCurve3d* CCivilGradeCorner::ClipCurve(CCivilGeCurve3d* target, CCivilGeCurve3d* piece, bool& fromTarget) {
    if (target == nullptr || piece == nullptr) return nullptr;
    auto toward = [&](const AcGePoint3d& p) { return AcGeVector3d(m_vertex.x - p.x, m_vertex.y - p.y, 0.0); };
    const AcGePoint3d mid = piece->MidPoint();
    AcGePoint3d hit;
    if (!target->IntersectRayWith(mid, toward(mid), AcGePlane::kXYPlane, hit)) {
        fromTarget = false;
        return piece->Clone();
    }
    fromTarget = true;
    AcGePoint3d s = target->StartPoint(), e = target->EndPoint();
    target->IntersectRayWith(piece->StartPoint(), toward(piece->StartPoint()), AcGePlane::kXYPlane, s);
    target->IntersectRayWith(piece->EndPoint(), toward(piece->EndPoint()), AcGePlane::kXYPlane, e);
    CCivilGeCurve3d* clone = target->Clone();
    clone->SetStartPoint(s);
    clone->SetEndPoint(e);
    return clone;
}

// As ClipCurve, but for the stretch of the piece between from and to. The middle of that stretch
// makes the choice, or the middle of the whole piece if the stretch has none, and a copied piece
// is cut to from and to.
CCivilGeCurve3d* CCivilGradeCorner::ClipCurveBetween(CCivilGeCurve3d* target, CCivilGeCurve3d* piece,
                                                     AcGePoint3d from, AcGePoint3d to, bool& fromTarget) {
    if (target == nullptr || piece == nullptr) return nullptr;
    auto toward = [&](const AcGePoint3d& p) { return AcGeVector3d(m_vertex.x - p.x, m_vertex.y - p.y, 0.0); };
    AcGePoint3d mid;
    if (!piece->MidPoint(from, to, mid)) mid = piece->MidPoint();
    AcGePoint3d hit;
    if (!target->IntersectRayWith(mid, toward(mid), AcGePlane::kXYPlane, hit)) {
        fromTarget = false;
        CCivilGeCurve3d* clone = piece->Clone();
        clone->SetStartPoint(from);
        clone->SetEndPoint(to);
        return clone;
    }
    fromTarget = true;
    AcGePoint3d s = from, e = to;
    target->IntersectRayWith(from, toward(from), AcGePlane::kXYPlane, s);
    target->IntersectRayWith(to, toward(to), AcGePlane::kXYPlane, e);
    CCivilGeCurve3d* clone = target->Clone();
    clone->SetStartPoint(s);
    clone->SetEndPoint(e);
    return clone;
}

Acad::ErrorStatus CCivilGradeCorner::Draw(Tarvel::CStreamAcad* stream, CCivilSlopePattern* pattern) {
    DrawFaces(stream);
    DrawSlopePattern(stream, pattern);
    if (GetDayLight() != nullptr) GetDayLight()->Draw(stream);
    return Acad::eOk;
}

void CCivilGradeCorner::DrawFanFaces(Tarvel::CStreamAcad* stream, const CCivilGeHelixSeg& dayLight) const {
    const double sweep = sitemodel::SweepAngle(dayLight.StartAngle(), dayLight.EndAngle(), dayLight.IsClockWise());
    if (sweep == 0.0) return;
    // The min keeps the divisor no larger than the sweep, so n does not come out as zero: a sweep
    // of 3.5 kDegree gives 3 slightly wider steps, and one below kDegree gives 1, drawn as a
    // single triangle.
    const int n = static_cast<int>(sweep / std::min(grade::kDegree, sweep));
    if (n <= 1) {
        sitemodel::DrawTriangleFace(stream, m_vertex, dayLight.StartPoint(), dayLight.EndPoint());
        return;
    }
    const double step = (dayLight.StartAngle() < dayLight.EndAngle() ? 1.0 : -1.0) * sweep / n;
    double a = dayLight.StartAngle();
    AcGePoint3d previous = dayLight.StartPoint();
    for (int k = 0; k < n; ++k) {
        a += step;
        AcGePoint3d hit;
        double z = 0.0;
        // On a miss previous is kept, so the next triangle spans the gap instead of leaving a
        // hole.
        if (!dayLight.IntersectRayWith(m_vertex, FanDirection(a), AcGePlane::kXYPlane, hit)) continue;
        if (!dayLight.Elevation(AcGePoint2d(hit.x, hit.y), z)) continue;
        const AcGePoint3d next(hit.x, hit.y, z);
        sitemodel::DrawTriangleFace(stream, m_vertex, previous, next);
        previous = next;
    }
}

// A plan view gets no faces. In a chain an arc gets its own fan and a line one triangle; other
// members are passed over.
void CCivilGradeCorner::DrawFaces(Tarvel::CStreamAcad* stream) {
    const CCivilGeCurve3d* dayLight = GetDayLight();
    if (dayLight == nullptr || !sitemodel::IsNonPlanView(stream)) return;
    if (const auto* helix = dynamic_cast<const CCivilGeHelixSeg*>(dayLight)) {
        DrawFanFaces(stream, *helix);
        return;
    }
    const auto* chain = dynamic_cast<const CCivilGeCompositeCurve3d*>(dayLight);
    if (chain == nullptr) return;
    AcArray<CCivilGeCurve3d*> members;
    chain->GetCurves(members);
    for (const CCivilGeCurve3d* member : members) {
        if (const auto* helix = dynamic_cast<const CCivilGeHelixSeg*>(member))
            DrawFanFaces(stream, *helix);
        else if (dynamic_cast<const CCivilGeLineSeg3d*>(member) != nullptr)
            sitemodel::DrawTriangleFace(stream, m_vertex, member->StartPoint(), member->EndPoint());
    }
}

void CCivilGradeCorner::DrawSlopePattern(Tarvel::CStreamAcad* stream, CCivilSlopePattern* pattern) {
    const CCivilGeCurve3d* dayLight = GetDayLight();
    if (dayLight == nullptr || pattern == nullptr) return;
    const double sweep = Sweep();
    const int N = pattern->DivideCount();
    // Half the spacing of the long lines, since short ones go between them. AngleSpacing sets the
    // least value: over a sweep of 90 degrees, DivideCount 4 gives 11.25, and an AngleSpacing
    // worth 30 degrees raises that to 15.
    double d = N > 0 ? sweep / (2.0 * N) : 0.0;
    if (pattern->AngleSpacing() / 2.0 >= d) d = pattern->AngleSpacing() / 2.0;
    if (d <= 0.0 || sweep <= 0.0) return;
    int count = static_cast<int>(sweep / d);
    // An even count puts long lines on both sides of the fan: with 6 steps, samples 0, 2, 4 and 6
    // are long and 1, 3 and 5 short.
    if (count % 2 != 0) ++count;
    if (count == 0) return;
    const double step = sweep / count;
    // The sampling angles grow counterclockwise, so a clockwise fan is sampled from its end side
    // and the points are reversed afterwards.
    const double baseAngle = m_clockwise ? m_endAngle : m_startAngle;
    AcGePoint3dArray points;
    for (int k = 0; k <= count; ++k) {
        if (k == 0) {
            points.append(m_clockwise ? dayLight->EndPoint() : dayLight->StartPoint());
        } else if (k == count) {
            points.append(m_clockwise ? dayLight->StartPoint() : dayLight->EndPoint());
        } else {
            AcGePoint3d hit;
            if (dayLight->IntersectRayWith(m_vertex, FanDirection(baseAngle + k * step), AcGePlane::kXYPlane, hit))
                points.append(hit);
        }
    }
    if (m_clockwise) points.reverse();
    double previousLong = 0.0;
    for (int i = 0; i < points.length(); i += 2) {
        stream->Line(m_vertex, points[i]);
        const double currentLong = m_vertex.distanceTo(points[i]);
        if (i >= 2) {
            const AcGePoint3d& p = points[i - 1];
            if (p.z != m_vertex.z) {
                // Short lines start at the upper end, be it the vertex or the daylight, and run
                // downhill.
                const AcGePoint3d from = p.z > m_vertex.z ? p : m_vertex;
                const AcGePoint3d to = p.z > m_vertex.z ? m_vertex : p;
                double length = 0.0;
                // Type 3 takes half the mean of the two neighbouring long lines, so 10 and 14 give
                // 6. A type not listed leaves the length at zero, and the line shrinks to its
                // starting point.
                switch (pattern->LengthType()) {
                case 1:
                    length = pattern->LengthFixed();
                    break;
                case 2:
                    length = pattern->PercentLength() / 100.0 * m_vertex.distanceTo(p);
                    break;
                case 3:
                    length = (previousLong + currentLong) / 4.0;
                    break;
                default:
                    break;
                }
                const AcGeVector3d along = to - from;
                const double full = along.length();
                if (full > 0.0) {
                    const AcGePoint3d end = from + along * (length / full);
                    const double plan = sitemodel::PlanDistance(from, end);
                    if (std::fabs(end.z - from.z) / (plan + grade::kPlanGuard) > grade::kLeastShortRise) stream->Line(from, end);
                }
            }
        }
        previousLong = currentLong;
    }
}

void CCivilGradeCorner::AddTinData(AcGePoint3dArray& points, AcArray<AcGePoint3dArray*>& breakLines,
                                   AcArray<AcGePoint3dArray*>& boundaries) {
    const CCivilGeCurve3d* dayLight = GetDayLight();
    if (dayLight == nullptr) return;
    // Remembers where this corner's break lines begin, so that the outline can go ahead of its
    // radial lines but behind what the list already held.
    const int k0 = breakLines.length();
    AcGePoint3dArray side;
    auto add = [&](const AcGePoint3d& p) {
        side.append(p);
        auto* line = new AcGePoint3dArray;
        line->append(m_vertex);
        line->append(p);
        breakLines.append(line);
    };
    auto addFan = [&](const CCivilGeHelixSeg& helix) {
        const double sweep = sitemodel::SweepAngle(m_startAngle, m_endAngle, helix.IsClockWise());
        add(helix.StartPoint());
        // Without this return a zero sweep would lead to zero divided by zero below.
        if (sweep == 0.0) return;
        const int n = static_cast<int>(sweep / std::min(grade::kDegree, sweep));
        const double step = (helix.IsClockWise() ? -1.0 : 1.0) * sweep / n;
        for (int k = 1; k <= n; ++k) {
            AcGePoint3d hit;
            double z = 0.0;
            if (!helix.IntersectRayWith(m_vertex, FanDirection(m_startAngle + k * step), AcGePlane::kXYPlane, hit)) continue;
            if (!helix.Elevation(AcGePoint2d(hit.x, hit.y), z)) continue;
            add(AcGePoint3d(hit.x, hit.y, z));
        }
    };
    if (const auto* helix = dynamic_cast<const CCivilGeHelixSeg*>(dayLight)) {
        addFan(*helix);
    } else if (const auto* chain = dynamic_cast<const CCivilGeCompositeCurve3d*>(dayLight)) {
        AcArray<CCivilGeCurve3d*> members;
        chain->GetCurves(members);
        for (const CCivilGeCurve3d* member : members) {
            if (const auto* arc = dynamic_cast<const CCivilGeHelixSeg*>(member)) {
                addFan(*arc);
                continue;
            }
            for (const AcGePoint3d& p : {member->StartPoint(), member->EndPoint()}) {
                const CCivilGeLineSeg3d across(m_vertex, p);
                AcArray<AcGePoint3d> crossings;
                dayLight->IntersectWith(&across, AcGePlane::kXYPlane, crossings);
                // Two or more crossings mean the line from the vertex meets the daylight somewhere
                // besides this point, so the point gets no radial break line and no place in the
                // outline.
                if (crossings.length() < 2) add(p);
            }
        }
    } else {
        return;
    }
    // The outline leaves the vertex, runs from the last daylight point back to the first, and does
    // not repeat the vertex. Each list below gets its own copy of it.
    side.reverse();
    AcGePoint3dArray ring;
    ring.append(m_vertex);
    ring.append(side);
    points.append(ring);
    breakLines.insertAt(k0, new AcGePoint3dArray(ring));
    boundaries.append(new AcGePoint3dArray(ring));
}

// Reads the layout that has no version number at this level; the fields and their order match
// DwgInFields.
Acad::ErrorStatus CCivilGradeCorner::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilGradeable::DwgInFieldsNoVersion(filer); es != Acad::eOk) return es;
    filer->readPoint3d(&m_vertex);
    filer->readDouble(&m_startAngle);
    filer->readDouble(&m_endAngle);
    filer->readBool(&m_clockwise);
    return filer->filerStatus();
}

// Each class level files its own version after its base class's data. A version that cannot be
// read returns before the corner's fields are touched.
Acad::ErrorStatus CCivilGradeCorner::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilGradeable::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    filer->readPoint3d(&m_vertex);
    filer->readDouble(&m_startAngle);
    filer->readDouble(&m_endAngle);
    filer->readBool(&m_clockwise);
    return filer->filerStatus();
}

// The fields are stored without names, so their order and types here must match the reads in
// DwgInFields.
Acad::ErrorStatus CCivilGradeCorner::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilGradeable::DwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kVersion);
    filer->writePoint3d(m_vertex);
    filer->writeDouble(m_startAngle);
    filer->writeDouble(m_endAngle);
    filer->writeBool(m_clockwise);
    return filer->filerStatus();
}
