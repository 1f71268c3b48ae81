// Grade segments and grade lines: the projections that need no terrain,
// the clipping of daylight pieces, the faces, ends and slope hatching, the
// terrain data and the filing.
#include "sitemodel/model/gradeable.h"

#include "gradeshared.h"
#include "sitemodel/base/filing.h"
#include "sitemodel/model/slopepattern.h"

#include "dbframe/geometry.h"
#include "dbframe/stream.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbfiler.h"
#include "db/dbmain.h"
#include "ge/line3d.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using Tarvel::CCivilObject;

// Grades a straight base line to one side in plan. The projections offset the base's ends, or
// samples along it, by a distance and a rise, store the result as the daylight and set m_faceMode,
// which tells DrawFaces whether flat quads (1) or triangles (2) cover the strip. The one-way
// elevation gradings may first clip the base, and then clear m_startFlag or m_endFlag for the
// drawing that follows. The segment class holds the side, the flags, the end lines and the
// hatching; the line class adds the base, which it owns, and everything that depends on it being
// straight.
IMPLEMENT_DYNAMIC(CCivilGradeSegment, CCivilGradeable)
IMPLEMENT_SERIAL(CCivilGradeLine, CCivilGradeSegment, CCivilGradeLine::kVersion)

namespace grade = sitemodel::grade;

namespace {

// The station step of a boundary grading and its thinning.
constexpr double kLineBoundaryStep = 0.5;
constexpr double kLineThinLength = 1.0;
constexpr double kLineThinAngle = grade::kPi / 180.0;
// The samples of a line daylight for triangulated faces and terrain data.
constexpr int kFaceSamples = 5;


// The curve's hit of the ray in plan, or `fallback`.
AcGePoint3d RayHitOr(const CCivilGeCurve3d* curve, const AcGePoint3d& origin, const AcGeVector3d& direction,
                   const AcGePoint3d& fallback) {
    AcGePoint3d hit;
    if (curve->IntersectRayWith(origin, direction, AcGePlane::kXYPlane, hit)) return hit;
    return fallback;
}

} // namespace

// --- the segment -----------------------------------------------------------------------------

AcGeVector3d CCivilGradeSegment::GradeDirection(const AcGeVector3d& tangent) const {
    // The height is dropped before normalising, so the result is a plan unit vector however steep
    // the tangent is. For a tangent along +X, kGradeRight gives (0, -1); other side values count
    // as left and give (0, 1).
    AcGeVector3d plan(tangent.x, tangent.y, 0.0);
    plan = plan.normal();
    if (m_side != kGradeRight) return AcGeVector3d(-plan.y, plan.x, 0.0);
    return AcGeVector3d(plan.y, -plan.x, 0.0);
}

// The layout without a version number at this level. Values are read into locals and copied to the
// members only once the filer reports success, so a failed read leaves the side and flags as they
// were.
Acad::ErrorStatus CCivilGradeSegment::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilGradeable::DwgInFieldsNoVersion(filer); es != Acad::eOk) return es;
    Adesk::Int16 side = 0;
    bool start = true, end = true;
    filer->readInt16(&side);
    filer->readBool(&start);
    filer->readBool(&end);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_side = side;
    m_startFlag = start;
    m_endFlag = end;
    return Acad::eOk;
}

// Same fields as the form above, preceded by this class's own version, which comes after the base
// class's data.
Acad::ErrorStatus CCivilGradeSegment::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilGradeable::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    Adesk::Int16 side = 0;
    bool start = true, end = true;
    filer->readInt16(&side);
    filer->readBool(&start);
    filer->readBool(&end);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_side = side;
    m_startFlag = start;
    m_endFlag = end;
    return Acad::eOk;
}

