// Alignments, their elements and their style.
#include "sitemodel/model/alignment.h"

#include "sitemodel/base/createbyname.h"
#include "sitemodel/base/filing.h"

#include "dbframe/geometry.h"
#include "dbframe/objrefs.h"
#include "dbframe/stream.h"

#include "db/acstring.h"
#include "db/dbfiler.h"
#include "ge/gedwgio.h"
#include "ge/line2d.h"
#include "ge/matrix2d.h"
#include "mfc/exceptions.h"

#include <cfloat>
#include <cmath>
#include <memory>

using Tarvel::CCivilObject;

// Models an alignment in plan as an ordered chain of straight and circular elements that carry
// their own start stations, and converts between plan points and station/offset pairs. The
// alignment owns the elements in m_curves, sums their lengths to place a new one, and asks them in
// list order when a point or station is looked up. Code that changes the list then calls
// UpdatePolyline to rebuild m_polyline from it. Elements are filed behind their class names, so
// reading can create the right type before its fields arrive. The style supplies the display
// components that Draw pushes around each element.
IMPLEMENT_DYNAMIC(CCivilAlignmentCurve, CCivilObject)
IMPLEMENT_SERIAL(CCivilAlignmentTangent, CCivilAlignmentCurve, CCivilAlignmentTangent::kVersion)
IMPLEMENT_SERIAL(CCivilAlignmentArc, CCivilAlignmentCurve, CCivilAlignmentArc::kVersion)

namespace {

constexpr double kWholeTurn = 6.283185307179586;
// The tolerance of the elements' own on-curve tests.
const AcGeTol kElementTol(1e-4, 1e-4);

// Stations and offsets are measured in plan, so heights are dropped before any distance is taken;
// a z left in would lengthen both.
AcGePoint3d AtZeroZ(const AcGePoint3d& p) {
    return AcGePoint3d(p.x, p.y, 0.0);
}

// Returns the direction in radians, from zero up to but not including a whole turn; minus 90
// degrees comes back as 270.
double PlanDirection(const AcGePoint2d& centre, const AcGePoint2d& to) {
    double angle = (to - centre).angle();
    while (angle < 0.0)
        angle += kWholeTurn;
    // A tiny negative angle plus a whole turn can round to exactly a whole turn; fmod folds that
    // back to zero.
    return std::fmod(angle, kWholeTurn);
}

} // namespace

// --- elements ---------------------------------------------------------------------

Acad::ErrorStatus CCivilAlignmentCurve::DwgInFields(AcDbDwgFiler* filer) {
    // The base record comes first, then the version, then the station, in the order DwgOutFields
    // writes them. A failure at any step returns at once and leaves m_startStation as it was.
    if (Acad::ErrorStatus es = CCivilObject::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurveVersion, version); es != Acad::eOk) return es;
    double station = 0.0;
    if (Acad::ErrorStatus es = filer->readDouble(&station); es != Acad::eOk) return es;
    m_startStation = station;
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilAlignmentCurve::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilObject::DwgOutFields(filer); es != Acad::eOk) return es;
    // This version belongs to the shared element record; the derived classes write their own
    // kVersion after it, so the two can change separately.
    filer->writeUInt32(kCurveVersion);
    filer->writeDouble(m_startStation);
    return filer->filerStatus();
}

CCivilAlignmentTangent::CCivilAlignmentTangent(double startStation, const AcGePoint3d& start, const AcGePoint3d& end)
    : CCivilAlignmentCurve(startStation), m_segment(AtZeroZ(start), AtZeroZ(end)) {}

double CCivilAlignmentTangent::Direction() const {
    // The angle is in radians from the x axis, so a segment from (0,0) to (0,10) gives a quarter
    // turn.
    return (m_segment.endPoint() - m_segment.startPoint()).angleOnPlane(AcGePlane::kXYPlane);
}

