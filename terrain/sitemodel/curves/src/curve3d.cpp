// The land model's 3-D curves.
#include "sitemodel/curves/curve3d.h"

#include "sitemodel/base/createbyname.h"
#include "sitemodel/base/filing.h"

#include "dbframe/stream.h"

#include "db/acstring.h"
#include "db/dbfiler.h"
#include "ge/circarc3d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using Tarvel::CCivilObject;

// Lines, helices and chains of them are evaluated here, mostly by working in plan (XY) and then
// deriving the elevation as a linear function of the distance travelled. A line works straight
// from its two end points, while a helix keeps a cached 2-D arc, which must be rebuilt whenever
// its centre, radius, angles or turning sense change. A composite owns its members and answers by
// asking them in order or by comparing their answers. Crossings are dispatched by the other
// curve's type. Filing runs base class first, then class version, then fields, and reading mirrors
// writing.
IMPLEMENT_DYNAMIC(CCivilGeCurve3d, CCivilObject)
IMPLEMENT_SERIAL(CCivilGeLineSeg3d, CCivilGeCurve3d, CCivilGeLineSeg3d::kVersion)
IMPLEMENT_SERIAL(CCivilGeHelixSeg, CCivilGeCurve3d, CCivilGeHelixSeg::kVersion)
IMPLEMENT_SERIAL(CCivilGeCompositeCurve3d, CCivilGeCurve3d, CCivilGeCompositeCurve3d::kVersion)

namespace {

constexpr double kTwoPi = 6.283185307179586;
// How far a plan point may lie off a line's trace (drawing units).
constexpr double kOnTrace = 1e-9;
// Two angles, or two elevations, this close are the same.
constexpr double kSameAngle = 1e-9;
// The equal-point and equal-vector tolerance of the helix's own tests.
const AcGeTol kHelixTol(1e-4, 1e-4);
// How far a plan point may lie beyond a helix's radius for a plan setter.
constexpr double kBeyondRadius = 1e-5;
// The step of the sampled plane crossing of a sloped helix.
constexpr double kPlaneSampleStep = 0.01;

// Drops the elevation. Most tests below are made on this plan point, and the elevation is worked
// out again afterwards.
AcGePoint2d Plan(const AcGePoint3d& p) {
    return AcGePoint2d(p.x, p.y);
}

// Whole turns added one by one at most this often; a farther angle (one
// read from a damaged record) is brought round in one step, so that no
// loop runs for ever on it.
constexpr int kTurnSteps = 4;

// Brings an angle into 0 up to, but not including, a whole turn: a quarter turn clockwise,
// -1.5708, becomes 4.7124.
double Normalised(double angle) {
    // More than four turns below zero is cut to less than one turn first, so the loop that follows
    // adds at most a few turns.
    if (angle < -kTurnSteps * kTwoPi) angle = std::fmod(angle, kTwoPi);
    while (angle < 0.0)
        angle += kTwoPi;
    // Needed for large positive angles, and also for a tiny negative one: adding a turn to it can
    // round to exactly a whole turn, which must become 0.
    return std::fmod(angle, kTwoPi);
}

// `moved` lowered by whole turns until it is at most `limit`.
double TurnedBelow(double moved, double limit) {
    // With moved 7.0 and limit 1.0, one pass gives 0.7168 and the loop ends. A value already at or
    // below the limit is returned as it came.
    for (int i = 0; i < kTurnSteps && limit < moved; ++i)
        moved -= kTwoPi;
    // Takes off all remaining turns at once. If moved starts ten turns above the limit, the loop
    // removes four and this line the other six, since the quotient is rounded up to whole turns.
    if (limit < moved) moved -= std::ceil((moved - limit) / kTwoPi) * kTwoPi;
    return moved;
}

// A point and a direction of the plane in its own 2-D coordinates.
AcGeVector2d Convert(const AcGeVector3d& v, const AcGePlane& plane) {
    // A direction has no position, so it is converted as the difference of two converted points.
    // Whatever offset the plane's own origin brings in cancels out.
    const AcGePoint3d origin = plane.pointOnPlane();
    return (origin + v).convert2d(plane) - origin.convert2d(plane);
}

// Guards the crossings that are computed directly on x and y: those results are only meaningful
// when the caller's plane is the plan itself.
bool IsXYPlane(const AcGePlane& plane) {
    return plane.isCoplanarTo(AcGePlane::kXYPlane);
}

} // namespace

// --- the curve root ---------------------------------------------------------------

Acad::ErrorStatus CCivilGeCurve3d::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    // The root has no fields of its own, so the unversioned form reads nothing and just passes on
    // the filer's state.
    return filer->filerStatus();
}

// Reads two versions in the order DwgOutFields writes them: the civil object's, then the curve's.
// Derived classes call this before reading their own version, and changing that order would shift
// everything read after it.
Acad::ErrorStatus CCivilGeCurve3d::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilObject::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    return sitemodel::ReadVersion(filer, kCurveVersion, version);
}

Acad::ErrorStatus CCivilGeCurve3d::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilObject::DwgOutFields(filer); es != Acad::eOk) return es;
    return sitemodel::WriteVersion(filer, kCurveVersion);
}

// The general fallback: both curves are exploded into host geometry and the pieces compared pair
// by pair in 3-D. The plane is not used. The result is false only for a null curve, so true does
// not mean that a point was found; the caller has to look at the array.
bool CCivilGeCurve3d::IntersectWith(const CCivilGeCurve3d* other, const AcGePlane&,
                                    AcArray<AcGePoint3d>& points) const {
    if (other == nullptr) return false;
    AcArray<void*> mine, theirs;
    Explode(mine);
    other->Explode(theirs);
    for (void* a : mine) {
        for (void* b : theirs) {
            auto* la = static_cast<AcGeEntity3d*>(a);
            auto* lb = static_cast<AcGeEntity3d*>(b);
            // Only pairs of straight pieces are compared. The type is checked before the cast to a
            // line segment because Explode hands out untyped pointers, which may also be arcs.
            if (la->type() != AcGe::kLineSeg3d || lb->type() != AcGe::kLineSeg3d) continue;
            AcGePoint3d hit;
            if (static_cast<AcGeLineSeg3d*>(la)->intersectWith(*static_cast<AcGeLineSeg3d*>(lb), hit))
                points.append(hit);
        }
    }
    // Explode passes ownership to its caller, so the pieces of both curves are released here. They
    // are deleted as AcGeEntity3d, the type they were cast to above.
    for (void* p : mine)
        delete static_cast<AcGeEntity3d*>(p);
    for (void* p : theirs)
        delete static_cast<AcGeEntity3d*>(p);
    return true;
}

// The point must be on the curve before the end is moved; otherwise the curve stays as it was. The
// 3-D setter is used, so the new start takes the point's own elevation.
bool CCivilGeCurve3d::TrimStart(const AcGePoint3d& point, const AcGeTol& tol) {
    if (!IsOn(point, tol)) return false;
    SetStartPoint(point);
    return true;
}

