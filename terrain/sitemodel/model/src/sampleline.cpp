// Sample lines and their style.
#include "sitemodel/model/sampleline.h"

#include "sitemodel/base/filing.h"
#include "sitemodel/model/alignment.h"
#include "sitemodel/model/graph.h"

#include "dbframe/dbutil.h"
#include "dbframe/filers.h"
#include "dbframe/dbutil.h"
#include "dbframe/geometry.h"
#include "dbframe/objrefs.h"
#include "dbframe/services.h"
#include "dbframe/stream.h"

#include "db/dbfiler.h"
#include "ed/aced.h"
#include "ge/line3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
// The alignment's direction at the station is asked with this tolerance.
const AcGeTol kFrameTol(0.001, 0.001);
// A polyline's vertex side is decided with this equal-vector tolerance.
const AcGeTol kSideTol(0.001, 0.001);
// An offset this near zero is zero.
constexpr double kZeroOffset = 1e-6;
// Update's status when the alignment gives no point or direction.
constexpr Acad::ErrorStatus kNoFrame = static_cast<Acad::ErrorStatus>(151);

// Turns the tangent clockwise as seen from above: direction (1, 0) gives (0, -1), the right-hand
// side. Positive offsets therefore lie to the right of the alignment and negative ones to the
// left.
AcGeVector3d RightOf(const AcGeVector3d& t) {
    AcGeVector3d n = t;
    n.rotateBy(-kQuarterTurn, AcGeVector3d::kZAxis);
    return n;
}

// Appends the filed ids to the array, so the caller empties it first. The count is tested against
// the filer before the loop, so a damaged count is refused early. Null ids are dropped, and the
// array can end up shorter than the filed count.
Acad::ErrorStatus ReadIds(AcDbDwgFiler* filer, AcDbObjectIdArray& ids) {
    Adesk::UInt16 count = 0;
    if (Acad::ErrorStatus es = filer->readUInt16(&count); es != Acad::eOk) return es;
    if (!sitemodel::CountFits(filer, count, sitemodel::kMinIdBytes)) return Acad::eInvalidInput;
    for (Adesk::UInt16 i = 0; i < count; ++i) {
        AcDbSoftPointerId id;
        if (Acad::ErrorStatus es = filer->readSoftPointerId(&id); es != Acad::eOk) return es;
        if (!id.isNull()) ids.append(id);
    }
    return filer->filerStatus();
}

// The count is filed in 16 bits, so a list may hold no more than 65535 ids. AddSection and
// AddSectionView hold their lists to kMaxListed before they append.
void WriteIds(AcDbDwgFiler* filer, const AcDbObjectIdArray& ids) {
    filer->writeUInt16(static_cast<Adesk::UInt16>(ids.length()));
    for (const AcDbObjectId& id : ids)
        filer->writeSoftPointerId(AcDbSoftPointerId(id));
}

} // namespace

// The other constructors delegate to this one, so m_curve is never null and UpdateCurve and the
// distance queries can use it unchecked.
CCivilDbSampleLine::CCivilDbSampleLine() : m_curve(new AcDbPolyline()) {}

CCivilDbSampleLine::CCivilDbSampleLine(Adesk::UInt16 number, const AcDbObjectId& alignment,
                                       const AcDbObjectId& group)
    : CCivilDbSampleLine() {
    m_number = number;
    m_alignment = alignment;
    m_group = group;
}

// Each side gets one vertex, with x the offset across the alignment and y the distance along it.
// The sign comes from the side, not from the argument: a left width of 15 or -15 gives (-15, 0).
// Plan points do not exist until Update has run.
CCivilDbSampleLine::CCivilDbSampleLine(Adesk::UInt16 number, const AcDbObjectId& alignment, const AcDbObjectId& group,
                                       double station, double leftWidth, double rightWidth)
    : CCivilDbSampleLine(number, alignment, group) {
    m_station = station;
    m_left.append(AcGePoint2d(-std::fabs(leftWidth), 0.0));
    m_right.append(AcGePoint2d(std::fabs(rightWidth), 0.0));
}

CCivilDbSampleLine::~CCivilDbSampleLine() {
    delete m_curve;
}

