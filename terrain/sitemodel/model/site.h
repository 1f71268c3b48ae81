// Sites and their style.
//
// A site marks a plan area to be designed: a closed boundary at elevation
// 0, a base point and a direction. The line through the base point along
// the direction is the site's axis, and stations along it are measured from
// the base point; the station range runs 0.0001 inside the boundary at both
// ends. A site draws its boundary, the part of its axis inside it, a
// direction arrow and its name in a box, each by a component of its style.
// Towards the host it is a curve: its boundary answers the curve queries.
//
// A site cannot be moved, rotated or copied (transformBy, getTransformedCopy
// and deepClone answer eNotApplicable and leave it as it is; a copy under a
// matrix that is not a uniformly scaled orthogonal one answers 136).
//
// Filing (version 2): the entity's record, the boundary's own record, the
// base point, the direction, the sample line groups (16-bit count; none
// for a deep-clone filer; null ids dropped on reading), the alignment and
// the grading group (soft pointers), the start and end stations. Version 1
// has no alignment id: such a site waits in its drawing's list of objects
// awaiting upgrade, which gives it an alignment along its axis.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "dbframe/civilobject.h"
#include "sitemodel/model/classtable.h"

#include "db/dbents.h"

#include <vector>

class CCivilDbSite : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSite, 2);
    // The station range lies this far inside the boundary at both ends.
    static constexpr double kStationInset = 0.0001;
    // Half the length and half the width of the direction arrow.
    static constexpr double kArrowHalf = 5.0;

    CCivilDbSite();
    // A copy of the polyline becomes the boundary, at elevation 0 and closed.
    explicit CCivilDbSite(const AcDbPolyline* boundary);
    ~CCivilDbSite() override;
    CCivilDbSite(const CCivilDbSite&) = delete;
    CCivilDbSite& operator=(const CCivilDbSite&) = delete;

    // The boundary, owned by the site.
    AcDbPolyline* GetBoundary() const;
    AcGePoint3d GetBasePoint() const override;
    Acad::ErrorStatus SetBasePoint(const AcGePoint3d& point);
    AcGeVector3d GetDirection() const;
    Acad::ErrorStatus SetDirection(const AcGeVector3d& direction);
    AcDbObjectId GetAlignmentId() const;
    Acad::ErrorStatus SetAlignmentId(const AcDbObjectId& id);
    AcDbObjectId GetGradingGroupId() const;
    Acad::ErrorStatus SetGradingGroupId(const AcDbObjectId& id);
    const AcDbObjectIdArray& GetSampleLineGroups() const;
    // Appends (an id may be listed twice); eInvalidInput past the 16-bit count.
    Acad::ErrorStatus AddSampleLineGroup(const AcDbObjectId& id);
    Acad::ErrorStatus RemoveSampleLineGroup(const AcDbObjectId& id);
    Acad::ErrorStatus ClearSampleLineGroups();

    // The station range, recomputed from the boundary and the axis.
    double GetStartStation() const;
    double GetEndStation() const;
    // The point of the axis at the station; always true.
    bool GetPointAtStation(double station, AcGePoint3d& point) const;
    // The station of the point's foot on the axis (negative behind the base
    // point) and its offset (negative to the left); always true.
    bool GetStationOffset(const AcGePoint3d& point, double& station, double& offset) const;
    // The middle of the boundary's extents; false when they cannot be told.
    bool GetCenter(AcGePoint3d& center) const;

    AcRxClass* GetStyleClass() const override;
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;
    void OnRelationNotify(AcDbObject* changed, int type, int kind, bool& handled) override;
    // The style, and the grading group displayed by the site.
    Acad::ErrorStatus CollectReferences(Tarvel::CObjReferenceMap& references) const override;
    bool IsCurve() const override { return true; }
    AcDbCurve* GetCurve() const override { return m_boundary; }
    void list() const override;

    // Erasing takes the grading group along when it holds no valid grading.
    Acad::ErrorStatus subErase(bool erasing) override;
    Acad::ErrorStatus deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& copy) const override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    // No grips; a single moved boundary vertex is taken only while the
    // boundary stays simple.
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // The axis's crossings with the boundary, the other entity's with the
    // axis inside the boundary, then its crossings with the boundary.
    Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                    Adesk::GsMarker thisMarker = 0, Adesk::GsMarker otherMarker = 0) const override;
    Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& plane,
                                    AcGePoint3dArray& points, Adesk::GsMarker thisMarker = 0,
                                    Adesk::GsMarker otherMarker = 0) const override;
    // The boundary's offsets carrying the site's properties.
    Acad::ErrorStatus getOffsetCurves(double distance, AcDbVoidPtrArray& curves) const override;
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double distance,
                                                      AcDbVoidPtrArray& curves) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curves) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curves) const override;
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(bool extendStart, const AcGePoint3d& toPoint) override;

private:
    // The plan crossings of the axis line with the boundary, in the order
    // the boundary meets them.
    std::vector<AcGePoint3d> AxisCrossings() const;
    void UpdateStations() const;

    AcDbPolyline* m_boundary;
    AcGePoint3d m_basePoint;
    AcGeVector3d m_direction;
    AcDbObjectId m_alignment;
    AcDbObjectId m_gradingGroup;
    AcDbObjectIdArray m_groups;
    mutable double m_startStation = 0.0;
    mutable double m_endStation = 0.0;
};

// The site style: boundary, axis, number and direction arrow components.
// Filing (version 2): the components in the order boundary, arrow, number,
// axis; version 1 holds them unversioned in the same order.
class CCivilDbSiteStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSiteStyle, 2);
    CCivilDbSiteStyle() = default;
    ~CCivilDbSiteStyle() override = default;

    const Tarvel::CDisplayComponent& GetBoundaryComponent() const;
    Acad::ErrorStatus SetBoundaryComponent(const Tarvel::CDisplayComponent& component);
    const Tarvel::CDisplayComponent& GetArrowComponent() const;
    Acad::ErrorStatus SetArrowComponent(const Tarvel::CDisplayComponent& component);
    const Tarvel::CDisplayComponent& GetAxisComponent() const;
    Acad::ErrorStatus SetAxisComponent(const Tarvel::CDisplayComponent& component);
    const Tarvel::CDisplayComponent& GetNumberComponent() const;
    Acad::ErrorStatus SetNumberComponent(const Tarvel::CDisplayComponent& component);

    // The base's defaults, then the arrow and the number in colour 2 and the
    // axis in colour 3, all visible.
    void SetDefaults(AcDbDatabase* db) override;
    // ("边界", "方向箭头", "轴线", "编号").
    void GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components, int kind) override;

private:
    Tarvel::CDisplayComponent m_boundary;
    Tarvel::CDisplayComponent m_axis;
    Tarvel::CDisplayComponent m_number;
    Tarvel::CDisplayComponent m_arrow;
};

#pragma GCC visibility pop