bool CCivilGeCurve3d::TrimEnd(const AcGePoint3d& point, const AcGeTol& tol) {
    if (!IsOn(point, tol)) return false;
    SetEndPoint(point);
    return true;
}

CCivilGradeSegment* CCivilGeCurve3d::CreateGradeSegment(int) const {
    return nullptr;
}

// Drops the point along Z onto the curve and looks at the offset from that foot. Heading north
// with the point to the west, the offset turned a quarter counter-clockwise points south, against
// the tangent, so the angle exceeds a quarter turn and the answer is true. A point on the curve,
// or one whose foot yields no tangent, gives false.
bool CCivilGeCurve3d::IsLeft(const AcGePoint3d& point, const AcGeTol& tol) const {
    const AcGePoint3d foot = ProjClosestPointTo(point, AcGeVector3d::kZAxis, tol);
    AcGeVector3d tangent;
    if (!Tangent(foot, tangent, tol)) return false;
    const AcGeVector3d d = point - foot;
    if (d.isZeroLength()) return false;
    return d.perpVector().angleTo(tangent) > kTwoPi / 4.0;
}

// --- line segments ----------------------------------------------------------------

Acad::ErrorStatus CCivilGeLineSeg3d::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    // Both points are read into locals first, so a failed read leaves the segment with its old
    // ends rather than one new and one old.
    AcGePoint3d start, end;
    if (Acad::ErrorStatus es = filer->readPoint3d(&start); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readPoint3d(&end); es != Acad::eOk) return es;
    m_start = start;
    m_end = end;
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilGeLineSeg3d::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilGeCurve3d::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    return DwgInFieldsNoVersion(filer);
}

// The single filerStatus at the end reports on the writes as a whole. The order of version, start
// and end must match DwgInFields and DwgInFieldsNoVersion.
Acad::ErrorStatus CCivilGeLineSeg3d::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilGeCurve3d::DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kVersion);
    filer->writePoint3d(m_start);
    filer->writePoint3d(m_end);
    return filer->filerStatus();
}

namespace {
// The plan point projected along Z onto the line through a and b: false
// when the line is vertical or the point lies off its plan trace.
bool OnLine(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint2d& p, bool bounded, AcGePoint3d& on) {
    // The position along the line is found in plan only, and the elevation follows from it. For a
    // line from (0,0,10) to (10,0,20), the plan point (4,0) gives t = 0.4 and elevation 14.
    const AcGeVector2d d(b.x - a.x, b.y - a.y);
    const double len2 = d.lengthSqrd();
    if (len2 <= 0.0) return false;
    double t = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2;
    // Bounded, t is held between the two ends, so a point past an end fails the distance test
    // below: on the line above, (12,0) is clamped to (10,0), 2 units away. Unbounded, the same
    // point gives t = 1.2 and elevation 22.
    if (bounded) t = std::clamp(t, 0.0, 1.0);
    on = a + (b - a) * t;
    return std::hypot(on.x - p.x, on.y - p.y) <= kOnTrace;
}
} // namespace

// Unbounded, so the start may be moved inwards or beyond the present ends, and the slope stays the
// same because the new elevation is taken from the old line. A vertical segment has no plan trace
// and is left alone.
void CCivilGeLineSeg3d::SetStartPoint(const AcGePoint2d& point) {
    AcGePoint3d on;
    if (OnLine(m_start, m_end, point, false, on)) m_start = AcGePoint3d(point.x, point.y, on.z);
}

void CCivilGeLineSeg3d::SetEndPoint(const AcGePoint2d& point) {
    AcGePoint3d on;
    if (OnLine(m_start, m_end, point, false, on)) m_end = AcGePoint3d(point.x, point.y, on.z);
}

// Takes the middle of the two given points without testing them against the segment, so for a line
// this cannot fail.
bool CCivilGeLineSeg3d::MidPoint(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint3d& mid) const {
    mid = first + (second - first) * 0.5;
    return true;
}

AcGePoint3d CCivilGeLineSeg3d::MidPoint() const {
    return m_start + (m_end - m_start) * 0.5;
}

// Bounded, unlike the plan setters: a plan point beyond either end has no elevation here.
bool CCivilGeLineSeg3d::Elevation(const AcGePoint2d& point, double& z) const {
    AcGePoint3d on;
    if (!OnLine(m_start, m_end, point, true, on)) return false;
    z = on.z;
    return true;
}

CCivilGeCurve3d& CCivilGeLineSeg3d::ReverseParam() {
    std::swap(m_start, m_end);
    return *this;
}

bool CCivilGeLineSeg3d::IsOn(const AcGePoint3d& point, const AcGeTol& tol) const {
    return AcGeLineSeg3d(m_start, m_end).isOn(point, tol);
}

// The foot is the nearest point when seen along the direction, so with the Z axis the elevation
// difference plays no part in the choice.
AcGePoint3d CCivilGeLineSeg3d::ProjClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& direction,
                                                  const AcGeTol& tol) const {
    return AcGeLineSeg3d(m_start, m_end).projClosestPointTo(point, direction, tol);
}

// The tangent is the full vector from start to end and is not normalised: its length is the
// segment's length and it includes the rise.
bool CCivilGeLineSeg3d::Tangent(const AcGePoint3d& point, AcGeVector3d& tangent, const AcGeTol& tol) const {
    if (!IsOn(point, tol)) return false;
    tangent = m_end - m_start;
    return true;
}

void CCivilGeLineSeg3d::GetSamplePoints(int count, AcArray<AcGePoint3d>& points) const {
    AcGePoint3dArray sampled;
    AcGeLineSeg3d(m_start, m_end).getSamplePoints(count, sampled);
    for (int i = 0; i < sampled.length(); ++i)
        points.append(sampled[i]);
}

// The distance is measured in 3-D from the start. A segment of no length is refused, which also
// keeps the division below from dividing by zero.
bool CCivilGeLineSeg3d::GetPointAtDist(double distance, AcGePoint3d& point) const {
    const double length = Length();
    if (distance > length || length <= 0.0) return false;
    point = m_start + (m_end - m_start) / length * distance;
    return true;
}

bool CCivilGeLineSeg3d::IntersectRayWith(const AcGePoint3d& origin, const AcGeVector3d& direction,
                                         const AcGePlane& plane, AcGePoint3d& hit) const {
    // The crossing is found in the plane's own 2-D coordinates, then carried back to world
    // coordinates with evalPoint. That point lies in the plane and not on the segment, so its
    // elevation is replaced by the segment's at the same plan position.
    const AcGeLineSeg2d segment(m_start.convert2d(plane), m_end.convert2d(plane));
    const AcGeRay2d ray(origin.convert2d(plane), Convert(direction, plane));
    AcGePoint2d at;
    if (!segment.intersectWith(ray, at)) return false;
    const AcGePoint2d onSegment = segment.closestPointTo(at);
    const AcGePoint3d planPoint = plane.evalPoint(onSegment);
    double z = 0.0;
    if (!Elevation(Plan(planPoint), z)) return false;
    hit = AcGePoint3d(planPoint.x, planPoint.y, z);
    return true;
}