// The side is stored as a 16-bit integer, then the start flag, then the end flag; both readers
// rely on that order and those types.
Acad::ErrorStatus CCivilGradeSegment::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilGradeable::DwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kVersion);
    filer->writeInt16(static_cast<Adesk::Int16>(m_side));
    filer->writeBool(m_startFlag);
    filer->writeBool(m_endFlag);
    return filer->filerStatus();
}

// Joins base and daylight at both ends. A set flag takes the line from the base's own end. A
// cleared one, as clipping leaves it, takes the line from the base point closest in plan to the
// daylight's end, because the strip stops short of the base's end there.
void CCivilGradeSegment::DrawEnds(Tarvel::CStreamAcad* stream) {
    const CCivilGeCurve3d* dayLight = GetDayLight();
    const CCivilGeCurve3d* base = GetBaseCurve();
    if (dayLight == nullptr || base == nullptr) return;
    const AcGePoint3d ds = dayLight->StartPoint(), de = dayLight->EndPoint();
    stream->Line(m_startFlag ? base->StartPoint() : base->ProjClosestPointTo(ds, AcGeVector3d::kZAxis, AcGeContext::gTol),
                 ds);
    stream->Line(m_endFlag ? base->EndPoint() : base->ProjClosestPointTo(de, AcGeVector3d::kZAxis, AcGeContext::gTol),
                 de);
}

// Collects stations along the base so that even places carry long lines and odd places the short
// ones between them, then casts each station across the slope. Pattern types other than 2 and 3
// draw nothing.
void CCivilGradeSegment::DrawSlopePattern(Tarvel::CStreamAcad* stream, CCivilSlopePattern* pattern) {
    const CCivilGeCurve3d* dayLight = GetDayLight();
    const CCivilGeCurve3d* base = GetBaseCurve();
    if (dayLight == nullptr || base == nullptr || pattern == nullptr) return;
    const int type = pattern->PatternType();
    if (type != 3 && type != 2) return;
    const double L = base->Length();
    AcArray<AcGePoint3d> stations;
    const int divisions = pattern->DivideCount();
    // Type 3 divides the base evenly as long as the parts are not shorter than MinDistance. A base
    // of 20 with 4 divisions and MinDistance 2 gives 9 stations: long lines at 0, 5, 10, 15 and
    // 20, short ones midway. Parts that would be too short fall back on the fixed step that type 2
    // uses.
    if (type == 3 && divisions > 0 && L / divisions >= pattern->MinDistance()) {
        base->GetSamplePoints(2 * divisions + 1, stations);
    } else {
        const double step = std::max(pattern->Distance(), pattern->MinDistance());
        // With a step of zero s would never advance and the loop would not end.
        if (step <= 0.0) return;
        double previous = 0.0;
        // Before each station but the first comes the middle of its interval, which keeps the long
        // lines at even places. A base of 10 with step 4 gives 0, 2, 4, 6, 8, 9 and 10; the min
        // makes the last step land on L exactly, so the final interval may be shorter.
        for (double s = 0.0;; s = std::min(s + step, L)) {
            AcGePoint3d p;
            if (base->GetPointAtDist(s, p)) {
                AcGePoint3d mid;
                if (!stations.isEmpty() && base->GetPointAtDist((previous + s) / 2.0, mid)) stations.append(mid);
                stations.append(p);
            }
            previous = s;
            if (s >= L) break;
        }
    }
    // The strip's two sides. Near the ends a ray can pass beside the daylight and meet one of
    // these instead.
    const CCivilGeLineSeg3d startLine(base->StartPoint(), dayLight->StartPoint());
    const CCivilGeLineSeg3d endLine(base->EndPoint(), dayLight->EndPoint());
    // The hit of the ray across the slope from a station.
    auto cast = [&](const AcGePoint3d& station, AcGePoint3d& hit) {
        AcGeVector3d tangent;
        if (!base->Tangent(station, tangent, grade::kLocalTol)) return false;
        const AcGeVector3d w = GradeDirection(tangent);
        if (dayLight->IntersectRayWith(station, w, AcGePlane::kXYPlane, hit)) return true;
        // A side counts only while its flag is set; after clipping, the line from the base's own
        // end no longer borders the strip.
        if (m_startFlag && startLine.IntersectRayWith(station, w, AcGePlane::kXYPlane, hit)) return true;
        return m_endFlag && endLine.IntersectRayWith(station, w, AcGePlane::kXYPlane, hit);
    };
    double previousLong = 0.0, currentLong = 0.0;
    for (int i = 0; i < stations.length(); i += 2) {
        AcGePoint3d hit;
        // Skipping before the lengths move on means that they describe only long lines that were
        // drawn.
        if (!cast(stations[i], hit)) continue;
        stream->Line(stations[i], hit);
        previousLong = currentLong;
        currentLong = stations[i].distanceTo(hit);
        // The short line at i - 1 has to wait for the long line at i, because LengthType 3 needs
        // the lengths on both sides of it.
        if (i < 2) continue;
        const AcGePoint3d& station = stations[i - 1];
        AcGePoint3d T;
        if (!cast(station, T) || T.z == station.z) continue;
        // Puts the upper end first, so the short line starts at the top whether the strip rises or
        // falls from the base.
        const AcGePoint3d from = T.z < station.z ? station : T;
        const AcGePoint3d to = T.z < station.z ? T : station;
        double length = 0.0;
        switch (pattern->LengthType()) {
        case 1:
            length = pattern->LengthFixed();
            break;
        case 2:
            length = station.distanceTo(T) * pattern->PercentLength() / 100.0;
            break;
        case 3:
            // Half the mean of the two long lines: 6 and 10 give 4.
            length = (previousLong + currentLong) * 0.25;
            break;
        default:
            break;
        }
        const AcGeVector3d along = to - from;
        const double full = along.length();
        if (full <= 0.0) continue;
        // Scales the full line down to the wanted length: 4 out of 16 ends a quarter of the way
        // from the upper end.
        const AcGePoint3d end = from + along * (length / full);
        const double plan = sitemodel::PlanDistance(from, end);
        if (std::fabs(end.z - from.z) / (plan + grade::kPlanGuard) > grade::kLeastShortRise) stream->Line(from, end);
    }
}

