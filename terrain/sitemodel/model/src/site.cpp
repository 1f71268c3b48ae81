// Sites: the boundary and the axis, stations along it, drawing, listing,
// the curve protocol through the boundary, editing, erasing and filing; and
// the site style.
#include "sitemodel/model/site.h"

#include "sitemodel/base/filing.h"
#include "sitemodel/model/grading.h"
#include "sitemodel/model/upgrades.h"

#include "dbframe/civilvars.h"
#include "dbframe/dbutil.h"
#include "dbframe/geometry.h"
#include "dbframe/objrefs.h"
#include "dbframe/services.h"
#include "dbframe/stream.h"

#include "db/dbfiler.h"
#include "ed/aced.h"
#include "ge/matrix3d.h"
#include "gi/acgi.h"
#include "gi/textstyle.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.141592653589793;

// The direction's plan unit vector (zero for a vertical or null one).
AcGeVector3d PlanUnit(const AcGeVector3d& direction) {
    // Elevation is dropped before measuring, so a sloping direction is normalised by its plan
    // length: (3, 4, 12) has plan length 5 and gives (0.6, 0.8, 0).
    const AcGeVector3d plan(direction.x, direction.y, 0.0);
    const double length = plan.length();
    // The length test keeps a vertical or null direction from dividing by zero. Callers get a zero
    // vector for it and have to cope with that.
    return length > 0.0 ? plan / length : AcGeVector3d();
}

AcGePoint3d OnPlan(const AcGePoint3d& p) {
    return AcGePoint3d(p.x, p.y, 0.0);
}

// A closed or open plan polyline through the points at elevation 0.
std::unique_ptr<AcDbPolyline> PolylineThrough(const std::vector<AcGePoint3d>& points, bool closed) {
    // The polyline never joins a database, so the unique_ptr alone owns and frees it. Using
    // numVerts() as the index appends each vertex, which keeps the order of the points.
    auto polyline = std::make_unique<AcDbPolyline>();
    for (const AcGePoint3d& p : points)
        polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(p.x, p.y));
    polyline->setClosed(closed);
    return polyline;
}

double PlanDistance(const AcGePoint3d& a, const AcGePoint3d& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Whether the grading group holds a grading that still exists.
bool HoldsValidGrading(const CCivilDbGradingGroup* group) {
    // The group may still list ids of gradings that are gone, so an id counts only if it is
    // non-null, valid and not erased. The first such id settles the answer.
    for (const AcDbObjectId& id : group->GetGradings())
        if (!id.isNull() && id.isValid() && !id.isErased()) return true;
    return false;
}

} // namespace

// An empty polyline rather than null: the methods below use m_boundary without a null check, and
// dwgInFields reads straight into this object.
CCivilDbSite::CCivilDbSite() : m_boundary(new AcDbPolyline) {}

// The site keeps its own clone, so the caller's polyline is neither changed nor taken over. A null
// argument or a failed clone ends in an empty boundary.
CCivilDbSite::CCivilDbSite(const AcDbPolyline* boundary)
    : m_boundary(boundary != nullptr ? AcDbPolyline::cast(boundary->clone()) : nullptr) {
    if (m_boundary == nullptr) m_boundary = new AcDbPolyline;
    // The boundary is kept flat and closed. AxisCrossings intersects it with an axis line laid at
    // elevation 0, so a raised boundary would not meet that line.
    m_boundary->setElevation(0.0);
    if (!m_boundary->isClosed()) m_boundary->setClosed(true);
    UpdateStations();
}

// The polyline is a private member object and not a database resident, so it is deleted directly
// instead of being closed or erased.
CCivilDbSite::~CCivilDbSite() {
    delete m_boundary;
}

// Hands out the site's own polyline, not a copy: the caller must not delete it, and the pointer is
// good only as long as the site is.
AcDbPolyline* CCivilDbSite::GetBoundary() const {
    assertReadEnabled();
    return m_boundary;
}

AcGePoint3d CCivilDbSite::GetBasePoint() const {
    assertReadEnabled();
    return m_basePoint;
}