// Walks from the start along the unit direction, then sideways; a positive offset is to the right
// of travel. With start station 100 and a segment from (0,0) to (50,0), station 120 and offset 5
// give (20,-5).
bool CCivilAlignmentTangent::PointAtStation(double station, double offset, AcGePoint3d& point) const {
    if (station < StartStation() - kStationSlack || station > EndStation() + kStationSlack) return false;
    const double length = Length();
    // A zero length would be divided by on the next line. The result point is left untouched
    // whenever false is returned.
    if (length <= 0.0) return false;
    const AcGeVector3d d = (m_segment.endPoint() - m_segment.startPoint()) / length;
    AcGePoint3d at = m_segment.startPoint() + d * (station - StartStation());
    AcGeVector3d side = d;
    // The side is chosen by the sign here, which is why the distance below uses the absolute
    // offset; using the signed one would undo the turn for negative offsets.
    side.rotateBy(offset > 0.0 ? -kWholeTurn / 4.0 : kWholeTurn / 4.0, AcGeVector3d::kZAxis);
    point = at + side * std::fabs(offset);
    return true;
}

// Inverse of PointAtStation: drops a perpendicular onto the segment. For (0,0) to (50,0) starting
// at station 100, the point (20,5) gives t = 0.4, station 120 and offset -5, because it lies to
// the left.
bool CCivilAlignmentTangent::StationOffset(const AcGePoint3d& point, double& station, double& offset) const {
    const AcGePoint3d flat = AtZeroZ(point);
    const AcGeVector3d d = m_segment.endPoint() - m_segment.startPoint();
    const double length2 = d.lengthSqrd();
    if (length2 <= 0.0) return false;
    // Here t is a fraction of the segment, 0 at the start and 1 at the end, so the station slack
    // has to be divided by the length before it can be compared with it.
    const double t = (flat - m_segment.startPoint()).dotProduct(d) / length2;
    // A foot within the station slack of an end still has its station.
    const double slack = kStationSlack / std::sqrt(length2);
    if (t < -slack || t > 1.0 + slack) return false;
    const AcGePoint3d foot = m_segment.startPoint() + d * t;
    station = StartStation() + m_segment.startPoint().distanceTo(foot);
    offset = foot.distanceTo(flat);
    const AcGeVector3d away = flat - foot;
    // Left of the direction is negative.
    if (d.x * away.y - d.y * away.x > 0.0) offset = -offset;
    return true;
}

bool CCivilAlignmentTangent::Tangent(const AcGePoint3d& point, AcGeVector3d& tangent, const AcGeTol&) const {
    // The point is flattened first, so a point above or below the segment still counts as on it.
    if (!m_segment.isOn(AtZeroZ(point), kElementTol)) return false;
    tangent = (m_segment.endPoint() - m_segment.startPoint()).normal();
    return true;
}

void CCivilAlignmentTangent::TransformBy(const AcGeMatrix3d& xform) {
    m_segment.transformBy(xform);
}

Acad::ErrorStatus CCivilAlignmentTangent::Draw(Tarvel::CStreamAcad* stream) const {
    stream->LineSeg3d(m_segment);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilAlignmentTangent::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilAlignmentCurve::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    // Read into a local and assign only after success, so a failed read keeps the old segment,
    // although the base call may already have replaced the start station.
    AcGeLineSeg3d segment;
    if (Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, segment); es != Acad::eOk) return es;
    m_segment = segment;
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilAlignmentTangent::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilAlignmentCurve::DwgOutFields(filer); es != Acad::eOk) return es;
    // DwgInFields reads in this same order: element record, version, segment. A change to one side
    // needs the same change to the other.
    filer->writeUInt32(kVersion);
    AcGeDwgIO::outFields(filer, m_segment);
    return filer->filerStatus();
}

// The through point fixes both the circle and the way round it, so it must lie between start and
// end and not on the line joining them. The z values are dropped.
CCivilAlignmentArc::CCivilAlignmentArc(double startStation, const AcGePoint3d& start, const AcGePoint3d& through,
                                       const AcGePoint3d& end)
    : CCivilAlignmentCurve(startStation),
      m_arc(AcGePoint2d(start.x, start.y), AcGePoint2d(through.x, through.y), AcGePoint2d(end.x, end.y)) {}

double CCivilAlignmentArc::Length() const {
    return m_arc.length(m_arc.paramOf(m_arc.startPoint()), m_arc.paramOf(m_arc.endPoint()));
}

AcGePoint3d CCivilAlignmentArc::StartPoint() const {
    const AcGePoint2d p = m_arc.startPoint();
    return AcGePoint3d(p.x, p.y, 0.0);
}