// --- the grade line ---------------------------------------------------------------------------

CCivilGradeLine::CCivilGradeLine() : m_base(new CCivilGeLineSeg3d) {}

// Takes over the base, which the destructor deletes, so it must be a heap object that nobody else
// will free. A null base becomes a default segment, so the methods can use m_base without testing
// it.
CCivilGradeLine::CCivilGradeLine(CCivilGeLineSeg3d* base, int side)
    : CCivilGradeSegment(side), m_base(base != nullptr ? base : new CCivilGeLineSeg3d) {}

CCivilGradeLine::~CCivilGradeLine() {
    delete m_base;
}

// The grade line gets a copy, so this segment and the new object can be changed or deleted
// independently. The caller owns the result.
CCivilGradeSegment* CCivilGeLineSeg3d::CreateGradeSegment(int side) const {
    return new CCivilGradeLine(new CCivilGeLineSeg3d(*this), side);
}

// The base is straight, so one direction across it serves both ends and the points between.
AcGeVector3d CCivilGradeLine::Normal() const {
    return GradeDirection(m_base->EndPoint() - m_base->StartPoint());
}

// Both ends move by the same distance and rise, so the daylight runs parallel to the base and the
// face is flat, which is why mode 1 is enough. Distance 10 at slope -0.5 puts it 5 lower.
bool CCivilGradeLine::ProjectDistanceBySlope(double distance, double slope) {
    const AcGeVector3d n = Normal();
    SetDayLight(new CCivilGeLineSeg3d(grade::Offset(m_base->StartPoint(), n, distance, distance * slope),
                                      grade::Offset(m_base->EndPoint(), n, distance, distance * slope)));
    m_faceMode = 1;
    return true;
}