// Stations are measured from the base point, so both ends shift with it: moving the base 10 units
// forward along the axis lowers the start and end stations by 10.
Acad::ErrorStatus CCivilDbSite::SetBasePoint(const AcGePoint3d& point) {
    assertWriteEnabled();
    m_basePoint = point;
    UpdateStations();
    return Acad::eOk;
}

AcGeVector3d CCivilDbSite::GetDirection() const {
    assertReadEnabled();
    return m_direction;
}

// The vector is stored as given, with any length. Code that needs a unit vector normalises it on
// use, and a null vector is accepted.
Acad::ErrorStatus CCivilDbSite::SetDirection(const AcGeVector3d& direction) {
    assertWriteEnabled();
    m_direction = direction;
    UpdateStations();
    return Acad::eOk;
}

AcDbObjectId CCivilDbSite::GetAlignmentId() const {
    assertReadEnabled();
    return m_alignment;
}

Acad::ErrorStatus CCivilDbSite::SetAlignmentId(const AcDbObjectId& id) {
    assertWriteEnabled();
    m_alignment = id;
    return Acad::eOk;
}

AcDbObjectId CCivilDbSite::GetGradingGroupId() const {
    assertReadEnabled();
    return m_gradingGroup;
}

Acad::ErrorStatus CCivilDbSite::SetGradingGroupId(const AcDbObjectId& id) {
    assertWriteEnabled();
    m_gradingGroup = id;
    return Acad::eOk;
}

const AcDbObjectIdArray& CCivilDbSite::GetSampleLineGroups() const {
    assertReadEnabled();
    return m_groups;
}

// The test comes before the append, so the list can reach 65535 entries, the largest count 16 bits
// hold, and the next one is refused. Duplicates are not filtered.
Acad::ErrorStatus CCivilDbSite::AddSampleLineGroup(const AcDbObjectId& id) {
    // The record files the groups with a 16-bit count.
    if (m_groups.length() >= 0xFFFF) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_groups.append(id);
    return Acad::eOk;
}