Adesk::UInt16 CCivilDbSampleLine::GetNumber() const {
    assertReadEnabled();
    return m_number;
}
Acad::ErrorStatus CCivilDbSampleLine::SetNumber(Adesk::UInt16 number) {
    assertWriteEnabled();
    m_number = number;
    return Acad::eOk;
}
double CCivilDbSampleLine::GetStation() const {
    assertReadEnabled();
    return m_station;
}
// Stores the value alone. The plan points and the curve still belong to the old station until
// Update is called.
Acad::ErrorStatus CCivilDbSampleLine::SetStation(double station) {
    assertWriteEnabled();
    m_station = station;
    return Acad::eOk;
}
AcDbObjectId CCivilDbSampleLine::GetAlignmentId() const {
    assertReadEnabled();
    return m_alignment;
}
// Like SetStation, this leaves the plan geometry as it was; Update must follow to place the line
// on the new alignment.
Acad::ErrorStatus CCivilDbSampleLine::SetAlignmentId(const AcDbObjectId& id) {
    assertWriteEnabled();
    m_alignment = id;
    return Acad::eOk;
}
AcDbObjectId CCivilDbSampleLine::GetGroupId() const {
    assertReadEnabled();
    return m_group;
}
const AcDbObjectIdArray& CCivilDbSampleLine::GetSectionIds() const {
    assertReadEnabled();
    return m_sections;
}
const AcDbObjectIdArray& CCivilDbSampleLine::GetSectionViewIds() const {
    assertReadEnabled();
    return m_views;
}
AcGePoint3d CCivilDbSampleLine::GetStationPoint() const {
    assertReadEnabled();
    return m_stationPoint;
}
bool CCivilDbSampleLine::GetStationPointFlag() const {
    assertReadEnabled();
    return m_crosses;
}
// The flag decides whether the station point is a vertex of the line, so the curve has to be
// rebuilt with it.
Acad::ErrorStatus CCivilDbSampleLine::SetStationPointFlag(bool crosses) {
    assertWriteEnabled();
    m_crosses = crosses;
    UpdateCurve();
    return Acad::eOk;
}
const AcArray<AcGePoint2d>& CCivilDbSampleLine::GetLeftVertices() const {
    assertReadEnabled();
    return m_left;
}
const AcArray<AcGePoint2d>& CCivilDbSampleLine::GetRightVertices() const {
    assertReadEnabled();
    return m_right;
}

Acad::ErrorStatus CCivilDbSampleLine::AddSection(const AcDbObjectId& id) {
    if (m_sections.length() >= kMaxListed) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_sections.append(id);
    recordGraphicsModified();
    return Acad::eOk;
}

// Needs a line that is in a database and already has a section. The view is told its sample line
// before it enters model space, and its id is listed only once that has succeeded, so m_views
// gains no id from a failed call.
Acad::ErrorStatus CCivilDbSampleLine::AddSectionView(CCivilDbGraphCrossSection* view, AcDbObjectId& id) {
    if (view == nullptr) return Acad::eNullObjectPointer;
    if (database() == nullptr) return Acad::eNoDatabase;
    if (m_sections.isEmpty()) return static_cast<Acad::ErrorStatus>(2);
    if (m_views.length() >= kMaxListed) return Acad::eInvalidInput;
    assertWriteEnabled();
    view->SetSampleLineId(objectId());
    if (Acad::ErrorStatus es = Tarvel::addToModelSpace(view, id, database()); es != Acad::eOk) return es;
    m_views.append(id);
    return Acad::eOk;
}

// Appends the line from its left end to its right end. The left points are stored from the station
// outwards, so they are walked backwards: left points L1, L2 and right point R1 give L2, L1,
// station, R1. The station point is left out when m_crosses is false.
void CCivilDbSampleLine::GetVertices(AcGePoint3dArray& vertices) const {
    for (int i = m_leftPlan.length() - 1; i >= 0; --i)
        vertices.append(m_leftPlan[i]);
    if (m_crosses) vertices.append(m_stationPoint);
    for (const AcGePoint3d& p : m_rightPlan)
        vertices.append(p);
}

// Rebuilds the flat polyline that the offset queries measure along. It must run after any change
// to the plan points or to m_crosses, or GetPointAtOffset and GetOffsetAtPoint would work on the
// old shape.
void CCivilDbSampleLine::UpdateCurve() {
    m_curve->reset(false, 0);
    AcGePoint3dArray vertices;
    GetVertices(vertices);
    for (int i = 0; i < vertices.length(); ++i)
        m_curve->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(vertices[i].x, vertices[i].y));
}