// Two lines are crossed in plan, so they need not meet in 3-D; the appended point carries this
// segment's elevation, not the other's.
bool CCivilGeLineSeg3d::IntersectWith(const CCivilGeCurve3d* other, const AcGePlane& plane,
                                      AcArray<AcGePoint3d>& points) const {
    if (other == nullptr || !IsXYPlane(plane)) return false;
    if (const auto* line = dynamic_cast<const CCivilGeLineSeg3d*>(other)) {
        AcGePoint2d at;
        if (!AcGeLineSeg2d(Plan(m_start), Plan(m_end)).intersectWith(
                AcGeLineSeg2d(Plan(line->m_start), Plan(line->m_end)), at))
            return false;
        double z = 0.0;
        if (!Elevation(at, z)) return false;
        points.append(AcGePoint3d(at.x, at.y, z));
        return true;
    }
    // Helices and chains know how to meet a line, so the call is turned round. It does not bounce
    // back: the helix handles a line itself, and the chain passes it on to its members. With a
    // helix, the elevations are therefore the helix's.
    if (dynamic_cast<const CCivilGeHelixSeg*>(other) != nullptr ||
        dynamic_cast<const CCivilGeCompositeCurve3d*>(other) != nullptr)
        return other->IntersectWith(this, plane, points);
    return CCivilGeCurve3d::IntersectWith(other, plane, points);
}

void CCivilGeLineSeg3d::Explode(AcArray<void*>& pieces) const {
    pieces.append(new AcGeLineSeg3d(m_start, m_end));
}

Acad::ErrorStatus CCivilGeLineSeg3d::Draw(Tarvel::CStreamAcad* stream) const {
    stream->Line(m_start, m_end);
    return Acad::eOk;
}

double CCivilGeLineSeg3d::Length() const {
    return m_start.distanceTo(m_end);
}

// --- helices --------------------------------------------------------------------

CCivilGeHelixSeg::CCivilGeHelixSeg() {
    // The cached arc has to agree with the zero radius and angles set by the member initialisers.
    UpdateArc();
}

CCivilGeHelixSeg::CCivilGeHelixSeg(const AcGePoint2d& center, double radius, double startAngle, double endAngle,
                                   double startElev, double endElev, bool clockwise)
    : m_center(center), m_radius(radius), m_startAngle(startAngle), m_endAngle(endAngle), m_startElev(startElev),
      m_endElev(endElev), m_clockwise(clockwise) {
    // The order matters: the angles are settled first, then the arc is built from them.
    KeepAngleOrder();
    UpdateArc();
}

// Clockwise the end is shifted below the start, counter-clockwise the
// start below the end, each by whole turns.
void CCivilGeHelixSeg::KeepAngleOrder() {
    // Clockwise from 0 to 1.0 means going the long way round, so the end becomes 1.0 - 6.2832 =
    // -5.2832 and the angles fall from start to end. Counter-clockwise the start is lowered
    // instead, so that the angles rise.
    if (m_clockwise) {
        if (m_startAngle < m_endAngle) m_endAngle = std::fmod(m_endAngle - kTwoPi, kTwoPi);
        m_endAngle = TurnedBelow(m_endAngle, m_startAngle);
    } else {
        if (m_startAngle > m_endAngle) m_startAngle = std::fmod(m_startAngle - kTwoPi, kTwoPi);
        m_startAngle = TurnedBelow(m_startAngle, m_endAngle);
    }
}

// Rebuilds the cached arc, whose angles run from 0 to the sweep, measured from a reference vector
// that points at the start angle. Start and end points, on-arc tests, crossings and elevations all
// use this arc, so every change to centre, radius, angles or sense has to end with this call.
void CCivilGeHelixSeg::UpdateArc() {
    m_arc.set(m_center, m_radius, 0.0, Sweep(), AcGeVector2d(std::cos(m_startAngle), std::sin(m_startAngle)),
              m_clockwise);
}

// Both angles are normalised first, so this does not depend on KeepAngleOrder having run.
// Clockwise from 0.5 to 6.0, the start is raised to 6.7832 and the sweep is 0.7832.
double CCivilGeHelixSeg::AngleSweep(double angle) const {
    double start = Normalised(m_startAngle);
    double given = Normalised(angle);
    // Equal angles count as no sweep and not as a whole turn. Without this test, rounding just
    // past the start could come out as nearly a full circle.
    if (std::fabs(start - given) < kSameAngle) return 0.0;
    double sweep = 0.0;
    if (m_clockwise) {
        if (given > start) start += kTwoPi;
        sweep = start - given;
    } else {
        if (given < start) given += kTwoPi;
        sweep = given - start;
    }
    return std::fmod(sweep, kTwoPi);
}

double CCivilGeHelixSeg::PlanLength() const {
    return m_radius * Sweep();
}

// Only the direction from the centre counts; the point's own distance from it does not enter the
// length.
double CCivilGeHelixSeg::PlanLengthTo(const AcGePoint2d& point) const {
    const AcGeVector2d to = point - m_center;
    return m_radius * AngleSweep(to.angle());
}

AcGePoint3d CCivilGeHelixSeg::StartPoint() const {
    const AcGePoint2d p = m_arc.startPoint();
    return AcGePoint3d(p.x, p.y, m_startElev);
}

AcGePoint3d CCivilGeHelixSeg::EndPoint() const {
    const AcGePoint2d p = m_arc.endPoint();
    return AcGePoint3d(p.x, p.y, m_endElev);
}

// The start goes to the point's direction from the centre, at the present radius, so a point off
// the circle is in effect moved onto it. The elevation is taken as given, then the angle order and
// the arc are brought up to date.
void CCivilGeHelixSeg::SetStartPoint(const AcGePoint3d& point) {
    m_startAngle = Normalised((Plan(point) - m_center).angle());
    m_startElev = point.z;
    KeepAngleOrder();
    UpdateArc();
}

void CCivilGeHelixSeg::SetEndPoint(const AcGePoint3d& point) {
    m_endAngle = Normalised((Plan(point) - m_center).angle());
    m_endElev = point.z;
    KeepAngleOrder();
    UpdateArc();
}

void CCivilGeHelixSeg::SetStartPoint(const AcGePoint2d& point) {
    double z = 0.0;
    // On the arc, the helix's own elevation at the point is used, so shortening it keeps the
    // slope.
    if (Elevation(point, z)) {
        SetStartPoint(AcGePoint3d(point.x, point.y, z));
        return;
    }
    if (point.distanceTo(m_center) > m_radius + kBeyondRadius) return;
    const AcGePoint2d oldStart = Plan(StartPoint()), oldEnd = Plan(EndPoint());
    // Beyond the start, the slope is continued backwards. The arc is laid through the new point,
    // the old start and the old end in that order, so both lengths are measured along it in the
    // direction of travel. With elevations 10 to 12, a whole of 20 and the point 5 before the
    // start, z = 10 + 5 * (10 - 12) / 20 = 9.5.
    const AcGeCircArc2d through(point, oldStart, oldEnd);
    const double whole = through.length(through.paramOf(oldStart), through.paramOf(oldEnd));
    const double l = through.length(through.paramOf(point), through.paramOf(oldStart));
    z = whole > 0.0 ? m_startElev + l * (m_startElev - m_endElev) / whole : m_startElev;
    SetStartPoint(AcGePoint3d(point.x, point.y, z));
}