bool CCivilGradeLine::ProjectRelativeByDistance(double relative, double distance) {
    const AcGeVector3d n = Normal();
    SetDayLight(new CCivilGeLineSeg3d(grade::Offset(m_base->StartPoint(), n, distance, relative),
                                      grade::Offset(m_base->EndPoint(), n, distance, relative)));
    m_faceMode = 1;
    return true;
}

// The distance is the absolute value while the rise keeps its sign: relative -3 at slope 0.5 goes
// 6 out and 3 down. A zero slope would divide by zero, so it fails first.
bool CCivilGradeLine::ProjectRelativeBySlope(double relative, double slope) {
    if (slope == 0.0) return false;
    const double h = std::fabs(relative / slope);
    const AcGeVector3d n = Normal();
    SetDayLight(new CCivilGeLineSeg3d(grade::Offset(m_base->StartPoint(), n, h, relative),
                                      grade::Offset(m_base->EndPoint(), n, h, relative)));
    m_faceMode = 1;
    return true;
}

// Both ends go out equally far, but each gets its own rise to reach the one elevation. Over a
// sloping base the four corners then do not lie in one plane, so mode 2 has the strip drawn as
// triangles.
bool CCivilGradeLine::ProjectDistanceToElevation(double distance, double elevation) {
    const AcGeVector3d n = Normal();
    const AcGePoint3d S = m_base->StartPoint(), E = m_base->EndPoint();
    SetDayLight(new CCivilGeLineSeg3d(grade::Offset(S, n, distance, elevation - S.z), grade::Offset(E, n, distance, elevation - E.z)));
    m_faceMode = 2;
    return true;
}

bool CCivilGradeLine::ProjectDistanceToRelative(double distance, double relative) {
    return ProjectRelativeByDistance(relative, distance);
}

// Returns in S and E the part of the base a one-way grading can act on, without changing the base
// itself. Cut keeps what lies below the elevation, fill what lies above it, and the result is
// false when neither end is on the wanted side.
bool CCivilGradeLine::ClipToElevation(double elevation, bool cut, AcGePoint3d& S, AcGePoint3d& E) {
    S = m_base->StartPoint();
    E = m_base->EndPoint();
    const double dS = elevation - S.z, dE = elevation - E.z;
    if (cut ? (dS <= 0.0 && dE <= 0.0) : (dS >= 0.0 && dE >= 0.0)) return false;
    if (dS * dE < 0.0) {
        // Height changes evenly along the base, so the ratio of the rises locates the crossing.
        // Ends at 10 and 20 with elevation 14 give dS 4 and dE -6, so X lies 4/10 of the way. Cut
        // then keeps S to X and clears m_endFlag; fill keeps X to E and clears m_startFlag.
        AcGePoint3d X = S + (E - S) * std::fabs(dS / (dE - dS));
        // Set outright so that rounding leaves no tiny rise at the clipped end; the caller then
        // gets a distance of exactly zero there.
        X.z = elevation;
        if (cut ? dS > 0.0 : dS < 0.0) {
            E = X;
            m_endFlag = false;
        } else {
            S = X;
            m_startFlag = false;
        }
    }
    return true;
}

// The distance grows in step with the rise, so the face keeps one slope and stays flat. At a
// clipped end both are zero, and the daylight meets the base.
bool CCivilGradeLine::ProjectToElevationOneWay(double elevation, double slope, bool cut) {
    if (slope == 0.0) return false;
    AcGePoint3d S, E;
    if (!ClipToElevation(elevation, cut, S, E)) return false;
    const double dS = elevation - S.z, dE = elevation - E.z;
    const AcGeVector3d n = Normal();
    SetDayLight(new CCivilGeLineSeg3d(grade::Offset(S, n, std::fabs(dS) / slope, dS),
                                      grade::Offset(E, n, std::fabs(dE) / slope, dE)));
    m_faceMode = 1;
    return true;
}