// An id that is not in the list is no error: the result is eOk either way.
Acad::ErrorStatus CCivilDbSite::RemoveSampleLineGroup(const AcDbObjectId& id) {
    assertWriteEnabled();
    m_groups.remove(id);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbSite::ClearSampleLineGroups() {
    assertWriteEnabled();
    m_groups.setLogicalLength(0);
    return Acad::eOk;
}

// --- stations ---------------------------------------------------------------------------

void CCivilDbSite::UpdateStations() const {
    // The boundary turned about the base point so that the axis runs along
    // X: its extents in X are the range.
    std::unique_ptr<AcDbPolyline> turned(AcDbPolyline::cast(m_boundary->clone()));
    // All the work is done on a clone, so the filed boundary is never turned. Each early return
    // leaves the previous stations in place.
    if (!turned) return;
    // With direction (0, 1) the angle is 90 degrees and the clone is turned by -90. A boundary
    // reaching from the base's Y to 200 above it then spans X from 0 to 200 relative to the base.
    // A null direction gives angle 0, so the plain X extents are used.
    const double angle = std::atan2(m_direction.y, m_direction.x);
    if (turned->transformBy(AcGeMatrix3d::rotation(-angle, AcGeVector3d::kZAxis, m_basePoint)) != Acad::eOk) return;
    AcDbExtents extents;
    // Extents that were never filled have their minimum above their maximum; this test catches a
    // boundary without usable extents even when the call reports success.
    if (turned->getGeomExtents(extents) != Acad::eOk || extents.minPoint().x > extents.maxPoint().x) return;
    // The range is the boundary's whole projection on the axis, less kStationInset at each end:
    // with the 0 to 200 span it runs from the inset to 200 minus the inset. It does not depend on
    // where the axis crosses the boundary, and it is negative behind the base point.
    m_startStation = extents.minPoint().x - m_basePoint.x + kStationInset;
    m_endStation = extents.maxPoint().x - m_basePoint.x - kStationInset;
}

// Both station getters recompute first, so a boundary changed through the GetBoundary pointer is
// taken into account. This needs only read access, because UpdateStations is const and writes
// nothing but the two cached values.
double CCivilDbSite::GetStartStation() const {
    assertReadEnabled();
    UpdateStations();
    return m_startStation;
}

double CCivilDbSite::GetEndStation() const {
    assertReadEnabled();
    UpdateStations();
    return m_endStation;
}

bool CCivilDbSite::GetPointAtStation(double station, AcGePoint3d& point) const {
    assertReadEnabled();
    // The station is not checked against the start and end stations, so points beyond the boundary
    // are returned too. With a null direction every station gives the base point, and the result
    // is still true.
    const double length = m_direction.length();
    point = length > 0.0 ? m_basePoint + m_direction / length * station : m_basePoint;
    return true;
}

bool CCivilDbSite::GetStationOffset(const AcGePoint3d& point, double& station, double& offset) const {
    assertReadEnabled();
    // The foot's signed plan distance from the base point along the axis,
    // and the point's from the foot, positive to the right.
    const AcGeVector3d d = PlanUnit(m_direction);
    const AcGeVector3d v(point.x - m_basePoint.x, point.y - m_basePoint.y, 0.0);
    station = v.dotProduct(d);
    // With direction (1, 0), a point 10 ahead of the base and 5 below it has v = (10, -5), so the
    // station is 10 and the offset is 10*0 - (-5)*1 = 5, to the right. A zero direction gives 0
    // for both.
    offset = v.x * d.y - v.y * d.x;
    return true;
}

// This is the middle of the bounding box, not the centroid, so for an L-shaped boundary it may lie
// outside. False means there were no usable extents, and the output point is left untouched.
bool CCivilDbSite::GetCenter(AcGePoint3d& center) const {
    assertReadEnabled();
    AcDbExtents extents;
    if (m_boundary->getGeomExtents(extents) != Acad::eOk || extents.minPoint().x > extents.maxPoint().x) return false;
    center = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
    return true;
}

std::vector<AcGePoint3d> CCivilDbSite::AxisCrossings() const {
    std::vector<AcGePoint3d> crossings;
    const AcGeVector3d d = PlanUnit(m_direction);
    // A zero direction would give a line of no length, which has no course to extend.
    if (d.isZeroLength()) return crossings;
    const AcGePoint3d base = OnPlan(m_basePoint);
    // One unit of length is enough, because kExtendArg extends the argument, here the axis,
    // without limit in both directions, while the boundary itself is not extended. Crossings
    // behind the base point are therefore found as well.
    AcDbLine axis(base, base + d);
    AcGePoint3dArray points;
    if (m_boundary->intersectWith(&axis, AcDb::kExtendArg, points) != Acad::eOk) return crossings;
    for (const AcGePoint3d& p : points)
        crossings.push_back(OnPlan(p));
    return crossings;
}

// --- drawing and listing ------------------------------------------------------------------

AcRxClass* CCivilDbSite::GetStyleClass() const {
    return CCivilDbSiteStyle::desc();
}

// Draws boundary, axis, arrow and number in that order, each between its own PushComponent and
// PopAll, so that one part's display settings do not carry over to the next. If the style cannot
// be opened, nothing is drawn and the error is returned.
Acad::ErrorStatus CCivilDbSite::Draw(Tarvel::CStreamAcad* stream) const {
    assertReadEnabled();
    CCivilDbSiteStyle* opened = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(opened, GetStyleId(), AcDb::kForRead); es != Acad::eOk) return es;
    // The components are copied so that the style can be closed before any drawing starts. The
    // getters return references into the style, which must not be relied on after the close.
    const Tarvel::CDisplayComponent boundary = opened->GetBoundaryComponent(), axis = opened->GetAxisComponent(),
                                    arrow = opened->GetArrowComponent(), number = opened->GetNumberComponent();
    opened->close();

    if (boundary.IsVisible()) {
        stream->PushComponent(&boundary, this);
        stream->pline(*m_boundary);
        stream->PopAll();
    }
    std::vector<AcGePoint3d> crossings = AxisCrossings();
    // A line needs two points, so an axis that misses the boundary or touches it once is not
    // drawn.
    if (axis.IsVisible() && crossings.size() >= 2) {
        stream->PushComponent(&axis, this);
        stream->pline(*PolylineThrough(crossings, false));
        stream->PopAll();
    }
    AcGePoint3d center;
    // A boundary without extents still needs a place for the arrow and the number, so the base
    // point stands in for the centre.
    if (!GetCenter(center)) center = OnPlan(m_basePoint);
    if (arrow.IsVisible()) {
        // At the middle of the axis inside the boundary, else at the centre.
        AcGePoint3d at = center;
        if (!crossings.empty()) {
            const AcGePoint3d base = OnPlan(m_basePoint);
            // The crossings are ordered by plan distance from the base point, so that the walk
            // below can go from one to the next along the axis.
            std::stable_sort(crossings.begin(), crossings.end(), [&](const AcGePoint3d& a, const AcGePoint3d& b) {
                return PlanDistance(base, a) < PlanDistance(base, b);
            });
            double length = 0.0;
            for (size_t i = 1; i < crossings.size(); ++i)
                length += PlanDistance(crossings[i - 1], crossings[i]);
            // Half of the total length is walked off step by step. Crossings at 10, 20, 50 and 60
            // have length 50, so 25 is to be walked: the first step takes 10, the remaining 15
            // falls in the step of 30, and the arrow lands at 20 + 30 * 15/30 = 35.
            double left = length / 2.0;
            at = crossings.front();
            for (size_t i = 1; i < crossings.size(); ++i) {
                const double step = PlanDistance(crossings[i - 1], crossings[i]);
                // The test for a positive step avoids dividing 0 by 0 when two crossings coincide.
                if (left <= step && step > 0.0) {
                    at = crossings[i - 1] + (crossings[i] - crossings[i - 1]) * (left / step);
                    break;
                }
                left -= step;
                // Should rounding leave a remainder after the last step, the arrow stays at the
                // last crossing. A single crossing never enters the loop and keeps the front
                // point.
                at = crossings[i];
            }
        }
        const AcGeVector3d d = PlanUnit(m_direction);
        // The side vector is the direction turned a quarter to the left. With direction (1, 0),
        // kArrowHalf as H and the arrow at the origin, the corners are (H, 0), (-H, H) and (-H,
        // -H), a triangle pointing along the axis.
        const AcGeVector3d side = AcGeVector3d(d).rotateBy(kPi / 2.0, AcGeVector3d::kZAxis);
        const AcGePoint3d tail = at - d * kArrowHalf;
        stream->PushComponent(&arrow, this);
        stream->pline(*PolylineThrough({at + d * kArrowHalf, tail + side * kArrowHalf, tail - side * kArrowHalf}, true));
        stream->PopAll();
    }
    if (number.IsVisible()) {
        // A site that is not yet in a drawing has no database, so the working one supplies the
        // text style and text size.
        AcDbDatabase* db = database() != nullptr ? database() : acdbHostApplicationServices()->workingDatabase();
        AcDbObjectId textStyleId;
        if (Tarvel::CCivilDbVarsDwgSetup* setup = Tarvel::CCivilDbVarsDwgSetup::GetVars(AcDb::kForRead, db)) {
            textStyleId = setup->GetTextStyleId();
            setup->close();
        }
        AcGiTextStyle textStyle;
        // A text style that cannot be loaded ends the method here, after the boundary, axis and
        // arrow have already been drawn.
        if (const int es = fromAcDbTextStyle(textStyle, textStyleId); es != 0)
            return static_cast<Acad::ErrorStatus>(es);
        // A style without a fixed height writes at the drawing's text size.
        if (textStyle.textSize() <= 0.0 && db != nullptr) textStyle.setTextSize(db->textsize());
        const CString name = GetName();
        // Measured only after the text size is settled, since the frame is built from this width
        // and height.
        const AcGePoint2d size = textStyle.extents(name.GetString(), false, -1, false);
        const double w = size.x, h = size.y;
        stream->PushComponent(&number, this);
        // The text starts at the centre and the frame leaves half a text height free on each side.
        // A text 10 wide and 2 high at (0, 0) gets a frame from (-1, -1) to (11, 3).
        stream->pline(*PolylineThrough({AcGePoint3d(center.x - h / 2, center.y - h / 2, 0.0),
                                        AcGePoint3d(center.x + w + h / 2, center.y - h / 2, 0.0),
                                        AcGePoint3d(center.x + w + h / 2, center.y + h + h / 2, 0.0),
                                        AcGePoint3d(center.x - h / 2, center.y + h + h / 2, 0.0)},
                                       true));
        // The text runs along the world X axis whatever the site's direction is, which keeps it in
        // line with the frame above.
        stream->text(AcGePoint3d(center.x, center.y, 0.0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                     name.GetString(), -1, false, textStyle);
        stream->PopAll();
    }
    return Acad::eOk;
}

void CCivilDbSite::list() const {
    assertReadEnabled();
    CCivilDbEntity::list();
    AcDbDatabase* db = database();
    Tarvel::CAppEditorServices* editor = Tarvel::getEditorServices();
    // Without a database the listing falls back to decimal units with four places, and to whole
    // decimal degrees for the angle.
    const int lunits = db != nullptr ? db->lunits() : 2, luprec = db != nullptr ? db->luprec() : 4;
    const int aunits = db != nullptr ? db->aunits() : 0, auprec = db != nullptr ? db->auprec() : 0;
    AcGePoint3d base;
    // The base point and the direction are listed in the user coordinate system, so the figures
    // match what the user sees at the cursor, not the stored world values.
    Tarvel::wcsToUcs(base, m_basePoint, db);
    CString x, y;
    editor->DistanceToString(base.x, x, lunits, luprec);
    editor->DistanceToString(base.y, y, lunits, luprec);
    acutPrintf(L"\n            基点,   X= %9s Y= %9s", x.GetString(), y.GetString());
    AcGeVector3d direction;
    Tarvel::wcsToUcs(direction, m_direction, db);
    double angle = std::atan2(direction.y, direction.x);
    // atan2 gives angles from -pi to pi, and the listing wants 0 to 2 pi: direction (0, -1) gives
    // -pi/2 and is shown as 270 degrees.
    if (angle < 0.0) angle += 2.0 * kPi;
    CString angleText;
    editor->AngleToString(angle, angleText, aunits, auprec);
    acutPrintf(L"\n            方向=  在XY平面中的角度 %7s", angleText.GetString());
    double area = 0.0;
    if (m_boundary->getArea(area) == Acad::eOk) {
        CString areaText;
        editor->DistanceToString(area, areaText, lunits, luprec);
        acutPrintf(L"\n            面积=  %s", areaText.GetString());
        acutPrintf(L"\n");
    }
}

void CCivilDbSite::OnRelationNotify(AcDbObject*, int, int, bool&) {}

Acad::ErrorStatus CCivilDbSite::CollectReferences(Tarvel::CObjReferenceMap& references) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = CCivilDbEntity::CollectReferences(references);
    const int mode = references.GetMode();
    // Only the grading group is added here, and only in modes 1 and 2; the alignment and the
    // sample line groups are not. The base class's status is returned in either case.
    if ((mode == 1 || mode == 2) && !m_gradingGroup.isNull())
        references.AddReferenceInfo(new Tarvel::CObjReferenceInfo(m_gradingGroup, 1, 1));
    return es;
}