AcGePoint3d CCivilAlignmentArc::EndPoint() const {
    const AcGePoint2d p = m_arc.endPoint();
    return AcGePoint3d(p.x, p.y, 0.0);
}

AcGePoint3d CCivilAlignmentArc::Center() const {
    return AcGePoint3d(m_arc.center().x, m_arc.center().y, 0.0);
}

double CCivilAlignmentArc::StartAngle() const {
    return PlanDirection(m_arc.center(), m_arc.startPoint());
}

double CCivilAlignmentArc::EndAngle() const {
    return PlanDirection(m_arc.center(), m_arc.endPoint());
}

// Finds the point by arc length from the start, then moves it along the radius. Unlike the
// tangent, this test allows no slack at the ends; the alignment snaps its own end stations before
// asking.
bool CCivilAlignmentArc::PointAtStation(double station, double offset, AcGePoint3d& point) const {
    if (station < StartStation() || station > EndStation()) return false;
    AcGeInterval interval;
    m_arc.getInterval(interval);
    const AcGePoint2d on = m_arc.evalPoint(m_arc.paramAtLength(interval.lowerBound(), station - StartStation()));
    AcGeVector2d inward = m_arc.center() - on;
    // With a zero radius there is no direction to the centre; the vector stays zero and the offset
    // then has no effect.
    if (!inward.isZeroLength()) inward.normalize();
    // Positive is to the right of travel, as for tangents. On a clockwise arc the centre is on the
    // right, so offset 2 on radius 50 lands 48 from the centre; on a counterclockwise arc it lands
    // at 52.
    const AcGePoint2d moved = on + inward * (IsClockWise() ? offset : -offset);
    point = AcGePoint3d(moved.x, moved.y, 0.0);
    return true;
}

bool CCivilAlignmentArc::StationOffset(const AcGePoint3d& point, double& station, double& offset) const {
    const AcGePoint2d plan(point.x, point.y);
    // For a point past an end, the closest point is that end, so closeness alone does not show
    // that the point lies beside the arc. The crossing test below decides that.
    const AcGePoint2d closest = m_arc.closestPointTo(plan);
    AcGeLine2d tangentLine;
    if (!m_arc.tangent(closest, tangentLine, kElementTol)) return false;
    const AcGeVector2d along = tangentLine.direction();
    // The line through the point across the tangent must meet the arc.
    const AcGeVector2d across = along.perpVector();
    int count = 0;
    AcGePoint2d a, b;
    if (!m_arc.intersectWith(AcGeLine2d(plan, across), count, a, b, kElementTol) || count == 0) return false;
    // The station is the arc length from the start to the closest point, added to the element's
    // own start station.
    station = StartStation() + m_arc.length(m_arc.paramOf(m_arc.startPoint()), m_arc.paramOf(closest));
    offset = plan.distanceTo(closest);
    const AcGeVector2d away = plan - closest;
    // This is the cross product of the travel direction and the vector out to the point; a
    // positive value means left, which is negative by the same rule as for tangents.
    if (along.x * away.y - along.y * away.x > 0.0) offset = -offset;
    return true;
}

// The direction of travel at the point.
bool CCivilAlignmentArc::Tangent(const AcGePoint3d& point, AcGeVector3d& tangent, const AcGeTol&) const {
    const AcGePoint2d plan(point.x, point.y);
    // The point must lie on the arc within kElementTol; otherwise false is returned and the
    // tangent argument keeps its value.
    if (!m_arc.isOn(plan, kElementTol)) return false;
    AcGeLine2d line;
    if (!m_arc.tangent(plan, line, kElementTol)) return false;
    const AcGeVector2d d = line.direction().normal();
    tangent = AcGeVector3d(d.x, d.y, 0.0);
    return true;
}

// The arc is two-dimensional, so a plan matrix is built from the x and y parts of the origin and
// of the first two axes. A move by (10,20,5) shifts the arc by (10,20), and the height is lost.
void CCivilAlignmentArc::TransformBy(const AcGeMatrix3d& xform) {
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    xform.getCoordSystem(origin, x, y, z);
    AcGeMatrix2d plan;
    plan.setCoordSystem(AcGePoint2d(origin.x, origin.y), AcGeVector2d(x.x, x.y), AcGeVector2d(y.x, y.y));
    m_arc.transformBy(plan);
}