void CCivilGeHelixSeg::SetEndPoint(const AcGePoint2d& point) {
    double z = 0.0;
    if (Elevation(point, z)) {
        SetEndPoint(AcGePoint3d(point.x, point.y, z));
        return;
    }
    if (point.distanceTo(m_center) > m_radius + kBeyondRadius) return;
    const AcGePoint2d oldStart = Plan(StartPoint()), oldEnd = Plan(EndPoint());
    // The mirror of the start case, with the new point last and the length measured from the old
    // start. With elevations 10 to 12, a whole of 20 and the point 25 along, z = 10 + 25 * 2 / 20
    // = 12.5.
    const AcGeCircArc2d through(oldStart, oldEnd, point);
    const double whole = through.length(through.paramOf(oldStart), through.paramOf(oldEnd));
    const double l = through.length(through.paramOf(oldStart), through.paramOf(point));
    z = whole > 0.0 ? m_startElev + l * (m_endElev - m_startElev) / whole : m_startElev;
    SetEndPoint(AcGePoint3d(point.x, point.y, z));
}

bool CCivilGeHelixSeg::Elevation(const AcGePoint2d& point, double& z) const {
    // The on-arc test has to come first: PlanLengthTo gives a length for any direction from the
    // centre, including those outside the arc.
    if (!m_arc.isOn(point, kHelixTol)) return false;
    const double whole = PlanLength();
    // The elevation changes in proportion to the plan length. A helix without plan length has no
    // such proportion and answers with its start elevation.
    z = whole > 0.0 ? m_startElev + PlanLengthTo(point) * (m_endElev - m_startElev) / whole : m_startElev;
    return true;
}

bool CCivilGeHelixSeg::MidPoint(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint3d& mid) const {
    if (!IsOn(first, kHelixTol) || !IsOn(second, kHelixTol)) return false;
    double z1 = 0.0, z2 = 0.0;
    if (!Elevation(Plan(first), z1) || !Elevation(Plan(second), z2)) return false;
    // At equal elevations, the height cannot tell which point lies between the two, so the middle
    // is found by distance along the curve. Otherwise the elevation halfway between the two fixes
    // the place, because it changes evenly along the arc.
    if (std::fabs(z1 - z2) <= kSameAngle) {
        const double between = std::fabs(PlanLengthTo(Plan(second)) - PlanLengthTo(Plan(first)));
        const double d12 = std::hypot(between, first.z - second.z);
        const double d1 = std::hypot(PlanLengthTo(Plan(first)), first.z - z1);
        return GetPointAtDist(d1 + d12 / 2.0, mid);
    }
    return GetPointAtElev(mid, (z1 + z2) / 2.0);
}

AcGePoint3d CCivilGeHelixSeg::MidPoint() const {
    AcGePoint3d mid;
    // When no point can be found at half the length, the start stands in for the middle.
    if (!GetPointAtDist(Length() / 2.0, mid)) return StartPoint();
    return mid;
}

bool CCivilGeHelixSeg::IsOn(const AcGePoint3d& point, const AcGeTol& tol) const {
    if (!m_arc.isOn(Plan(point), tol)) return false;
    // The ends may rise or fall, so the range is sorted first. A level helix accepts only its own
    // elevation, give or take the small tolerance.
    const double low = std::min(m_startElev, m_endElev), high = std::max(m_startElev, m_endElev);
    return point.z >= low - kSameAngle && point.z <= high + kSameAngle;
}

AcGePoint3d CCivilGeHelixSeg::ProjClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& direction,
                                                 const AcGeTol& tol) const {
    // The point is flattened along the direction onto a plane through the origin and brought back
    // to world coordinates, and the plan of that result is matched to the arc. Along the Z axis,
    // this leaves x and y unchanged.
    const AcGePlane plane(AcGePoint3d::kOrigin, direction);
    const AcGePoint2d onPlane = point.convert2d(plane);
    const AcGePoint3d back = plane.evalPoint(onPlane);
    const AcGePoint2d closest = m_arc.closestPointTo(Plan(back), tol);
    // The start elevation is the fallback: Elevation leaves z untouched when it refuses the point.
    double z = m_startElev;
    Elevation(closest, z);
    return AcGePoint3d(closest.x, closest.y, z);
}

bool CCivilGeHelixSeg::Tangent(const AcGePoint3d& point, AcGeVector3d& tangent, const AcGeTol& tol) const {
    if (!IsOn(point, tol)) return false;
    // The radius vector turned a quarter in the turning sense gives the direction of travel: east
    // of the centre and clockwise, it points south. The tangent is level, its length is the
    // radius, and the slope of the helix is not included.
    AcGeVector2d radial = Plan(point) - m_center;
    if (radial.isZeroLength()) return false;
    radial = radial.normal() * m_radius;
    radial.rotateBy(m_clockwise ? -kTwoPi / 4.0 : kTwoPi / 4.0);
    tangent = AcGeVector3d(radial.x, radial.y, 0.0);
    return true;
}

void CCivilGeHelixSeg::GetSamplePoints(int count, AcArray<AcGePoint3d>& points) const {
    AcGePoint2dArray sampled;
    m_arc.getSamplePoints(count, sampled);
    for (int i = 0; i < sampled.length(); ++i) {
        const AcGePoint2d p = m_arc.closestPointTo(sampled[i]);
        double z = m_startElev;
        Elevation(p, z);
        points.append(AcGePoint3d(p.x, p.y, z));
    }
}

// Walks counter-clockwise from the lower angle in steps of angleStep, with the last step cut short
// so that the far end is included: a sweep of 2.5 degrees in steps of one gives 0, 1, 2 and 2.5.
// Points are appended after what the array already holds.
void CCivilGeHelixSeg::GetSamplePoints(double angleStep, AcArray<AcGePoint3d>& points) const {
    const double sweep = Sweep();
    const double base = m_clockwise ? m_endAngle : m_startAngle;
    AcArray<AcGePoint3d> run;
    for (double theta = 0.0;; theta = std::min(theta + angleStep, sweep)) {
        AcGePoint2d p(m_center.x + m_radius * std::cos(base + theta), m_center.y + m_radius * std::sin(base + theta));
        if (!m_arc.isOn(p)) p = m_arc.closestPointTo(p);
        double z = m_startElev;
        Elevation(p, z);
        run.append(AcGePoint3d(p.x, p.y, z));
        // Ends the walk at the far end. A sweep of zero, or a step that is not positive, yields a
        // single point instead of looping for ever.
        if (theta >= sweep || angleStep <= 0.0) break;
    }
    // A clockwise helix was walked from its end angle, so the run is turned round to go from start
    // to end. The separate array keeps the caller's earlier points out of the reversal.
    if (m_clockwise) run.reverse();
    for (int i = 0; i < run.length(); ++i)
        points.append(run[i]);
}