// --- editing --------------------------------------------------------------------------------

Acad::ErrorStatus CCivilDbSite::subErase(bool erasing) {
    // The base class goes first: if it refuses the erase, the grading group must stay. An unerase
    // also returns on the next line, before the group is touched.
    const Acad::ErrorStatus es = CCivilDbEntity::subErase(erasing);
    if (es != Acad::eOk || !erasing || m_gradingGroup.isNull()) return es;
    // A grading group without a grading goes with its site.
    CCivilDbGradingGroup* group = nullptr;
    // Failing to open the group, for instance because it is already erased, does not undo or fail
    // the erasing of the site.
    if (acdbOpenObject(group, m_gradingGroup, AcDb::kForWrite) != Acad::eOk) return es;
    if (!HoldsValidGrading(group)) group->erase();
    group->close();
    return es;
}

Acad::ErrorStatus CCivilDbSite::deepClone(AcDbObject*, AcDbObject*& clone, AcDbIdMapping&, Adesk::Boolean) const {
    clone = nullptr;
    return Acad::eNotApplicable;
}

// Sites refuse every transformation, so they cannot be moved, rotated or scaled this way. Moving
// several grips at once ends here as well.
Acad::ErrorStatus CCivilDbSite::transformBy(const AcGeMatrix3d&) {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus CCivilDbSite::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& copy) const {
    copy = nullptr;
    // Both paths refuse the copy; a non-uniform matrix only gets the more specific error. The
    // output pointer is cleared first so that no stale entity is picked up.
    if (!xform.isUniScaledOrtho()) return Acad::eCannotScaleNonUniformly;
    return Acad::eNotApplicable;
}