// Measures along the line itself, bends included, not straight across the alignment. The curve
// starts at the left end, so with a left part 15 long, offset -5 is found at distance 10. It
// returns false, with point unchanged, if the station point is not on the curve or the distance
// falls outside it.
bool CCivilDbSampleLine::GetPointAtOffset(double offset, double elevation, AcGePoint3d& point) const {
    assertReadEnabled();
    double atStation = 0.0;
    if (m_curve->getDistAtPoint(AcGePoint3d(m_stationPoint.x, m_stationPoint.y, 0.0), atStation) != Acad::eOk)
        return false;
    double distance = atStation + offset;
    // Rounding can put the left end a hair below zero, which would lie before the curve's start;
    // such a distance is pulled back to the start.
    if (std::fabs(distance) < kZeroOffset) distance = 0.0;
    AcGePoint3d at;
    if (m_curve->getPointAtDist(distance, at) != Acad::eOk) return false;
    point = AcGePoint3d(at.x, at.y, elevation);
    return true;
}

// The reverse of GetPointAtOffset: the distance along the curve to the point, less the distance to
// the station point, so points on the left part come out negative. The point's z is ignored, but
// in plan it has to lie on the curve.
bool CCivilDbSampleLine::GetOffsetAtPoint(const AcGePoint3d& point, double& offset) const {
    assertReadEnabled();
    double atStation = 0.0, atPoint = 0.0;
    if (m_curve->getDistAtPoint(AcGePoint3d(m_stationPoint.x, m_stationPoint.y, 0.0), atStation) != Acad::eOk ||
        m_curve->getDistAtPoint(AcGePoint3d(point.x, point.y, 0.0), atPoint) != Acad::eOk)
        return false;
    offset = atPoint - atStation;
    return true;
}

namespace {
// Sums the plan lengths from the station point outwards, ignoring z. An empty side gives 0. The
// stretch from the station point to the first vertex counts even when the line does not pass
// through the station point.
double PathLength(const AcGePoint3d& from, const AcGePoint3dArray& points) {
    double length = 0.0;
    AcGePoint3d previous = from;
    for (const AcGePoint3d& p : points) {
        length += std::hypot(p.x - previous.x, p.y - previous.y);
        previous = p;
    }
    return length;
}
} // namespace

double CCivilDbSampleLine::GetLeftLength() const {
    assertReadEnabled();
    return PathLength(m_stationPoint, m_leftPlan);
}
double CCivilDbSampleLine::GetRightLength() const {
    assertReadEnabled();
    return PathLength(m_stationPoint, m_rightPlan);
}
AcGePoint3d CCivilDbSampleLine::GetLeftEnd() const {
    assertReadEnabled();
    return m_leftPlan.isEmpty() ? m_stationPoint : m_leftPlan.last();
}
AcGePoint3d CCivilDbSampleLine::GetRightEnd() const {
    assertReadEnabled();
    return m_rightPlan.isEmpty() ? m_stationPoint : m_rightPlan.last();
}

// Gives the alignment's point and direction at a station. An alignment that does not open returns
// its own status; one that opens but has no point or tangent there returns kNoFrame.
Acad::ErrorStatus CCivilDbSampleLine::Frame(double station, AcGePoint3d& point, AcGeVector3d& tangent) const {
    CCivilDbAlignment* alignment = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(alignment, m_alignment, AcDb::kForRead); es != Acad::eOk) return es;
    const bool ok = alignment->PointAtStation(station, 0.0, point) && alignment->Tangent(point, tangent, kFrameTol);
    alignment->close();
    return ok ? Acad::eOk : kNoFrame;
}

// Derives all plan geometry from the station and the offset pairs, and must be called after either
// changes. The status comes back as an int, with zero for success.
int CCivilDbSampleLine::Update() {
    AcGePoint3d s;
    AcGeVector3d t;
    // The frame is fetched before anything is modified, so a failure leaves the previous plan
    // points and curve whole. SetCurve relies on this when it puts back only its inputs.
    if (Acad::ErrorStatus es = Frame(m_station, s, t); es != Acad::eOk) return es;
    assertWriteEnabled();
    m_stationPoint = s;
    const AcGeVector3d n = RightOf(t);
    m_leftPlan.setLogicalLength(0);
    m_rightPlan.setLogicalLength(0);
    // With the station point at (100, 0) and the tangent along +x, the pair (-5, 3) lands at (103,
    // 5): 3 forward along the tangent and 5 to the left.
    for (const AcGePoint2d& v : m_left)
        m_leftPlan.append(s + t * v.y + n * v.x);
    for (const AcGePoint2d& v : m_right)
        m_rightPlan.append(s + t * v.y + n * v.x);
    UpdateCurve();
    return Acad::eOk;
}