Acad::ErrorStatus CCivilAlignmentArc::Draw(Tarvel::CStreamAcad* stream) const {
    AcGeInterval interval;
    m_arc.getInterval(interval);
    // The arc is drawn through three points. The point at half the length tells which way round it
    // runs, which the two ends alone would not.
    const AcGePoint2d mid = m_arc.evalPoint(m_arc.paramAtLength(interval.lowerBound(), Length() / 2.0));
    stream->circularArc(StartPoint(), AcGePoint3d(mid.x, mid.y, 0.0), EndPoint(), kAcGiArcSimple);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilAlignmentArc::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilAlignmentCurve::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    // As for the tangent, the arc is read into a local so that m_arc changes only when the
    // geometry was read without error.
    AcGeCircArc2d arc;
    if (Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, arc); es != Acad::eOk) return es;
    m_arc = arc;
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilAlignmentArc::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilAlignmentCurve::DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kVersion);
    AcGeDwgIO::outFields(filer, m_arc);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilAlignmentSpiral::DwgInFields(AcDbDwgFiler* filer) {
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilAlignmentSpiral::DwgOutFields(AcDbDwgFiler* filer) const {
    return filer->filerStatus();
}

// --- the alignment ------------------------------------------------------------------

CCivilDbAlignment::CCivilDbAlignment() : m_polyline(new AcDbPolyline()) {
    // With no elements yet, this leaves one vertex at the origin, so m_polyline is never without a
    // vertex after construction.
    UpdatePolyline();
}

CCivilDbAlignment::CCivilDbAlignment(double startStation) : CCivilDbAlignment() {
    // A plain assignment is enough here because there are no elements to shift; later changes go
    // through SetStartStation.
    m_startStation = startStation;
}

CCivilDbAlignment::~CCivilDbAlignment() {
    DeleteCurves();
    delete m_polyline;
}

// The array holds raw owning pointers. Resetting the length after the deletes keeps a later call,
// or the destructor, from freeing them twice. Callers rebuild the polyline themselves.
void CCivilDbAlignment::DeleteCurves() {
    for (CCivilAlignmentCurve* curve : m_curves)
        delete curve;
    m_curves.setLogicalLength(0);
}

const AcDbObjectIdArray& CCivilDbAlignment::SampleLineGroups() const {
    assertReadEnabled();
    // Returns a reference to the member and not a copy, so later additions and removals show
    // through it.
    return m_groups;
}

Acad::ErrorStatus CCivilDbAlignment::AddSampleLineGroup(const AcDbObjectId& id) {
    // The limit is tested before write access is asserted, so a refused call does not mark the
    // object as modified. Duplicates are not looked for.
    if (m_groups.length() >= kMaxListed) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_groups.append(id);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbAlignment::RemoveSampleLineGroup(const AcDbObjectId& id) {
    assertWriteEnabled();
    // Removes the first match and stops, so an id added twice stays once. An id that is not listed
    // still gives eOk.
    for (int i = 0; i < m_groups.length(); ++i)
        if (m_groups[i] == id) {
            m_groups.removeAt(i);
            break;
        }
    return Acad::eOk;
}

double CCivilDbAlignment::StartStation() const {
    assertReadEnabled();
    return m_startStation;
}

Acad::ErrorStatus CCivilDbAlignment::SetStartStation(double station) {
    assertWriteEnabled();
    // The shift must be taken before m_startStation is overwritten. Going from 0 to 1000 moves
    // elements at 0 and 50 to 1000 and 1050. The shape does not change, so the polyline is left
    // alone.
    const double shift = station - m_startStation;
    for (CCivilAlignmentCurve* curve : m_curves)
        curve->SetStartStation(curve->StartStation() + shift);
    m_startStation = station;
    return Acad::eOk;
}

double CCivilDbAlignment::EndStation() const {
    return Length() + StartStation();
}

int CCivilDbAlignment::CurveCount() const {
    assertReadEnabled();
    return m_curves.length();
}

// The element stays owned by the alignment, and the pointer dies when the element is removed or
// the list is replaced. A bad index throws an MFC exception instead of returning null.
CCivilAlignmentCurve* CCivilDbAlignment::GetCurveAt(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= m_curves.length()) AfxThrowInvalidArgException();
    return m_curves[index];
}

Acad::ErrorStatus CCivilDbAlignment::RemoveCurve(int index) {
    if (index < 0 || index >= m_curves.length()) AfxThrowInvalidArgException();
    assertWriteEnabled();
    // Delete first: removeAt closes the gap, after which the index names the next element or lies
    // past the end.
    delete m_curves[index];
    m_curves.removeAt(index);
    UpdatePolyline();
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbAlignment::RemoveAllCurves() {
    assertWriteEnabled();
    DeleteCurves();
    UpdatePolyline();
    return Acad::eOk;
}

// Appends a tangent at the current end, or returns null once kMaxListed elements are held. The
// alignment owns the result. Nothing here compares start with the previous end point, so the
// caller must supply a connected chain.
CCivilAlignmentTangent* CCivilDbAlignment::AddLine(const AcGePoint3d& start, const AcGePoint3d& end) {
    if (m_curves.length() >= kMaxListed) return nullptr;
    assertWriteEnabled();
    // Length is taken before the append, so it covers the earlier elements only. With start
    // station 100 and elements of 50 and 25, the new one starts at 175.
    auto* tangent = new CCivilAlignmentTangent(Length() + m_startStation, start, end);
    m_curves.append(tangent);
    UpdatePolyline();
    return tangent;
}

CCivilAlignmentArc* CCivilDbAlignment::AddArc(const AcGePoint3d& start, const AcGePoint3d& through,
                                              const AcGePoint3d& end) {
    if (m_curves.length() >= kMaxListed) return nullptr;
    assertWriteEnabled();
    // The start station comes from the same sum as in AddLine, so tangents and arcs can be mixed
    // in any order of calls.
    auto* arc = new CCivilAlignmentArc(Length() + m_startStation, start, through, end);
    m_curves.append(arc);
    UpdatePolyline();
    return arc;
}

AcGePoint3d CCivilDbAlignment::StartPoint() const {
    assertReadEnabled();
    // An empty alignment reports the origin, which looks like a real point; use CurveCount to tell
    // the cases apart.
    return m_curves.isEmpty() ? AcGePoint3d::kOrigin : m_curves.first()->StartPoint();
}

AcGePoint3d CCivilDbAlignment::EndPoint() const {
    assertReadEnabled();
    return m_curves.isEmpty() ? AcGePoint3d::kOrigin : m_curves.last()->EndPoint();
}

double CCivilDbAlignment::Length() const {
    assertReadEnabled();
    double length = 0.0;
    for (const CCivilAlignmentCurve* curve : m_curves)
        length += curve->Length();
    return length;
}

// Every element is asked and the one with the smallest absolute offset wins: of offsets -3 and 8,
// the -3 is kept with its sign. If no element accepts the point, the result is false and both
// outputs are untouched.
bool CCivilDbAlignment::StationOffset(const AcGePoint3d& point, double& station, double& offset) const {
    assertReadEnabled();
    bool found = false;
    double nearest = FLT_MAX;
    for (const CCivilAlignmentCurve* curve : m_curves) {
        double s = 0.0, o = 0.0;
        if (!curve->StationOffset(point, s, o)) continue;
        // The strict comparison keeps the earlier element on a tie, as can happen at a joint.
        if (std::fabs(o) < nearest) {
            nearest = std::fabs(o);
            station = s;
            offset = o;
            found = true;
        }
    }
    return found;
}

bool CCivilDbAlignment::PointAtStation(double station, double offset, AcGePoint3d& point) const {
    assertReadEnabled();
    // Snaps a station that rounding has put just outside either end. Without it an arc at the end
    // would reject the value, since its range test is exact.
    if (std::fabs(station - m_startStation) < CCivilAlignmentCurve::kStationSlack) station = m_startStation;
    const double end = EndStation();
    if (std::fabs(station - end) < CCivilAlignmentCurve::kStationSlack) station = end;
    // The first element that accepts the station answers, so at a joint it is the earlier one.
    for (const CCivilAlignmentCurve* curve : m_curves)
        if (curve->PointAtStation(station, offset, point)) return true;
    return false;
}

bool CCivilDbAlignment::Tangent(const AcGePoint3d& point, AcGeVector3d& tangent, const AcGeTol& tol) const {
    assertReadEnabled();
    // List order decides at a joint as well: where two elements meet at an angle, the earlier
    // one's direction is returned.
    for (const CCivilAlignmentCurve* curve : m_curves)
        if (curve->Tangent(point, tangent, tol)) return true;
    return false;
}

// Must run after any change to the element list. Each vertex holds the start of its element and a
// bulge, the tangent of a quarter of the swept angle: zero for a straight, negative for clockwise.
void CCivilDbAlignment::UpdatePolyline() {
    m_polyline->reset(false, 0);
    unsigned index = 0;
    for (const CCivilAlignmentCurve* curve : m_curves) {
        double bulge = 0.0;
        if (const auto* arc = dynamic_cast<const CCivilAlignmentArc*>(curve)) {
            // Both angles lie within one turn, so the difference has the wrong sign when the arc
            // passes angle zero. Counterclockwise from 350 to 10 degrees gives -340, corrected to
            // 20, bulge about 0.087; clockwise from 10 to 350 gives 340, corrected to -20, bulge
            // about -0.087.
            double a = arc->EndAngle() - arc->StartAngle();
            if (arc->IsClockWise() && a > 0.0) {
                a -= kWholeTurn;
                bulge = std::tan(a / 4.0);
            } else if (!arc->IsClockWise() && a < 0.0) {
                a += kWholeTurn;
                bulge = std::fabs(std::tan(a / 4.0));
            } else {
                bulge = std::tan(a / 4.0);
            }
        }
        const AcGePoint3d start = curve->StartPoint();
        m_polyline->addVertexAt(index++, AcGePoint2d(start.x, start.y), bulge, -1.0, -1.0);
    }
    const AcGePoint3d last = m_curves.isEmpty() ? AcGePoint3d::kOrigin : m_curves.last()->EndPoint();
    // The loop stored start points only, so the last end needs its own vertex: three elements give
    // four vertices. An empty list gives a single one at the origin.
    m_polyline->addVertexAt(index, AcGePoint2d(last.x, last.y), 0.0, -1.0, -1.0);
}

Acad::ErrorStatus CCivilDbAlignment::getGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                                   AcDbIntArray& geomIds) const {
    return AcDbEntity::getGripPoints(points, osnapModes, geomIds);
}

Acad::ErrorStatus CCivilDbAlignment::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return AcDbEntity::moveGripPointsAt(indices, offset);
}