// Only the boundary counts here; the arrow and the framed number are not part of the extents.
Acad::ErrorStatus CCivilDbSite::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    return m_boundary->getGeomExtents(extents);
}

Acad::ErrorStatus CCivilDbSite::getGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbSite::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    if (indices.isEmpty() || offset.isZeroLength()) return Acad::eOk;
    // Several grips together mean a move of the whole site, which transformBy answers with
    // eNotApplicable.
    if (indices.length() > 1) return transformBy(AcGeMatrix3d::translation(offset));
    // One vertex: taken only when the boundary stays simple.
    std::unique_ptr<AcDbPolyline> trial(AcDbPolyline::cast(m_boundary->clone()));
    // The move is tried on a clone first. A result that is not simple is dropped with eOk, so the
    // edit has no effect and raises no error, and the site is not marked as modified because
    // assertWriteEnabled comes later.
    if (!trial || trial->moveGripPointsAt(indices, offset) != Acad::eOk || !Tarvel::isSimplePolyline(trial.get()))
        return Acad::eOk;
    assertWriteEnabled();
    const Acad::ErrorStatus es = m_boundary->moveGripPointsAt(indices, offset);
    // A moved vertex can change the boundary's reach along the axis, so the cached stations are
    // refreshed.
    UpdateStations();
    return es;
}