void CCivilGeHelixSeg::GetSamplePoints(AcArray<AcGePoint3d>& points) const {
    GetSamplePoints(std::min(Sweep(), kSampleStep), points);
}

bool CCivilGeHelixSeg::GetPointAtDist(double distance, AcGePoint3d& point) const {
    const double plan = PlanLength();
    const double rise = m_endElev - m_startElev;
    const double whole = std::hypot(plan, rise);
    if (whole <= 0.0) {
        point = StartPoint();
        return true;
    }
    // Splits a 3-D distance into its plan and vertical shares. With a plan length of 30 and a rise
    // of 40, the whole is 50, and a distance of 25 means 15 along the arc and 20 up.
    const double along = distance * plan / whole;
    AcGeInterval interval;
    m_arc.getInterval(interval);
    const AcGePoint2d p = m_arc.evalPoint(m_arc.paramAtLength(interval.lowerBound(), along, true));
    point = AcGePoint3d(p.x, p.y, m_startElev + rise * distance / whole);
    return true;
}

bool CCivilGeHelixSeg::GetPointAtElev(AcGePoint3d& point, double z) const {
    // A level helix has no single point at an elevation, and its zero rise would be the divisor
    // below.
    if (m_startElev == m_endElev) return false;
    if (z < std::min(m_startElev, m_endElev) || z > std::max(m_startElev, m_endElev)) return false;
    // The elevation's share of the rise is the same share of the sweep: from 10 to 14, elevation
    // 11 lies a quarter of the way round. Clockwise, that turn is subtracted from the start angle.
    const double turn = Sweep() * (z - m_startElev) / (m_endElev - m_startElev);
    const double angle = m_startAngle + (m_clockwise ? -turn : turn);
    point = AcGePoint3d(m_center.x + m_radius * std::cos(angle), m_center.y + m_radius * std::sin(angle), z);
    return true;
}

bool CCivilGeHelixSeg::IntersectRayWith(const AcGePoint3d& origin, const AcGeVector3d& direction,
                                        const AcGePlane& plane, AcGePoint3d& hit) const {
    const AcGePoint2d from = origin.convert2d(plane);
    const AcGeRay2d ray(from, Convert(direction, plane));
    int count = 0;
    AcGePoint2d first, second;
    if (!m_arc.intersectWith(ray, count, first, second, kHelixTol) || count == 0) return false;
    AcGePoint2d best = first;
    // A ray can cut the arc twice; the crossing nearer to its origin is the one reported.
    if (count > 1 && from.distanceTo(second) < from.distanceTo(first)) best = second;
    double z = 0.0;
    if (!Elevation(best, z)) return false;
    hit = AcGePoint3d(best.x, best.y, z);
    return true;
}

// Crossings are found in plan and lifted to this helix's elevation, so the two curves need not
// meet at that height. A chain is asked instead, and it calls back once for each member.
bool CCivilGeHelixSeg::IntersectWith(const CCivilGeCurve3d* other, const AcGePlane& plane,
                                     AcArray<AcGePoint3d>& points) const {
    if (other == nullptr || !IsXYPlane(plane)) return false;
    int count = 0;
    AcGePoint2d first, second;
    bool met = false;
    if (const auto* line = dynamic_cast<const CCivilGeLineSeg3d*>(other)) {
        met = m_arc.intersectWith(AcGeLineSeg2d(Plan(line->StartPoint()), Plan(line->EndPoint())), count, first,
                                  second);
    } else if (const auto* helix = dynamic_cast<const CCivilGeHelixSeg*>(other)) {
        met = m_arc.intersectWith(helix->m_arc, count, first, second);
    } else if (dynamic_cast<const CCivilGeCompositeCurve3d*>(other) != nullptr) {
        return other->IntersectWith(this, plane, points);
    } else {
        return CCivilGeCurve3d::IntersectWith(other, plane, points);
    }
    if (!met || count == 0) return false;
    // Puts two crossings in the order in which they are met from the helix's start.
    if (count > 1 && m_arc.paramOf(second) < m_arc.paramOf(first)) std::swap(first, second);
    double z = 0.0;
    if (Elevation(first, z)) points.append(AcGePoint3d(first.x, first.y, z));
    if (count > 1) {
        if (!Elevation(second, z)) return false;
        points.append(AcGePoint3d(second.x, second.y, z));
    }
    return !points.isEmpty();
}

bool CCivilGeHelixSeg::IntersectPlane(const AcGePlanarEnt& plane, int& count, AcGePoint3d& first,
                                      AcGePoint3d& second, const AcGeTol& tol) const {
    // A level helix is a true circular arc, so the host library can cut it exactly and may report
    // two points. The clockwise sense is expressed by turning the normal downwards.
    if (std::fabs(m_endElev - m_startElev) < AcGeContext::gTol.equalPoint()) {
        const AcGeCircArc3d arc(AcGePoint3d(m_center.x, m_center.y, m_startElev),
                                m_clockwise ? -AcGeVector3d::kZAxis : AcGeVector3d::kZAxis,
                                AcGeVector3d(std::cos(m_startAngle), std::sin(m_startAngle), 0.0), m_radius, 0.0,
                                Sweep());
        return arc.intersectWith(plane, count, first, second, tol);
    }
    AcArray<AcGePoint3d> samples;
    // A sloped helix is replaced by chords about 0.01 apart: a length of 5 asks for 500 points.
    // The first chord that meets the plane gives the answer, so count is 1 here even when the
    // helix crosses the plane again further on.
    GetSamplePoints(static_cast<int>(Length() / kPlaneSampleStep), samples);
    for (int i = 0; i + 1 < samples.length(); ++i) {
        AcGePoint3d hit;
        if (AcGeLineSeg3d(samples[i], samples[i + 1]).intersectWith(plane, hit, tol)) {
            count = 1;
            first = hit;
            return true;
        }
    }
    return false;
}

// A level helix becomes one exact arc; a sloped one, for which only line and arc pieces are
// available, becomes chords of at most one degree. The pieces are allocated here and belong to the
// caller.
void CCivilGeHelixSeg::Explode(AcArray<void*>& pieces) const {
    if (m_startElev == m_endElev) {
        pieces.append(new AcGeCircArc3d(AcGePoint3d(m_center.x, m_center.y, m_startElev),
                                        m_clockwise ? -AcGeVector3d::kZAxis : AcGeVector3d::kZAxis,
                                        AcGeVector3d(std::cos(m_startAngle), std::sin(m_startAngle), 0.0), m_radius,
                                        0.0, Sweep()));
        return;
    }
    AcArray<AcGePoint3d> points;
    GetSamplePoints(points);
    for (int i = 0; i + 1 < points.length(); ++i)
        pieces.append(new AcGeLineSeg3d(points[i], points[i + 1]));
}