// Takes over a drawn curve by turning its vertices into station-relative pairs, the inverse of
// what Update does. The curve must be open, made of straight segments, free of self-crossings, and
// meet the alignment exactly once; that meeting point sets the new station. The curve passed in is
// not changed.
Acad::ErrorStatus CCivilDbSampleLine::SetCurve(const AcDbCurve* curve) {
    if (curve == nullptr) return Acad::eNotThatKindOfClass;
    AcDbPolyline* drawn = nullptr;
    if (int es = Tarvel::dbCurveToPolyline(curve, drawn); es != 0 || drawn == nullptr)
        return static_cast<Acad::ErrorStatus>(es != 0 ? es : 2);
    // The converted polyline belongs to this function, and the smart pointer frees it on every
    // return below.
    std::unique_ptr<AcDbPolyline> plan(drawn);
    for (unsigned i = 0; i + 1 < plan->numVerts(); ++i)
        if (plan->segType(i) == AcDbPolyline::kArc) return Acad::eNotApplicable;
    if (plan->isClosed() || !Tarvel::isSimplePolyline(plan.get())) return Acad::eNotApplicable;
    CCivilDbAlignment* alignment = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(alignment, m_alignment, AcDb::kForRead); es != Acad::eOk) return es;
    AcGePoint3dArray crossings;
    plan->intersectWith(alignment->GetCurve(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings);
    if (crossings.length() != 1) {
        alignment->close();
        return Acad::eNotApplicable;
    }
    // Flattened to z = 0, like the vertices below, so that the projections are purely in plan.
    const AcGePoint3d c(crossings[0].x, crossings[0].y, 0.0);
    AcGeVector3d t;
    double station = 0.0, offset = 0.0;
    const bool framed = alignment->Tangent(c, t, kFrameTol) && alignment->StationOffset(c, station, offset);
    alignment->close();
    // Nothing changes unless every step succeeded (changed).
    if (!framed) return Acad::eInvalidInput;
    AcArray<AcGePoint2d> pairs;
    const AcGeVector3d perp = t.perpVector();
    for (unsigned i = 0; i < plan->numVerts(); ++i) {
        AcGePoint3d p;
        plan->getPointAt(i, p);
        p.z = 0.0;
        // A vertex on the crossing is the station point itself, which GetVertices already supplies
        // through m_crosses; keeping it would double the vertex.
        if (std::hypot(p.x - c.x, p.y - c.y) < kOnCrossing) continue;
        // The foot of the vertex on the tangent through the crossing. For a crossing at (100, 0),
        // tangent +x and vertex (103, 5), the foot is (103, 0). The vertex lies on the left, so x
        // is -5; the foot is 3 ahead, so y is 3.
        const AcGePoint3d f = c + t * (p - c).dotProduct(t);
        const AcGeVector3d across = p - f;
        double x = across.length();
        // For a tangent in plan, perpVector points to its left, so a vertex on that side gets a
        // negative x, matching the sign that Update expects.
        if (!across.isZeroLength() && across.normal().isCodirectionalTo(perp, kSideTol)) x = -x;
        double y = (f - c).length();
        if ((f - c).dotProduct(t) < 0.0) y = -y;
        pairs.append(AcGePoint2d(x, y));
    }
    // A curve drawn from right to left is turned round, so the pairs run from left to right
    // whichever way it was drawn.
    if (!pairs.isEmpty() && pairs.first().x > 0.0) pairs.reverse();
    AcArray<AcGePoint2d> left, right;
    for (const AcGePoint2d& pair : pairs) {
        if (pair.x < 0.0) left.append(pair);
        if (pair.x > 0.0) right.append(pair);
    }
    // Both sides are stored from the station outwards. Offsets -10, -4, 6, 12 give a left list of
    // -10, -4, which is reversed to -4, -10; the right list 6, 12 already runs outwards.
    left.reverse();
    if (left.length() > kMaxListed || right.length() > kMaxListed) return Acad::eInvalidInput;
    assertWriteEnabled();
    const double oldStation = m_station;
    const AcArray<AcGePoint2d> oldLeft = m_left, oldRight = m_right;
    const bool oldCrosses = m_crosses;
    m_crosses = true;
    m_station = station;
    m_left = left;
    m_right = right;
    // Update needs the new values in the members to work from, so the old ones are kept until it
    // succeeds and are restored if it fails.
    if (Update() != Acad::eOk) {
        m_station = oldStation;
        m_left = oldLeft;
        m_right = oldRight;
        m_crosses = oldCrosses;
        return Acad::eInvalidInput;
    }
    return Acad::eOk;
}