Acad::ErrorStatus CCivilDbSite::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    return moveGripPointsAt(indices, offset);
}

Acad::ErrorStatus CCivilDbSite::intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                              Adesk::GsMarker, Adesk::GsMarker) const {
    assertReadEnabled();
    const std::vector<AcGePoint3d> crossings = AxisCrossings();
    for (const AcGePoint3d& p : crossings)
        points.append(p);
    // The axis takes part only where it would have at least two points, the same condition as in
    // Draw. Both calls add to the same array, so points on the axis and on the boundary are
    // collected together.
    if (crossings.size() >= 2) PolylineThrough(crossings, false)->intersectWith(other, type, points);
    m_boundary->intersectWith(other, type, points);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbSite::intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& plane,
                                              AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                              Adesk::GsMarker otherMarker) const {
    assertReadEnabled();
    return m_boundary->intersectWith(other, type, plane, points, thisMarker, otherMarker);
}

Acad::ErrorStatus CCivilDbSite::getOffsetCurves(double distance, AcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    // The caller's array may already hold entities. Starting from the old length gives the site's
    // layer, colour and other properties to the new curves alone.
    const int before = curves.length();
    if (Acad::ErrorStatus es = m_boundary->getOffsetCurves(distance, curves); es != Acad::eOk) return es;
    for (int i = before; i < curves.length(); ++i)
        if (auto* entity = AcDbEntity::cast(static_cast<AcRxObject*>(curves[i]))) entity->setPropertiesFrom(this);
    return Acad::eOk;
}