Acad::ErrorStatus CCivilGeHelixSeg::Draw(Tarvel::CStreamAcad* stream) const {
    if (m_startElev != m_endElev) {
        AcArray<AcGePoint3d> points;
        GetSamplePoints(points);
        stream->Polyline(points, false, 1, 0.0);
        return Acad::eOk;
    }
    // The arc is drawn about the upward Z axis and so runs counter-clockwise. A clockwise helix
    // must therefore begin at its end angle to cover the same stretch.
    const double from = m_clockwise ? m_endAngle : m_startAngle;
    stream->circularArc(AcGePoint3d(m_center.x, m_center.y, m_startElev), m_radius, AcGeVector3d::kZAxis,
                        AcGeVector3d(std::cos(from), std::sin(from), 0.0), Sweep(), kAcGiArcSimple);
    return Acad::eOk;
}

double CCivilGeHelixSeg::Length() const {
    return std::hypot(PlanLength(), m_endElev - m_startElev);
}

void CCivilGeHelixSeg::SetRadius(double radius) {
    m_radius = radius;
    UpdateArc();
}
void CCivilGeHelixSeg::SetCenter(const AcGePoint2d& center) {
    m_center = center;
    UpdateArc();
}
// The angle is stored as given, without KeepAngleOrder; the sweep is still right because
// AngleSweep normalises both angles itself.
void CCivilGeHelixSeg::SetStartAngle(double angle) {
    m_startAngle = angle;
    UpdateArc();
}
void CCivilGeHelixSeg::SetEndAngle(double angle) {
    m_endAngle = angle;
    UpdateArc();
}
// The angles stay, so the helix switches to the other part of the circle: from 0 to 90 degrees is
// a quarter turn counter-clockwise but three quarters clockwise.
void CCivilGeHelixSeg::SetIsClockWise(bool clockwise) {
    m_clockwise = clockwise;
    UpdateArc();
}

Acad::ErrorStatus CCivilGeHelixSeg::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    // Everything is read into locals and taken over only when all reads have succeeded, so a
    // failed read cannot leave the fields and the cached arc out of step.
    AcGePoint2d center;
    double radius = 0, start = 0, end = 0, startElev = 0, endElev = 0;
    bool clockwise = true;
    if (Acad::ErrorStatus es = filer->readPoint2d(&center); es != Acad::eOk) return es;
    for (double* value : {&radius, &start, &end, &startElev, &endElev})
        if (Acad::ErrorStatus es = filer->readDouble(value); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readBool(&clockwise); es != Acad::eOk) return es;
    m_center = center;
    m_radius = radius;
    m_startAngle = start;
    m_endAngle = end;
    m_startElev = startElev;
    m_endElev = endElev;
    m_clockwise = clockwise;
    UpdateArc();
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilGeHelixSeg::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilGeCurve3d::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    return DwgInFieldsNoVersion(filer);
}

Acad::ErrorStatus CCivilGeHelixSeg::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilGeCurve3d::DwgOutFields(filer); es != Acad::eOk) return es;
    // The order of the five doubles must match the list in DwgInFieldsNoVersion: they have no
    // labels in the file, and a swap would go unnoticed on reading.
    filer->writeUInt32(kVersion);
    filer->writePoint2d(m_center);
    for (double value : {m_radius, m_startAngle, m_endAngle, m_startElev, m_endElev})
        filer->writeDouble(value);
    filer->writeBool(m_clockwise);
    return filer->filerStatus();
}

// --- composites -------------------------------------------------------------------

CCivilGeCompositeCurve3d::CCivilGeCompositeCurve3d(const CCivilGeCompositeCurve3d& other)
    : CCivilGeCurve3d(other), m_closed(other.m_closed) {
    // Each member is cloned through its virtual Clone, so the copy has its own members of the
    // right classes and neither composite deletes the other's.
    for (const CCivilGeCurve3d* curve : other.m_curves)
        m_curves.append(curve->Clone());
}

CCivilGeCompositeCurve3d& CCivilGeCompositeCurve3d::operator=(const CCivilGeCompositeCurve3d& other) {
    // Without this test, assigning a composite to itself would delete the very members about to be
    // cloned.
    if (this == &other) return *this;
    DeleteCurves();
    m_closed = other.m_closed;
    for (const CCivilGeCurve3d* curve : other.m_curves)
        m_curves.append(curve->Clone());
    return *this;
}

CCivilGeCompositeCurve3d::~CCivilGeCompositeCurve3d() {
    DeleteCurves();
}

void CCivilGeCompositeCurve3d::DeleteCurves() {
    for (CCivilGeCurve3d* curve : m_curves)
        delete curve;
    // The list is emptied along with the deletions, so the composite can be filled again without
    // stale pointers.
    m_curves.setLogicalLength(0);
}

// An empty chain answers with the origin, which cannot be told from a real start there; callers
// that care should check Count first.
AcGePoint3d CCivilGeCompositeCurve3d::StartPoint() const {
    return m_curves.isEmpty() ? AcGePoint3d::kOrigin : m_curves.first()->StartPoint();
}
AcGePoint3d CCivilGeCompositeCurve3d::EndPoint() const {
    return m_curves.isEmpty() ? AcGePoint3d::kOrigin : m_curves.last()->EndPoint();
}
void CCivilGeCompositeCurve3d::SetStartPoint(const AcGePoint2d& point) {
    if (!m_curves.isEmpty()) m_curves.first()->SetStartPoint(point);
}
void CCivilGeCompositeCurve3d::SetStartPoint(const AcGePoint3d& point) {
    if (!m_curves.isEmpty()) m_curves.first()->SetStartPoint(point);
}
void CCivilGeCompositeCurve3d::SetEndPoint(const AcGePoint2d& point) {
    if (!m_curves.isEmpty()) m_curves.last()->SetEndPoint(point);
}
void CCivilGeCompositeCurve3d::SetEndPoint(const AcGePoint3d& point) {
    if (!m_curves.isEmpty()) m_curves.last()->SetEndPoint(point);
}
double CCivilGeCompositeCurve3d::StartElev() const {
    return m_curves.isEmpty() ? 0.0 : m_curves.first()->StartElev();
}
void CCivilGeCompositeCurve3d::SetStartElev(double z) {
    if (!m_curves.isEmpty()) m_curves.first()->SetStartElev(z);
}
double CCivilGeCompositeCurve3d::EndElev() const {
    return m_curves.isEmpty() ? 0.0 : m_curves.last()->EndElev();
}
void CCivilGeCompositeCurve3d::SetEndElev(double z) {
    if (!m_curves.isEmpty()) m_curves.last()->SetEndElev(z);
}

bool CCivilGeCompositeCurve3d::MidPoint(const AcGePoint3d&, const AcGePoint3d&, AcGePoint3d&) const {
    return false;
}

// Walks the members until the running length passes half. With lengths 4 and 10, half is 7 and the
// sum passes it at 14, so the point lies 10 - (14 - 7) = 3 into the second member. An empty chain
// gives the origin, by way of StartPoint.
AcGePoint3d CCivilGeCompositeCurve3d::MidPoint() const {
    const double half = Length() / 2.0;
    double sum = 0.0;
    for (const CCivilGeCurve3d* curve : m_curves) {
        const double length = curve->Length();
        sum += length;
        if (sum > half) {
            AcGePoint3d mid;
            if (curve->GetPointAtDist(length - (sum - half), mid)) return mid;
            break;
        }
    }
    return StartPoint();
}