// The order fixes the indices that moveGripPointsAt receives: 0 is the station point, 1 the left
// end, 2 the right end. With no left side, the right end becomes index 1.
Acad::ErrorStatus CCivilDbSampleLine::getGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
    assertReadEnabled();
    points.append(m_stationPoint);
    if (!m_leftPlan.isEmpty()) points.append(m_leftPlan.last());
    if (!m_rightPlan.isEmpty()) points.append(m_rightPlan.last());
    return Acad::eOk;
}

// Slides the line along the alignment by projecting the dragged station point onto it. A target
// beyond the ends keeps the old station and still returns true; false means only that the
// alignment did not open. The caller holds write access and runs Update.
bool CCivilDbSampleLine::MoveStation(const AcGeVector3d& offset) {
    CCivilDbAlignment* alignment = nullptr;
    if (acdbOpenObject(alignment, m_alignment, AcDb::kForRead) != Acad::eOk) return false;
    double station = 0.0, across = 0.0;
    if (alignment->StationOffset(m_stationPoint + offset, station, across) &&
        station >= alignment->StartStation() - kStationSlack && station <= alignment->EndStation() + kStationSlack)
        m_station = station;
    alignment->close();
    return true;
}

// Lengthens or shortens one side along its last segment; the sideways part of the drag is ignored.
// Only the outermost pair is rewritten, so inner vertices stay put. The plan point itself moves
// when the caller runs Update.
bool CCivilDbSampleLine::MoveEnd(bool left, const AcGeVector3d& offset) {
    AcArray<AcGePoint2d>& side = left ? m_left : m_right;
    const AcGePoint3dArray& plan = left ? m_leftPlan : m_rightPlan;
    if (side.isEmpty() || plan.isEmpty()) return false;
    AcGePoint3d s;
    AcGeVector3d t;
    if (Frame(m_station, s, t) != Acad::eOk) return false;
    const AcGePoint3d b = plan.last();
    // The last segment starts at the vertex before the end, or at the station point when the side
    // has a single vertex.
    const AcGePoint3d a = plan.length() > 1 ? plan[plan.length() - 2] : m_stationPoint;
    const AcGeVector3d ab = b - a;
    if (ab.isZeroLength()) return false;
    const AcGePoint3d moved = b + offset;
    // Projects the dragged end onto the segment's line. With a = (0, 0), b = (0, -10) and a drag
    // of (3, -2), the factor is 120 / 100 = 1.2, so the end goes to (0, -12).
    const AcGePoint3d p = a + ab * ((moved - a).dotProduct(ab) / ab.lengthSqrd());
    // Back past the vertex before it: refused.
    if (ab.dotProduct(p - a) < 0.0) return false;
    AcGePoint3d d;
    // Drops the new end square onto the tangent through the station point. The distance across
    // becomes x and the signed distance along becomes y; in the example above, with the tangent
    // along +x, the right side gets (12, 0).
    if (!AcGeLine3d(p, t.perpVector()).intersectWith(AcGeLine3d(m_stationPoint, t), d)) return false;
    double x = (d - p).length();
    if (left) x = -x;
    double y = (d - m_stationPoint).length();
    if ((d - m_stationPoint).dotProduct(t) < 0.0) y = -y;
    side[side.length() - 1] = AcGePoint2d(x, y);
    return true;
}

Acad::ErrorStatus CCivilDbSampleLine::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    for (int index : indices) {
        bool moved = false;
        // The branches mirror the order of getGripPoints, including the right end taking index 1
        // when there is no left side. Any other index is ignored.
        if (index == 0)
            moved = MoveStation(offset);
        else if (index == 1)
            moved = m_left.isEmpty() ? MoveEnd(false, offset) : MoveEnd(true, offset);
        else if (index == 2 && !m_left.isEmpty() && !m_right.isEmpty())
            moved = MoveEnd(false, offset);
        // Run inside the loop so that, with several grips, the next move starts from plan points
        // that already include this one.
        if (moved) Update();
    }
    return Acad::eOk;
}

void CCivilDbSampleLine::list() const {
    CCivilDbEntity::list();
    acutPrintf(L"\n            编号: %d", static_cast<int>(m_number));
    CString text;
    const AcDbDatabase* db = database();
    // An entity outside a database has no unit settings to ask for, so fixed values stand in for
    // them.
    Tarvel::getEditorServices()->DistanceToString(m_station, text, db != nullptr ? db->lunits() : 2,
                                                  db != nullptr ? db->luprec() : 3);
    acutPrintf(L"\n            桩号: %9s", text.GetString());
    acutPrintf(L"\n");
}