// This and the other curve methods down to the filing section change neither the site nor the
// output arrays; callers have to handle eNotImplementedYet.
Acad::ErrorStatus CCivilDbSite::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d&, double, AcDbVoidPtrArray&) const {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CCivilDbSite::getSplitCurves(const AcGeDoubleArray&, AcDbVoidPtrArray&) const {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CCivilDbSite::getSplitCurves(const AcGePoint3dArray&, AcDbVoidPtrArray&) const {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CCivilDbSite::extend(double) {
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus CCivilDbSite::extend(bool, const AcGePoint3d&) {
    return Acad::eNotImplementedYet;
}

// --- filing ---------------------------------------------------------------------------------

Acad::ErrorStatus CCivilDbSite::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = sitemodel::WriteVersion(filer, kCurrentVersionNumber); es != Acad::eOk) return es;
    // The polyline is not filed as an object of its own: its fields are written inline into the
    // site's record.
    if (Acad::ErrorStatus es = m_boundary->dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writePoint3d(m_basePoint);
    filer->writeVector3d(m_direction);
    // A deep clone takes no sample line groups along.
    const bool groups = filer->filerType() != AcDb::kDeepCloneFiler;
    // A deep clone still writes the count, as 0, so that the record keeps its layout and the
    // reader goes on to the next field.
    filer->writeUInt16(groups ? static_cast<Adesk::UInt16>(m_groups.length()) : 0);
    if (groups)
        for (const AcDbObjectId& id : m_groups)
            filer->writeSoftPointerId(AcDbSoftPointerId(id));
    filer->writeSoftPointerId(AcDbSoftPointerId(m_alignment));
    filer->writeSoftPointerId(AcDbSoftPointerId(m_gradingGroup));
    filer->writeDouble(m_startStation);
    filer->writeDouble(m_endStation);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbSite::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    if (Acad::ErrorStatus es = m_boundary->dwgInFields(filer); es != Acad::eOk) return es;
    // The values go into locals and reach the members only after the filer's status has been
    // checked, so a record that breaks off does not leave a mix of old and new base point,
    // direction, ids and stations.
    AcGePoint3d base;
    AcGeVector3d direction;
    filer->readPoint3d(&base);
    filer->readVector3d(&direction);
    Adesk::UInt16 count = 0;
    if (Acad::ErrorStatus es = filer->readUInt16(&count); es != Acad::eOk) return es;
    // The count is tested before the old list is emptied, so a refused count leaves the groups as
    // they were.
    if (!sitemodel::CountFits(filer, count, sitemodel::kMinIdBytes)) return Acad::eInvalidInput;
    m_groups.setLogicalLength(0);
    for (Adesk::UInt16 i = 0; i < count; ++i) {
        AcDbSoftPointerId id;
        if (Acad::ErrorStatus es = filer->readSoftPointerId(&id); es != Acad::eOk) return es;
        // Null ids are dropped, so the list can end up shorter than the filed count.
        if (!id.isNull()) m_groups.append(id);
    }
    AcDbSoftPointerId alignment, group;
    // Version 1 records have no alignment. Reading one there would take the grading group's id for
    // it and shift every field after it.
    if (version >= 2) filer->readSoftPointerId(&alignment);
    filer->readSoftPointerId(&group);
    double start = 0.0, end = 0.0;
    filer->readDouble(&start);
    filer->readDouble(&end);
    // The single reads above are not checked one by one; the filer keeps its error status, so this
    // one test covers them.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_basePoint = base;
    m_direction = direction;
    m_alignment = alignment;
    m_gradingGroup = group;
    m_startStation = start;
    m_endStation = end;
    // An old site gets its alignment when its drawing is initialised.
    if (version < 2) sitemodel::AddPendingUpgrade(database() != nullptr ? database() : filer->database(), objectId());
    return Acad::eOk;
}

// --- the site style -------------------------------------------------------------------------

const Tarvel::CDisplayComponent& CCivilDbSiteStyle::GetBoundaryComponent() const {
    assertReadEnabled();
    return m_boundary;
}

Acad::ErrorStatus CCivilDbSiteStyle::SetBoundaryComponent(const Tarvel::CDisplayComponent& component) {
    assertWriteEnabled();
    m_boundary = component;
    return Acad::eOk;
}

const Tarvel::CDisplayComponent& CCivilDbSiteStyle::GetArrowComponent() const {
    assertReadEnabled();
    return m_arrow;
}

Acad::ErrorStatus CCivilDbSiteStyle::SetArrowComponent(const Tarvel::CDisplayComponent& component) {
    assertWriteEnabled();
    m_arrow = component;
    return Acad::eOk;
}

const Tarvel::CDisplayComponent& CCivilDbSiteStyle::GetAxisComponent() const {
    assertReadEnabled();
    return m_axis;
}

Acad::ErrorStatus CCivilDbSiteStyle::SetAxisComponent(const Tarvel::CDisplayComponent& component) {
    assertWriteEnabled();
    m_axis = component;
    return Acad::eOk;
}

const Tarvel::CDisplayComponent& CCivilDbSiteStyle::GetNumberComponent() const {
    assertReadEnabled();
    return m_number;
}

Acad::ErrorStatus CCivilDbSiteStyle::SetNumberComponent(const Tarvel::CDisplayComponent& component) {
    assertWriteEnabled();
    m_number = component;
    return Acad::eOk;
}

void CCivilDbSiteStyle::SetDefaults(AcDbDatabase* db) {
    // The base gives every listed component its defaults.
    Tarvel::CCivilDbStyle::SetDefaults(db);
    const struct {
        Tarvel::CDisplayComponent* component;
        Adesk::UInt16 colour;
    } rows[] = {{&m_arrow, 2}, {&m_number, 2}, {&m_axis, 3}};
    // These settings must follow the base call, which would otherwise overwrite them. The boundary
    // is not in the table and so keeps the defaults it got from the base.
    for (const auto& row : rows) {
        row.component->SetColorIndex(row.colour);
        row.component->SetVisible(1);
    }
}

// Names and components are parallel arrays, so each name must be added together with its
// component, after whatever the base has put in. The pointers lead to the style's own members, so
// changes made through them change the style.
void CCivilDbSiteStyle::GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components,
                                             int kind) {
    CCivilDbStyle::GetDisplayComponents(names, components, kind);
    const struct {
        const wchar_t* name;
        Tarvel::CDisplayComponent* component;
    } rows[] = {{L"边界", &m_boundary}, {L"方向箭头", &m_arrow}, {L"轴线", &m_axis}, {L"编号", &m_number}};
    for (const auto& row : rows) {
        names.Add(row.name);
        components.append(row.component);
    }
}

Acad::ErrorStatus CCivilDbSiteStyle::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbStyle::dwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = sitemodel::WriteVersion(filer, kCurrentVersionNumber); es != Acad::eOk) return es;
    // The filing order is boundary, arrow, number, axis, which differs from the display order
    // above. The reader uses the same order, and changing only one of them would swap the
    // components' settings.
    for (const Tarvel::CDisplayComponent* c : {&m_boundary, &m_arrow, &m_number, &m_axis})
        if (Acad::ErrorStatus es = c->DwgOutFields(filer); es != Acad::eOk) return es;
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbSiteStyle::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbStyle::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    for (Tarvel::CDisplayComponent* c : {&m_boundary, &m_arrow, &m_number, &m_axis}) {
        // Style records before version 2 hold components without a version of their own, so they
        // need the other reader; the wrong one would misplace everything that follows.
        const Acad::ErrorStatus es = version >= 2 ? c->DwgInFields(filer) : c->DwgInFieldsNoVersion(filer);
        if (es != Acad::eOk) return es;
    }
    return filer->filerStatus();
}