bool CCivilGradeLine::ProjectToElevationCut(double elevation, double cut) {
    return ProjectToElevationOneWay(elevation, cut, true);
}

bool CCivilGradeLine::ProjectToElevationFill(double elevation, double fill) {
    return ProjectToElevationOneWay(elevation, fill, false);
}

// Grades the whole base, each end by its own slope: cut where the elevation is above it, fill
// where it is below. A zero slope fails only if an end with a rise needs it. An end already at the
// elevation stays in place.
bool CCivilGradeLine::ProjectToElevation(double elevation, double fill, double cut) {
    const AcGePoint3d S = m_base->StartPoint(), E = m_base->EndPoint();
    const double dS = elevation - S.z, dE = elevation - E.z;
    const double sS = dS > 0.0 ? cut : fill, sE = dE > 0.0 ? cut : fill;
    if ((dS != 0.0 && sS == 0.0) || (dE != 0.0 && sE == 0.0)) return false;
    const AcGeVector3d n = Normal();
    const AcGePoint3d Sd = grade::Offset(S, n, dS != 0.0 ? std::fabs(dS) / sS : 0.0, dS);
    const AcGePoint3d Ed = grade::Offset(E, n, dE != 0.0 ? std::fabs(dE) / sE : 0.0, dE);
    // When the ends lie on opposite sides of the elevation the daylight must come back to the base
    // at X, where cut turns into fill. One line from Sd to Ed would miss that point, so two lines
    // meeting at X are chained.
    if (dS * dE < 0.0) {
        const AcGePoint3d X = S + (E - S) * std::fabs(dS / (dE - dS));
        auto* chain = new CCivilGeCompositeCurve3d;
        chain->AppendLine(Sd, X);
        chain->AppendLine(X, Ed);
        SetDayLight(chain);
    } else {
        SetDayLight(new CCivilGeLineSeg3d(Sd, Ed));
    }
    m_faceMode = 1;
    return true;
}

namespace sitemodel {

// The plan distance from P to the boundary along the ray of direction n
// (the boundary extended); false when the ray misses it.
bool BoundaryDistance(const AcDbCurve* boundary, const AcGePoint3d& P, const AcGeVector3d& n, double& distance) {
    // The ray lies at height zero and the intersection is taken in the XY plane, so the heights of
    // P and the boundary play no part.
    AcDbRay ray;
    ray.setBasePoint(AcGePoint3d(P.x, P.y, 0.0));
    ray.setUnitDir(AcGeVector3d(n.x, n.y, 0.0).normal());
    AcGePoint3dArray points;
    if (ray.intersectWith(boundary, AcDb::kExtendArg, AcGePlane::kXYPlane, points) != Acad::eOk ||
        points.isEmpty())
        return false;
    // Of several hits the nearest counts: 12 and 30 give 12. The output is written only on
    // success.
    double best = DBL_MAX;
    for (const AcGePoint3d& q : points)
        best = std::min(best, std::hypot(q.x - P.x, q.y - P.y));
    distance = best;
    return true;
}

} // namespace sitemodel

// Casts samples of the base across to the boundary and joins the hits. Each point rises by its own
// distance times slope, so the daylight's height varies as the boundary comes nearer or moves
// away. One sample that misses fails the whole projection and keeps the old daylight.
bool CCivilGradeLine::ProjectToBoundary(AcDbObjectId boundary, double slope) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, boundary, AcDb::kForRead) != Acad::eOk) return false;
    const AcGeVector3d n = Normal();
    AcArray<AcGePoint3d> samples, points;
    Tarvel::getSamplePointsByStep(AcGeLineSeg3d(m_base->StartPoint(), m_base->EndPoint()), kLineBoundaryStep, samples);
    bool missed = false;
    for (const AcGePoint3d& P : samples) {
        double t = 0.0;
        if (!sitemodel::BoundaryDistance(curve, P, n, t)) {
            missed = true;
            break;
        }
        points.append(grade::Offset(P, n, t, t * slope));
    }
    // Closed before the outcome is looked at, so a miss releases the boundary as well.
    curve->close();
    if (missed) return false;
    Tarvel::simplifyPointArray(points, kLineThinLength, kLineThinAngle, false);
    auto* chain = new CCivilGeCompositeCurve3d;
    for (int i = 0; i + 1 < points.length(); ++i)
        chain->AppendLine(points[i], points[i + 1]);
    // Only a chain with points is handed over as the daylight; an empty one is freed here.
    if (chain->NumPoints() > 0)
        SetDayLight(chain);
    else
        delete chain;
    m_faceMode = 1;
    return true;
}