// Refused, because the plan points follow from the alignment, the station and the offsets. Moves
// go through the grips, and transformed copies through getTransformedCopy.
Acad::ErrorStatus CCivilDbSampleLine::transformBy(const AcGeMatrix3d&) {
    return Acad::eNotImplementedYet;
}

// A copy is a new line of the group: it takes the group's next number
// (the source's when the group does not open).
CCivilDbSampleLine* CCivilDbSampleLine::CopyAt(double station) const {
    Adesk::UInt16 number = m_number;
    CCivilDbSampleLineGroup* group = nullptr;
    if (acdbOpenObject(group, m_group, AcDb::kForRead) == Acad::eOk) {
        number = group->GetNextNumber();
        group->close();
    }
    // The copy starts with empty section and view lists, since those ids belong to the source
    // line. It is in no database yet, and whoever receives it owns it.
    auto* copy = new CCivilDbSampleLine(number, m_alignment, m_group);
    copy->m_station = station;
    copy->m_left = m_left;
    copy->m_right = m_right;
    copy->m_crosses = m_crosses;
    copy->setPropertiesFrom(this);
    copy->SetStyleId(GetStyleId());
    // The offsets are shared with the source, but the plan points have to be derived again at the
    // new station.
    copy->Update();
    return copy;
}

// The transform only picks a new station: the moved station point is projected onto the alignment,
// and the copy keeps the source's offsets there. A rotation therefore does not turn the copy away
// from the alignment's direction.
Acad::ErrorStatus CCivilDbSampleLine::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& copy) const {
    assertReadEnabled();
    if (!xform.isUniScaledOrtho()) return static_cast<Acad::ErrorStatus>(136);
    CCivilDbAlignment* alignment = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(alignment, m_alignment, AcDb::kForRead); es != Acad::eOk) return es;
    double station = m_station, offset = 0.0;
    AcGePoint3d moved = m_stationPoint;
    moved.transformBy(xform);
    alignment->StationOffset(moved, station, offset);
    // A point carried past an end is placed at that end: on an alignment from 0 to 500, a
    // projected station of 520 becomes 500.
    station = std::clamp(station, alignment->StartStation(), alignment->EndStation());
    alignment->close();
    copy = CopyAt(station);
    return Acad::eOk;
}

// The distance is measured in stations along the alignment, not sideways from the line: a line at
// 100 offset by 5 gives a copy at 105, and by -5 one at 95. A target beyond the ends yields eOk
// with no curve added.
Acad::ErrorStatus CCivilDbSampleLine::getOffsetCurves(double distance, AcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    CCivilDbAlignment* alignment = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(alignment, m_alignment, AcDb::kForRead); es != Acad::eOk) return es;
    const double station = m_station + distance;
    const bool inside =
        station >= alignment->StartStation() - kStationSlack && station <= alignment->EndStation() + kStationSlack;
    alignment->close();
    if (inside) curves.append(CopyAt(station));
    return Acad::eOk;
}

CString CCivilDbSampleLine::GetName() const {
    CString name;
    name.Format(L"断面线%d", static_cast<int>(m_number));
    return name;
}

// Draws the line in its style's component, then a number label such as 3-3 at either end. A style
// that does not open ends the drawing with its status.
Acad::ErrorStatus CCivilDbSampleLine::Draw(Tarvel::CStreamAcad* stream) const {
    assertReadEnabled();
    CCivilDbSampleLineStyle* style = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(style, GetStyleId(), AcDb::kForRead); es != Acad::eOk) return es;
    AcGePoint3dArray vertices;
    GetVertices(vertices);
    stream->PushComponent(&style->GetComponent(), this);
    stream->PolylinePoints(vertices.asArrayPtr(), vertices.length(), false, 1);
    stream->PopAll();
    // The stream was given the address of the style's component, so the style stays open until
    // everything pushed has been popped.
    style->close();
    // The labels below take their direction from two neighbouring vertices, so a shorter line gets
    // none.
    if (vertices.length() < 2) return Acad::eOk;
    CString text;
    text.Format(L"%d-%d", static_cast<int>(m_number), static_cast<int>(m_number));
    const struct {
        AcGePoint3d at;
        AcGeVector3d direction;
        AcDbMText::AttachmentPoint attachment;
    } labels[] = {{vertices[0], vertices[1] - vertices[0], AcDbMText::kMiddleRight},
                  {vertices.last(), vertices.last() - vertices[vertices.length() - 2], AcDbMText::kMiddleLeft}};
    for (const auto& label : labels) {
        AcDbMText mtext;
        mtext.setDatabaseDefaults(database());
        mtext.setContents(text);
        mtext.setTextHeight(kLabelHeight);
        mtext.setLocation(label.at);
        // A zero vector has no direction to normalise, so the text then keeps its default one.
        if (!label.direction.isZeroLength()) mtext.setDirection(label.direction.normal());
        mtext.setAttachment(label.attachment);
        stream->Entity(&mtext);
    }
    return Acad::eOk;
}