Acad::ErrorStatus CCivilDbAlignment::transformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    // The base goes first so that a refusal leaves the geometry unmoved. Polyline and elements
    // then take the same matrix, which keeps them in step without a rebuild.
    if (Acad::ErrorStatus es = AcDbEntity::transformBy(xform); es != Acad::eOk) return es;
    m_polyline->transformBy(xform);
    for (CCivilAlignmentCurve* curve : m_curves)
        curve->TransformBy(xform);
    return Acad::eOk;
}

// Replaces all elements with the segments of a curve and keeps the present start station. The
// curve is converted before anything is deleted, so one that cannot be converted leaves the
// alignment as it was.
Acad::ErrorStatus CCivilDbAlignment::SetCurve(const AcDbCurve* curve) {
    if (curve == nullptr || !curve->isKindOf(AcDbCurve::desc())) return Acad::eNotThatKindOfClass;
    AcDbPolyline* plan = nullptr;
    if (Tarvel::dbCurveToPolyline(curve, plan) != 0 || plan == nullptr) return Acad::eNotThatKindOfClass;
    // The converted polyline is a temporary that belongs to this call; the unique_ptr frees it on
    // return.
    std::unique_ptr<AcDbPolyline> owned(plan);
    assertWriteEnabled();
    DeleteCurves();
    // A closed polyline has one segment per vertex, an open one has one fewer: four vertices give
    // 4 or 3. The zero test matters because the count is unsigned and 0 - 1 would wrap to a huge
    // number.
    const unsigned segments = plan->isClosed() ? plan->numVerts() : (plan->numVerts() > 0 ? plan->numVerts() - 1 : 0);
    for (unsigned i = 0; i < segments; ++i) {
        // Segments that are neither line nor arc, such as coincident vertices, are skipped and add
        // no element.
        if (plan->segType(i) == AcDbPolyline::kLine) {
            AcGeLineSeg3d segment;
            plan->getLineSegAt(i, segment);
            AddLine(segment.startPoint(), segment.endPoint());
        } else if (plan->segType(i) == AcDbPolyline::kArc) {
            AcGeCircArc3d arc;
            plan->getArcSegAt(i, arc);
            double from = 0.0, to = 0.0, half = 0.0;
            // AddArc needs a point between the ends. Vertex numbers serve as curve parameters, so
            // the distances at i and i + 1 are averaged and turned back into a parameter, giving
            // the middle of the segment by length.
            plan->getDistAtParam(i, from);
            plan->getDistAtParam(i + 1, to);
            AcGePoint3d mid;
            plan->getParamAtDist((from + to) / 2.0, half);
            plan->getPointAtParam(half, mid);
            AddArc(arc.startPoint(), mid, arc.endPoint());
        }
    }
    // AddLine and AddArc already refresh the polyline, but with no segments to add neither runs,
    // and the old shape would otherwise remain.
    UpdatePolyline();
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbAlignment::Draw(Tarvel::CStreamAcad* stream) const {
    assertReadEnabled();
    CCivilDbAlignmentStyle* style = nullptr;
    // The style must stay open until the loop ends, because the pushed components are members of
    // it. If it cannot be opened, nothing is drawn and the error is returned.
    if (Acad::ErrorStatus es = acdbOpenObject(style, GetStyleId(), AcDb::kForRead); es != Acad::eOk) return es;
    for (const CCivilAlignmentCurve* curve : m_curves) {
        // Whatever is not an arc takes the line component.
        const Tarvel::CDisplayComponent* component = dynamic_cast<const CCivilAlignmentArc*>(curve) != nullptr
                                                         ? &style->ArcComponent()
                                                         : &style->LineComponent();
        stream->PushComponent(component, this);
        curve->Draw(stream);
        stream->PopAll();
    }
    style->close();
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbAlignment::CollectReferences(Tarvel::CObjReferenceMap& references) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = CCivilDbFeature::CollectReferences(references);
    if (references.GetMode() != Tarvel::CObjReferenceMap::kDeepClone)
        return static_cast<Acad::ErrorStatus>(references.GetMode());
    for (const AcDbObjectId& id : m_groups)
        references.AddReferenceInfo(new Tarvel::CObjReferenceInfo(id, 2, 2));
    return es;
}

AcRxClass* CCivilDbAlignment::GetStyleClass() const {
    return CCivilDbAlignmentStyle::desc();
}

Acad::ErrorStatus CCivilDbAlignment::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbFeature::dwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = sitemodel::WriteVersion(filer, kCurrentVersionNumber); es != Acad::eOk) return es;
    // The count is filed in 16 bits, so it can hold at most 65535; the reader loops by this
    // number, and it must match the ids that follow.
    filer->writeUInt16(static_cast<Adesk::UInt16>(m_groups.length()));
    for (const AcDbObjectId& id : m_groups)
        filer->writeSoftPointerId(AcDbSoftPointerId(id));
    filer->writeUInt16(static_cast<Adesk::UInt16>(m_curves.length()));
    for (const CCivilAlignmentCurve* curve : m_curves) {
        // The class name precedes the fields because the reader must create an object of that type
        // before it can call DwgInFields on it.
        sitemodel::WriteClassName(filer, curve);
        curve->DwgOutFields(filer);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbAlignment::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbFeature::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // The object may already hold data when it is read, so the old ids and elements go first;
    // otherwise the new ones would be added behind them.
    m_groups.setLogicalLength(0);
    DeleteCurves();
    Adesk::UInt16 groups = 0;
    if (Acad::ErrorStatus es = filer->readUInt16(&groups); es != Acad::eOk) return es;
    // The count comes from the file, so it is tested before the loop relies on it; a failed test
    // ends the read with eInvalidInput.
    if (!sitemodel::CountFits(filer, groups, sitemodel::kMinIdBytes)) return Acad::eInvalidInput;
    for (Adesk::UInt16 i = 0; i < groups; ++i) {
        AcDbSoftPointerId id;
        if (Acad::ErrorStatus es = filer->readSoftPointerId(&id); es != Acad::eOk) return es;
        // Null ids are dropped, so the list can end up shorter than the filed count.
        if (!id.isNull()) m_groups.append(id);
    }
    Adesk::UInt16 count = 0;
    if (Acad::ErrorStatus es = filer->readUInt16(&count); es != Acad::eOk) return es;
    if (!sitemodel::CountFits(filer, count, sitemodel::kMinStringBytes)) return Acad::eInvalidInput;
    for (Adesk::UInt16 i = 0; i < count; ++i) {
        CObject* made = nullptr;
        if (Acad::ErrorStatus es = sitemodel::ReadObjectByName(filer, RUNTIME_CLASS(CCivilAlignmentCurve), made);
            es != Acad::eOk)
            return es;
        // The cast is unchecked and relies on ReadObjectByName returning only objects derived from
        // the class it was given.
        auto* curve = static_cast<CCivilAlignmentCurve*>(made);
        if (Acad::ErrorStatus es = curve->DwgInFields(filer); es != Acad::eOk) {
            // Until it is appended the element belongs to this function, so it is freed here.
            // Those already appended stay with the alignment.
            delete curve;
            return es;
        }
        m_curves.append(curve);
    }
    // The alignment's start station is not filed separately; it is taken from the first element,
    // which keeps the two equal.
    if (!m_curves.isEmpty()) m_startStation = m_curves.first()->StartStation();
    // The polyline is not filed either, so it is rebuilt from the elements just read.
    UpdatePolyline();
    return filer->filerStatus();
}