// The rays run from the piece back towards the base, all in one direction because the base is
// straight. If the one from the piece's middle meets the target, a copy of the target trimmed to
// the piece's width is returned, otherwise a copy of the piece; either belongs to the caller.
CCivilGeCurve3d* CCivilGradeLine::ClipCurve(CCivilGeCurve3d* target, CCivilGeCurve3d* piece, bool& fromTarget) {
    if (target == nullptr || piece == nullptr) return nullptr;
    const AcGePoint3d M = m_base->MidPoint();
    AcGeVector3d tangent;
    m_base->Tangent(M, tangent, grade::kLocalTol);
    const AcGeVector3d w = -GradeDirection(tangent);
    AcGePoint3d hit;
    if (!target->IntersectRayWith(piece->MidPoint(), w, AcGePlane::kXYPlane, hit)) {
        fromTarget = false;
        return piece->Clone();
    }
    fromTarget = true;
    // A side ray that misses gives the target's own end, so nothing is meant to be cut off there.
    const AcGePoint3d s = RayHitOr(target, piece->StartPoint(), w, target->StartPoint());
    const AcGePoint3d e = RayHitOr(target, piece->EndPoint(), w, target->EndPoint());
    CCivilGeCurve3d* clone = target->Clone();
    clone->TrimStart(s, AcGeContext::gTol);
    clone->TrimEnd(e, AcGeContext::gTol);
    return clone;
}

// Works like ClipCurve on the stretch between from and to, but here a side ray that misses gives
// from or to itself as the trimming point.
CCivilGeCurve3d* CCivilGradeLine::ClipCurveBetween(CCivilGeCurve3d* target, CCivilGeCurve3d* piece, AcGePoint3d from,
                                                   AcGePoint3d to, bool& fromTarget) {
    if (target == nullptr || piece == nullptr) return nullptr;
    AcGeVector3d tangent;
    m_base->Tangent(m_base->MidPoint(), tangent, grade::kLocalTol);
    const AcGeVector3d w = -GradeDirection(tangent);
    AcGePoint3d mid;
    if (!piece->MidPoint(from, to, mid)) mid = piece->MidPoint();
    AcGePoint3d hit;
    if (!target->IntersectRayWith(mid, w, AcGePlane::kXYPlane, hit)) {
        fromTarget = false;
        CCivilGeCurve3d* clone = piece->Clone();
        clone->SetStartPoint(from);
        clone->SetEndPoint(to);
        return clone;
    }
    fromTarget = true;
    const AcGePoint3d s = RayHitOr(target, from, w, from);
    const AcGePoint3d e = RayHitOr(target, to, w, to);
    CCivilGeCurve3d* clone = target->Clone();
    // A copy with only one side trimmed is of no use, so it is freed. Callers must therefore
    // expect null even when both curves were given.
    if (!clone->TrimStart(s, AcGeContext::gTol) || !clone->TrimEnd(e, AcGeContext::gTol)) {
        delete clone;
        return nullptr;
    }
    return clone;
}

Acad::ErrorStatus CCivilGradeLine::Draw(Tarvel::CStreamAcad* stream, CCivilSlopePattern* pattern) {
    DrawFaces(stream);
    DrawSlopePattern(stream, pattern);
    DrawEnds(stream);
    m_base->Draw(stream);
    if (GetDayLight() != nullptr) GetDayLight()->Draw(stream);
    return Acad::eOk;
}