// A type 2 notice from a section view removes that view's id from m_views. Types 2 and 5 from any
// other object leave handled as it was; every remaining case sets it to true.
void CCivilDbSampleLine::OnRelationNotify(AcDbObject* changed, int type, int, bool& handled) {
    const bool view = CCivilDbGraphCrossSection::cast(changed) != nullptr;
    if (view && type == 2) {
        assertWriteEnabled();
        for (int i = 0; i < m_views.length(); ++i)
            if (m_views[i] == changed->objectId()) {
                m_views.removeAt(i);
                // The loop stops after removing one entry, so the index is not used on the
                // shortened list.
                break;
            }
        return;
    }
    if (type == 2 || type == 5) return;
    handled = true;
}

// The map's mode selects what is reported: in kRelations the group as owner and the alignment for
// display, null ids left out; in any other mode the sections, each as a new reference info.
Acad::ErrorStatus CCivilDbSampleLine::CollectReferences(Tarvel::CObjReferenceMap& references) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = CCivilDbEntity::CollectReferences(references);
    if (references.GetMode() == Tarvel::CObjReferenceMap::kRelations) {
        if (!m_group.isNull()) references.AddOwnerReference(m_group);
        if (!m_alignment.isNull()) references.AddDisplayReference(m_alignment);
        return es;
    }
    for (const AcDbObjectId& id : m_sections)
        references.AddReferenceInfo(new Tarvel::CObjReferenceInfo(id, 1, 1));
    return es;
}

AcRxClass* CCivilDbSampleLine::GetStyleClass() const {
    return CCivilDbSampleLineStyle::desc();
}

// Writes only the class marker and the version after the base data; the station, offsets and plan
// points are left out of the DXF output.
Acad::ErrorStatus CCivilDbSampleLine::dxfOutFields(AcDbDxfFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
    filer->writeItem(100, L"CCivilDbSampleLine");
    filer->writeItem(90, static_cast<Adesk::Int32>(kCurrentVersionNumber));
    return filer->filerStatus();
}

// The order of the writes is the file format: DwgInFieldsVersion2 reads the same fields in the
// same order. Any change here needs a matching change there and a new version number.
Acad::ErrorStatus CCivilDbSampleLine::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = sitemodel::WriteVersion(filer, kCurrentVersionNumber); es != Acad::eOk) return es;
    filer->writeDouble(m_station);
    filer->writeUInt16(m_number);
    filer->writeHardPointerId(AcDbHardPointerId(m_alignment));
    filer->writeHardPointerId(AcDbHardPointerId(m_group));
    WriteIds(filer, m_sections);
    WriteIds(filer, m_views);
    Tarvel::writePoint2dArray(filer, m_left);
    Tarvel::writePoint2dArray(filer, m_right);
    filer->writeBool(m_crosses);
    filer->writePoint3d(m_stationPoint);
    // The plan points are filed as well as the offsets, so the line can be restored without
    // opening its alignment during the read.
    Tarvel::writePoint3dArray(filer, m_leftPlan);
    Tarvel::writePoint3dArray(filer, m_rightPlan);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbSampleLine::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // The array lists are emptied first because ReadIds and the version 1 reader append; without
    // this, a second read into the same object would pile up entries.
    m_sections.setLogicalLength(0);
    m_views.setLogicalLength(0);
    m_left.setLogicalLength(0);
    m_right.setLogicalLength(0);
    m_leftPlan.setLogicalLength(0);
    m_rightPlan.setLogicalLength(0);
    const Acad::ErrorStatus es = version < 2 ? DwgInFieldsVersion1(filer) : DwgInFieldsVersion2(filer);
    // The curve is not filed, so it is rebuilt from the points just read. This happens even after
    // a failed read, so it matches whatever the members now hold.
    UpdateCurve();
    return es;
}