bool CCivilGeCompositeCurve3d::Elevation(const AcGePoint2d& point, double& z) const {
    // The first member whose trace holds the point decides. Where members overlap in plan, or
    // their elevations differ at a joint, the earlier one wins.
    for (const CCivilGeCurve3d* curve : m_curves)
        if (curve->Elevation(point, z)) return true;
    return false;
}

bool CCivilGeCompositeCurve3d::IsOn(const AcGePoint3d& point, const AcGeTol& tol) const {
    for (const CCivilGeCurve3d* curve : m_curves)
        if (curve->IsOn(point, tol)) return true;
    return false;
}

AcGePoint3d CCivilGeCompositeCurve3d::ProjClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& direction,
                                                         const AcGeTol& tol) const {
    // Feet are compared as seen along the direction: distances are measured in the plane across
    // it, so a member far above the point can still be the nearest. An empty chain returns the
    // origin.
    const AcGePlane plane(AcGePoint3d::kOrigin, direction);
    const AcGePoint2d given = point.convert2d(plane);
    AcGePoint3d best = AcGePoint3d::kOrigin;
    double nearest = FLT_MAX;
    for (const CCivilGeCurve3d* curve : m_curves) {
        const AcGePoint3d p = curve->ProjClosestPointTo(point, direction, tol);
        const double d = p.convert2d(plane).distanceTo(given);
        if (d < nearest) {
            nearest = d;
            best = p;
        }
    }
    return best;
}

bool CCivilGeCompositeCurve3d::Tangent(const AcGePoint3d& point, AcGeVector3d& tangent, const AcGeTol& tol) const {
    // At a joint both members hold the point, and the earlier one gives its direction.
    for (const CCivilGeCurve3d* curve : m_curves)
        if (curve->IsOn(point, tol)) return curve->Tangent(point, tangent, tol);
    return false;
}

bool CCivilGeCompositeCurve3d::GetPointAtDist(double distance, AcGePoint3d& point) const {
    if (distance < 0.0 || m_curves.isEmpty() || distance > Length()) return false;
    double before = 0.0;
    for (const CCivilGeCurve3d* curve : m_curves) {
        const double length = curve->Length();
        // A distance that falls exactly on a joint is answered by the member ending there. The
        // remainder is counted from that member's own start: with lengths 4 and 10, a distance of
        // 6 is 2 into the second.
        if (before + length >= distance) return curve->GetPointAtDist(distance - before, point);
        before += length;
    }
    return false;
}

bool CCivilGeCompositeCurve3d::IntersectRayWith(const AcGePoint3d& origin, const AcGeVector3d& direction,
                                                const AcGePlane& plane, AcGePoint3d& hit) const {
    const AcGePoint2d from = origin.convert2d(plane);
    bool any = false;
    double nearest = 0.0;
    for (const CCivilGeCurve3d* curve : m_curves) {
        AcGePoint3d p;
        if (!curve->IntersectRayWith(origin, direction, plane, p)) continue;
        const double d = p.convert2d(plane).distanceTo(from);
        // Each member reports its own hit, and the one nearest to the ray's origin in the plane is
        // kept. The flag lets the first hit be taken whatever its distance.
        if (!any || d < nearest) {
            any = true;
            nearest = d;
            hit = p;
        }
    }
    return any;
}

bool CCivilGeCompositeCurve3d::IntersectWith(const CCivilGeCurve3d* other, const AcGePlane& plane,
                                             AcArray<AcGePoint3d>& points) const {
    AcArray<AcGePoint3d> found;
    if (const auto* chain = dynamic_cast<const CCivilGeCompositeCurve3d*>(other)) {
        // Each pair of members is crossed on its own, and this chain's member is the one asked.
        // Results go to a separate list, so that only new points are thinned out and not those the
        // caller already had.
        for (const CCivilGeCurve3d* mine : m_curves)
            for (const CCivilGeCurve3d* theirs : chain->m_curves)
                mine->IntersectWith(theirs, plane, found);
    } else if (other != nullptr) {
        for (const CCivilGeCurve3d* mine : m_curves)
            mine->IntersectWith(other, plane, found);
    }
    // A crossing at a joint is found once by each member that meets there. Each pass keeps the
    // first point and drops all later ones equal to it, so the points come out in the order they
    // were found.
    while (!found.isEmpty()) {
        const AcGePoint3d kept = found.first();
        points.append(kept);
        AcArray<AcGePoint3d> rest;
        for (int i = 1; i < found.length(); ++i)
            if (!found[i].isEqualTo(kept)) rest.append(found[i]);
        found = rest;
    }
    return true;
}

bool CCivilGeCompositeCurve3d::TrimStart(const AcGePoint3d& point, const AcGeTol& tol) {
    // The first member holding the point becomes the new first member; it is trimmed and those
    // before it are deleted. No member is touched when none holds the point.
    for (int i = 0; i < m_curves.length(); ++i) {
        if (!m_curves[i]->IsOn(point, tol)) continue;
        m_curves[i]->TrimStart(point, AcGeContext::gTol);
        for (int j = 0; j < i; ++j)
            delete m_curves[j];
        // The last index is included in the removal, so with i = 2 members 0 and 1 go. They were
        // deleted just above, and their pointers must not stay in the list.
        if (i > 0) m_curves.removeSubArray(0, i - 1);
        // A point exactly on a joint is found on the member ending there, which trimming shrinks
        // to nothing; this pass drops it. Running backwards keeps the indices still to be visited
        // valid after a removal.
        for (int j = m_curves.length() - 1; j >= 0; --j)
            if (m_curves[j]->Length() < kShortestMember) {
                delete m_curves[j];
                m_curves.removeAt(j);
            }
        return true;
    }
    return false;
}

bool CCivilGeCompositeCurve3d::TrimEnd(const AcGePoint3d& point, const AcGeTol& tol) {
    for (int i = 0; i < m_curves.length(); ++i) {
        if (!m_curves[i]->IsOn(point, tol)) continue;
        m_curves[i]->TrimEnd(point, AcGeContext::gTol);
        // Everything after the trimmed member goes, last one first, so each removal leaves the
        // earlier positions unchanged.
        for (int j = m_curves.length() - 1; j > i; --j) {
            delete m_curves[j];
            m_curves.removeAt(j);
        }
        for (int j = m_curves.length() - 1; j >= 0; --j)
            if (m_curves[j]->Length() < kShortestMember) {
                delete m_curves[j];
                m_curves.removeAt(j);
            }
        return true;
    }
    return false;
}