void CCivilGradeLine::DrawFaces(Tarvel::CStreamAcad* stream) {
    const CCivilGeCurve3d* dayLight = GetDayLight();
    if (dayLight == nullptr || !sitemodel::IsNonPlanView(stream)) return;
    const AcGePoint3d S = m_base->StartPoint(), E = m_base->EndPoint();
    // The closest base point seen along Z, which is the point closest in plan.
    auto foot = [&](const AcGePoint3d& p) {
        return m_base->ProjClosestPointTo(p, AcGeVector3d::kZAxis, AcGeContext::gTol);
    };
    AcArray<CCivilGeCurve3d*> members;
    const auto* chain = dynamic_cast<const CCivilGeCompositeCurve3d*>(dayLight);
    if (chain != nullptr)
        chain->GetCurves(members);
    else if (dynamic_cast<const CCivilGeLineSeg3d*>(dayLight) != nullptr)
        members.append(const_cast<CCivilGeCurve3d*>(dayLight));
    const int n = members.length();
    if (m_faceMode == 1) {
        // One quad per member, from the base out to the daylight and back. The first starts at the
        // base's own start, and neighbours in a chain share the foot of their common point, so no
        // gap opens between them.
        for (int k = 0; k < n; ++k) {
            const AcGePoint3d ms = members[k]->StartPoint(), me = members[k]->EndPoint();
            const AcGePoint3d A = k == 0 ? S : foot(ms);
            const AcGePoint3d B = (chain == nullptr || grade::FaceClosesOnBaseEnd(k, n, m_endFlag)) ? E : foot(me);
            sitemodel::DrawQuadFace(stream, A, ms, me, B);
        }
    } else if (m_faceMode == 2) {
        for (int k = 0; k < n; ++k) {
            AcArray<AcGePoint3d> q;
            members[k]->GetSamplePoints(kFaceSamples, q);
            // Five samples make four strips per member, each split into two triangles along the
            // diagonal from p2 to q[j]. The outermost feet are pinned to S and E so that the faces
            // reach the base's ends.
            for (int j = 0; j + 1 < q.length(); ++j) {
                const AcGePoint3d p = (k == 0 && j == 0) ? S : foot(q[j]);
                const AcGePoint3d p2 = (k == n - 1 && j + 2 == q.length()) ? E : foot(q[j + 1]);
                sitemodel::DrawTriangleFace(stream, p, p2, q[j]);
                sitemodel::DrawTriangleFace(stream, q[j], q[j + 1], p2);
            }
        }
    }
}