// The scalar fields are read into locals and stored together once all four have arrived. The lists
// after them go straight into the members, so a failure there leaves the line partly filled.
Acad::ErrorStatus CCivilDbSampleLine::DwgInFieldsVersion2(AcDbDwgFiler* filer) {
    double station = 0.0;
    Adesk::UInt16 number = 0;
    AcDbHardPointerId alignment, group;
    if (Acad::ErrorStatus es = filer->readDouble(&station); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readUInt16(&number); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readHardPointerId(&alignment); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readHardPointerId(&group); es != Acad::eOk) return es;
    m_station = station;
    m_number = number;
    m_alignment = alignment;
    m_group = group;
    if (Acad::ErrorStatus es = ReadIds(filer, m_sections); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = ReadIds(filer, m_views); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = Tarvel::readPoint2dArray(filer, m_left); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = Tarvel::readPoint2dArray(filer, m_right); es != Acad::eOk) return es;
    bool crosses = true;
    AcGePoint3d s;
    if (Acad::ErrorStatus es = filer->readBool(&crosses); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readPoint3d(&s); es != Acad::eOk) return es;
    m_crosses = crosses;
    m_stationPoint = s;
    if (Acad::ErrorStatus es = Tarvel::readPoint3dArray(filer, m_leftPlan); es != Acad::eOk) return es;
    return Tarvel::readPoint3dArray(filer, m_rightPlan);
}

// The older layout has one signed offset per end and no plan points. Several values are read only
// to move the filer on to the next field.
Acad::ErrorStatus CCivilDbSampleLine::DwgInFieldsVersion1(AcDbDwgFiler* filer) {
    double station = 0.0, d1 = 0.0, d2 = 0.0;
    Adesk::UInt16 number = 0;
    AcDbHardPointerId discarded, group;
    AcGePoint3d skip1, skip2, s;
    AcGeVector3d skip3;
    if (Acad::ErrorStatus es = filer->readDouble(&station); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readUInt16(&number); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readHardPointerId(&discarded); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readHardPointerId(&group); es != Acad::eOk) return es;
    m_station = station;
    m_number = number;
    m_group = group;
    // The alignment id in this layout is not kept. Update cannot open an alignment until
    // SetAlignmentId has supplied one, and until Update has run the line has no plan points to
    // either side.
    m_alignment = AcDbObjectId();
    if (Acad::ErrorStatus es = ReadIds(filer, m_sections); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = ReadIds(filer, m_views); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readPoint3d(&skip1); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readPoint3d(&skip2); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readDouble(&d1); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readDouble(&d2); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readPoint3d(&s); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readVector3d(&skip3); es != Acad::eOk) return es;
    m_stationPoint = s;
    // The signs say which side each end is on. Offsets -15 and 20 give one vertex on each side.
    // When both have the same sign, the line lies wholly to one side, so both vertices go there
    // and the station point is left out.
    if (d1 < 0.0 && d2 < 0.0) {
        m_left.append(AcGePoint2d(d1, 0.0));
        m_left.append(AcGePoint2d(d2, 0.0));
        m_crosses = false;
    } else if (d1 > 0.0 && d2 > 0.0) {
        m_right.append(AcGePoint2d(d2, 0.0));
        m_right.append(AcGePoint2d(d1, 0.0));
        m_crosses = false;
    } else if (d1 < 0.0 && d2 > 0.0) {
        m_left.append(AcGePoint2d(d1, 0.0));
        m_right.append(AcGePoint2d(d2, 0.0));
    }
    return filer->filerStatus();
}

// --- the style ------------------------------------------------------------------

const Tarvel::CDisplayComponent& CCivilDbSampleLineStyle::GetComponent() const {
    assertReadEnabled();
    return m_component;
}

Acad::ErrorStatus CCivilDbSampleLineStyle::SetComponent(const Tarvel::CDisplayComponent& component) {
    assertWriteEnabled();
    m_component = component;
    return Acad::eOk;
}

// Adds the style's one component after those of the base class. The pointer is to a member, so it
// is valid only as long as the style is, and the receiver must not delete it.
void CCivilDbSampleLineStyle::GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components,
                                                   int kind) {
    CCivilDbStyle::GetDisplayComponents(names, components, kind);
    names.Add(L"直线");
    components.append(&m_component);
}

Acad::ErrorStatus CCivilDbSampleLineStyle::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbStyle::dwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = sitemodel::WriteVersion(filer, kCurrentVersionNumber); es != Acad::eOk) return es;
    return m_component.DwgOutFields(filer);
}

Acad::ErrorStatus CCivilDbSampleLineStyle::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbStyle::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Before version 2 the component was filed without a version of its own, so it needs the
    // reader that does not expect one. Using the wrong reader would shift every field that
    // follows.
    return version < 2 ? m_component.DwgInFieldsNoVersion(filer) : m_component.DwgInFields(filer);
}