Acad::ErrorStatus CCivilGeCompositeCurve3d::Draw(Tarvel::CStreamAcad* stream) const {
    AcArray<AcGePoint3d> run;
    // Draws the gathered line run and starts a new one. A run needs two points to be drawn, so
    // flushing an empty run does nothing.
    auto flush = [&] {
        if (run.length() > 1) stream->Polyline(run, false, 1, 0.0);
        run.setLogicalLength(0);
    };
    for (const CCivilGeCurve3d* curve : m_curves) {
        if (dynamic_cast<const CCivilGeLineSeg3d*>(curve) != nullptr) {
            // Lines that join end to end share one polyline. A gap closes the run and starts a new
            // one at this line's start, so no false link is drawn across it.
            if (run.isEmpty() || run.last() != curve->StartPoint()) {
                flush();
                run.append(curve->StartPoint());
            }
            run.append(curve->EndPoint());
            continue;
        }
        // The pending lines are drawn before the helix or nested chain, which keeps the output in
        // member order and stops the run from bridging over that member.
        flush();
        curve->Draw(stream);
    }
    flush();
    return Acad::eOk;
}

double CCivilGeCompositeCurve3d::Length() const {
    return Length(m_curves.length());
}

double CCivilGeCompositeCurve3d::Length(int count) const {
    double sum = 0.0;
    // A count beyond the members is held to what there is, and zero or a negative count gives 0.
    for (int i = 0; i < count && i < m_curves.length(); ++i)
        sum += m_curves[i]->Length();
    return sum;
}

int CCivilGeCompositeCurve3d::NumPoints() const {
    if (m_curves.isEmpty()) return 0;
    return m_closed ? m_curves.length() : m_curves.length() + 1;
}

int CCivilGeCompositeCurve3d::GetPoint(int index, AcGePoint3d& point) const {
    if (index < 0 || index >= NumPoints()) return 0;
    // In a closed chain, point i is the start of member i, because the last end coincides with the
    // first start. In an open chain, point 0 is the first start and point i the end of member i -
    // 1, so three members give points 0 to 3.
    if (m_closed) {
        point = m_curves[index]->StartPoint();
    } else if (index == 0) {
        point = m_curves[0]->StartPoint();
    } else {
        point = m_curves[index - 1]->EndPoint();
    }
    return 0;
}

int CCivilGeCompositeCurve3d::GetElevation(int index, double& z) const {
    if (index < 0 || index >= NumPoints()) return 0;
    if (m_closed) {
        z = m_curves[index]->StartElev();
    } else if (index == 0) {
        z = m_curves[0]->StartElev();
    } else {
        z = m_curves[index - 1]->EndElev();
    }
    return 0;
}

int CCivilGeCompositeCurve3d::SetElevation(int index, double z) {
    const int count = m_curves.length();
    if (index < 0 || index >= NumPoints()) return 0;
    if (m_closed) {
        // In a closed chain, point 0 joins the last member to the first: with four members, (0 + 4
        // - 1) % 4 = 3. Both sides of the joint are set so that the chain stays continuous in
        // elevation.
        m_curves[(index + count - 1) % count]->SetEndElev(z);
        m_curves[index]->SetStartElev(z);
        return 0;
    }
    // An open chain's first point has no member before it and its last point none after it, so
    // only the existing side is set there.
    if (index > 0) m_curves[index - 1]->SetEndElev(z);
    if (index < count) m_curves[index]->SetStartElev(z);
    return 0;
}

void CCivilGeCompositeCurve3d::AppendLine(const AcGePoint3d& start, const AcGePoint3d& end) {
    m_curves.append(new CCivilGeLineSeg3d(start, end));
}

void CCivilGeCompositeCurve3d::AppendHelix(const AcGePoint2d& center, double radius, double startAngle,
                                           double endAngle, double startElev, double endElev, bool clockwise) {
    m_curves.append(new CCivilGeHelixSeg(center, radius, startAngle, endAngle, startElev, endElev, clockwise));
}

void CCivilGeCompositeCurve3d::AppendCurve(CCivilGeCurve3d* curve) {
    // A null curve is ignored, because the other methods call every member without testing it.
    if (curve != nullptr) m_curves.append(curve);
}

void CCivilGeCompositeCurve3d::GetCurves(AcArray<CCivilGeCurve3d*>& curves) const {
    for (CCivilGeCurve3d* curve : m_curves)
        curves.append(curve);
}

void CCivilGeCompositeCurve3d::SetCurves(const AcArray<CCivilGeCurve3d*>& curves) {
    // The present members are deleted before the new ones are taken over, so the given array must
    // not contain any of them, such as pointers obtained from GetCurves. The given curves belong
    // to the composite from here on.
    DeleteCurves();
    for (CCivilGeCurve3d* curve : curves)
        m_curves.append(curve);
}

Acad::ErrorStatus CCivilGeCompositeCurve3d::ReadMembers(AcDbDwgFiler* filer, bool versioned) {
    bool closed = false;
    Adesk::UInt16 count = 0;
    if (Acad::ErrorStatus es = filer->readBool(&closed); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readUInt16(&count); es != Acad::eOk) return es;
    // Every member files at least its class name.
    if (!sitemodel::CountFits(filer, count, sitemodel::kMinStringBytes)) return Acad::eInvalidInput;
    m_closed = closed;
    for (Adesk::UInt16 i = 0; i < count; ++i) {
        CObject* made = nullptr;
        // The class name decides which object is made, and the curve root is passed as the
        // required base; AllowCurveClasses registers the permitted names for it. The cast below
        // relies on that.
        if (Acad::ErrorStatus es = sitemodel::ReadObjectByName(filer, RUNTIME_CLASS(CCivilGeCurve3d), made);
            es != Acad::eOk)
            return es;
        auto* curve = static_cast<CCivilGeCurve3d*>(made);
        const Acad::ErrorStatus es = versioned ? curve->DwgInFields(filer) : curve->DwgInFieldsNoVersion(filer);
        if (es != Acad::eOk) {
            // A member that failed to read is not in the list yet, so nothing else would delete
            // it. Members read before it stay in the composite and are released with it.
            delete curve;
            return es;
        }
        m_curves.append(curve);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilGeCompositeCurve3d::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    return ReadMembers(filer, false);
}

Acad::ErrorStatus CCivilGeCompositeCurve3d::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilGeCurve3d::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    // The old members go only after the versions have been read, so a failure before this point
    // leaves the chain as it was.
    DeleteCurves();
    return ReadMembers(filer, true);
}

Acad::ErrorStatus CCivilGeCompositeCurve3d::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilGeCurve3d::DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kVersion);
    filer->writeBool(m_closed);
    // The count is filed in 16 bits, as ReadMembers expects. Each class name comes before its
    // member's fields, because the reader has to make the object before it can read into it.
    filer->writeUInt16(static_cast<Adesk::UInt16>(m_curves.length()));
    for (const CCivilGeCurve3d* curve : m_curves) {
        sitemodel::WriteClassName(filer, curve);
        curve->DwgOutFields(filer);
    }
    return filer->filerStatus();
}

namespace sitemodel {

// Has to run before a composite is read, since ReadMembers makes its members by class name. The
// composite itself is on the list, so a chain may contain chains.
void AllowCurveClasses() {
    const CRuntimeClass* base = RUNTIME_CLASS(CCivilGeCurve3d);
    AllowClass(base, L"CCivilGeLineSeg3d");
    AllowClass(base, L"CCivilGeHelixSeg");
    AllowClass(base, L"CCivilGeCompositeCurve3d");
}

} // namespace sitemodel