// Pairs base points F with daylight points G, adds a break line across the strip for each pair,
// and builds the outline from both rows. The new arrays stay in the caller's lists and are not
// freed here.
void CCivilGradeLine::AddTinData(AcGePoint3dArray& points, AcArray<AcGePoint3dArray*>& breakLines,
                                 AcArray<AcGePoint3dArray*>& boundaries) {
    const CCivilGeCurve3d* dayLight = GetDayLight();
    if (dayLight == nullptr) return;
    const int k0 = breakLines.length();
    AcGePoint3dArray F, G;
    auto addBreak = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        auto* line = new AcGePoint3dArray;
        line->append(a);
        line->append(b);
        breakLines.append(line);
    };
    if (dynamic_cast<const CCivilGeLineSeg3d*>(dayLight) != nullptr) {
        // Base and daylight get equally many samples, so equal indexes lie at matching places
        // along the two lines.
        m_base->GetSamplePoints(kFaceSamples, F);
        dayLight->GetSamplePoints(kFaceSamples, G);
        for (int j = 0; j < F.length() && j < G.length(); ++j)
            addBreak(F[j], G[j]);
    } else if (const auto* chain = dynamic_cast<const CCivilGeCompositeCurve3d*>(dayLight)) {
        AcArray<CCivilGeCurve3d*> members;
        chain->GetCurves(members);
        const int n = members.length();
        for (int k = 0; k < n; ++k) {
            const AcGePoint3d ms = members[k]->StartPoint(), me = members[k]->EndPoint();
            const AcGePoint3d A =
                k == 0 ? m_base->StartPoint() : m_base->ProjClosestPointTo(ms, AcGeVector3d::kZAxis, AcGeContext::gTol);
            const AcGePoint3d B = grade::FaceClosesOnBaseEnd(k, n, m_endFlag)
                                      ? m_base->EndPoint()
                                      : m_base->ProjClosestPointTo(me, AcGeVector3d::kZAxis, AcGeContext::gTol);
            for (const auto& [foot, day] : {std::pair(A, ms), std::pair(B, me)}) {
                const CCivilGeLineSeg3d across(foot, day);
                AcArray<AcGePoint3d> crossings;
                dayLight->IntersectWith(&across, AcGePlane::kXYPlane, crossings);
                // A cross line that meets the daylight twice or more touches it somewhere besides
                // its own end, so the pair is dropped from the outline as well.
                if (crossings.length() >= 2) continue;
                F.append(foot);
                G.append(day);
                addBreak(foot, day);
            }
        }
    } else {
        return;
    }
    // Turned round so that the outline goes out along the base and comes back along the daylight
    // instead of crossing itself.
    G.reverse();
    const AcGeTol same(grade::kSamePoint, grade::kSamePoint);
    // Where the daylight touches the base, as at the turn from cut to fill, the outline would pass
    // through one point twice. The daylight point is shifted slightly to the graded side to keep
    // the two rows apart; the cross break lines already added keep the unshifted point.
    for (AcGePoint3d& g : G) {
        for (const AcGePoint3d& f : F) {
            if (!g.isEqualTo(f, same)) continue;
            AcGeVector3d tangent;
            // If no tangent is found at the point, the direction from base start to base end is
            // used, which is the same for a straight base.
            if (!m_base->Tangent(g, tangent, same)) tangent = m_base->EndPoint() - m_base->StartPoint();
            const AcGeVector3d aside = GradeDirection(tangent);
            g += aside * grade::kMoveAside;
            break;
        }
    }
    AcGePoint3dArray outline(F);
    outline.append(G);
    points.append(outline);
    // Inserted at k0 so that the outline comes before this strip's cross lines and after earlier
    // entries.
    breakLines.insertAt(k0, new AcGePoint3dArray(outline));
    boundaries.append(new AcGePoint3dArray(outline));
}

// The unversioned form goes all the way down: the base line is read with its own unversioned
// reader too. m_faceMode changes only if the read succeeded.
Acad::ErrorStatus CCivilGradeLine::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilGradeSegment::DwgInFieldsNoVersion(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = m_base->DwgInFieldsNoVersion(filer); es != Acad::eOk) return es;
    Adesk::Int16 mode = 0;
    filer->readInt16(&mode);
    if (filer->filerStatus() == Acad::eOk) m_faceMode = mode;
    return filer->filerStatus();
}

// The base line sits between this class's version and the face mode. It is read into the existing
// m_base object, so no ownership changes.
Acad::ErrorStatus CCivilGradeLine::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilGradeSegment::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = m_base->DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::Int16 mode = 0;
    filer->readInt16(&mode);
    if (filer->filerStatus() == Acad::eOk) m_faceMode = mode;
    return filer->filerStatus();
}

// The face mode is filed because DrawFaces cannot tell from the daylight's shape alone which
// covering the projection called for.
Acad::ErrorStatus CCivilGradeLine::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilGradeSegment::DwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kVersion);
    m_base->DwgOutFields(filer);
    filer->writeInt16(static_cast<Adesk::Int16>(m_faceMode));
    return filer->filerStatus();
}