// --- the style ------------------------------------------------------------------

const Tarvel::CDisplayComponent& CCivilDbAlignmentStyle::LineComponent() const {
    assertReadEnabled();
    return m_line;
}
const Tarvel::CDisplayComponent& CCivilDbAlignmentStyle::ArcComponent() const {
    assertReadEnabled();
    return m_arc;
}
const Tarvel::CDisplayComponent& CCivilDbAlignmentStyle::SpiralComponent() const {
    assertReadEnabled();
    return m_spiral;
}
Acad::ErrorStatus CCivilDbAlignmentStyle::SetLineComponent(const Tarvel::CDisplayComponent& component) {
    assertWriteEnabled();
    m_line = component;
    return Acad::eOk;
}
Acad::ErrorStatus CCivilDbAlignmentStyle::SetArcComponent(const Tarvel::CDisplayComponent& component) {
    assertWriteEnabled();
    m_arc = component;
    return Acad::eOk;
}
Acad::ErrorStatus CCivilDbAlignmentStyle::SetSpiralComponent(const Tarvel::CDisplayComponent& component) {
    assertWriteEnabled();
    m_spiral = component;
    return Acad::eOk;
}

void CCivilDbAlignmentStyle::GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components,
                                                  int kind) {
    // The base adds its rows first and the three here follow. Names and components are parallel
    // arrays and must grow together. The pointers refer to the style's own members, so a change
    // through them changes the style, and the caller must not delete them.
    CCivilDbStyle::GetDisplayComponents(names, components, kind);
    const struct {
        const wchar_t* name;
        Tarvel::CDisplayComponent* component;
    } rows[] = {{L"直线", &m_line}, {L"曲线", &m_arc}, {L"螺线", &m_spiral}};
    for (const auto& row : rows) {
        names.Add(row.name);
        components.append(row.component);
    }
}

Acad::ErrorStatus CCivilDbAlignmentStyle::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbStyle::dwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = sitemodel::WriteVersion(filer, kCurrentVersionNumber); es != Acad::eOk) return es;
    // The filed order is line, spiral, arc, unlike the display rows above. dwgInFields uses the
    // same order; changing one alone would swap components on reading.
    for (const Tarvel::CDisplayComponent* c : {&m_line, &m_spiral, &m_arc})
        if (Acad::ErrorStatus es = c->DwgOutFields(filer); es != Acad::eOk) return es;
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbAlignmentStyle::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbStyle::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    for (Tarvel::CDisplayComponent* c : {&m_line, &m_spiral, &m_arc})
        if (Acad::ErrorStatus es = c->DwgInFields(filer); es != Acad::eOk) return es;
    return filer->filerStatus();
}

namespace sitemodel {

// Registers the element classes under their common base. The strings must match the class names
// given to IMPLEMENT_SERIAL exactly, as they are plain text the compiler cannot check.
void AllowAlignmentClasses() {
    const CRuntimeClass* base = RUNTIME_CLASS(CCivilAlignmentCurve);
    AllowClass(base, L"CCivilAlignmentTangent");
    AllowClass(base, L"CCivilAlignmentArc");
}

} // namespace sitemodel
