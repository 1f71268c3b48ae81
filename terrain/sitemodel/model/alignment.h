// Alignments: a chain of plan elements (tangents and arcs) measured in
// stations from a start station, positive offsets to the right of the
// direction of travel; and their style (line, arc and spiral components).
//
// Filing of an alignment: the feature's record, the version (1), a 16-bit
// count of sample line groups and their soft pointers (null ones are
// dropped on reading), a 16-bit count of elements and per element its class
// name and versioned record. Elements are built by name only from the
// element classes (AllowAlignmentClasses). The start station is the first
// element's.
#pragma once
#pragma GCC visibility push(default)

#include "sitemodel/model/feature.h"

#include "dbframe/civildb.h"
#include "dbframe/civilobject.h"
#include "ge/circarc2d.h"
#include "ge/line3d.h"
#include "ge/matrix3d.h"
#include "mfc/collections.h"

#include "db/dbents.h"

class CCivilAlignmentCurve : public Tarvel::CCivilObject {
    DECLARE_DYNAMIC(CCivilAlignmentCurve)
public:
    static constexpr Adesk::UInt32 kCurveVersion = 1;
    // A station this much before or after a tangent still lies on it.
    static constexpr double kStationSlack = 0.001;

    CCivilAlignmentCurve() = default;
    explicit CCivilAlignmentCurve(double startStation) : m_startStation(startStation) {}
    ~CCivilAlignmentCurve() override = default;

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    virtual double Length() const = 0;
    virtual AcGePoint3d StartPoint() const = 0;
    virtual AcGePoint3d EndPoint() const = 0;
    virtual double StartStation() const { return m_startStation; }
    virtual double EndStation() const { return StartStation() + Length(); }
    virtual bool PointAtStation(double station, double offset, AcGePoint3d& point) const = 0;
    virtual bool StationOffset(const AcGePoint3d& point, double& station, double& offset) const = 0;
    virtual bool Tangent(const AcGePoint3d& point, AcGeVector3d& tangent, const AcGeTol& tol) const = 0;
    virtual void TransformBy(const AcGeMatrix3d& xform) = 0;
    virtual Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const = 0;

    void SetStartStation(double station) { m_startStation = station; }

private:
    double m_startStation = 0.0;
};

class CCivilAlignmentTangent : public CCivilAlignmentCurve {
    DECLARE_SERIAL(CCivilAlignmentTangent)
public:
    static constexpr Adesk::UInt32 kVersion = 1;

    CCivilAlignmentTangent() = default;
    // The points are taken at z 0.
    CCivilAlignmentTangent(double startStation, const AcGePoint3d& start, const AcGePoint3d& end);
    ~CCivilAlignmentTangent() override = default;

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    double Length() const override { return m_segment.length(); }
    AcGePoint3d StartPoint() const override { return m_segment.startPoint(); }
    AcGePoint3d EndPoint() const override { return m_segment.endPoint(); }
    bool PointAtStation(double station, double offset, AcGePoint3d& point) const override;
    // On the plan position of the point.
    bool StationOffset(const AcGePoint3d& point, double& station, double& offset) const override;
    bool Tangent(const AcGePoint3d& point, AcGeVector3d& tangent, const AcGeTol& tol) const override;
    void TransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;

    AcGePoint3d Center() const { return m_segment.midPoint(); }
    double Direction() const;

private:
    AcGeLineSeg3d m_segment;
};

class CCivilAlignmentArc : public CCivilAlignmentCurve {
    DECLARE_SERIAL(CCivilAlignmentArc)
public:
    static constexpr Adesk::UInt32 kVersion = 1;

    CCivilAlignmentArc() = default;
    // The plan arc through the three points.
    CCivilAlignmentArc(double startStation, const AcGePoint3d& start, const AcGePoint3d& through,
                       const AcGePoint3d& end);
    ~CCivilAlignmentArc() override = default;

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;

    double Length() const override;
    AcGePoint3d StartPoint() const override;
    AcGePoint3d EndPoint() const override;
    bool PointAtStation(double station, double offset, AcGePoint3d& point) const override;
    bool StationOffset(const AcGePoint3d& point, double& station, double& offset) const override;
    bool Tangent(const AcGePoint3d& point, AcGeVector3d& tangent, const AcGeTol& tol) const override;
    void TransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;

    AcGePoint3d Center() const;
    double Radius() const { return m_arc.radius(); }
    double StartAngle() const;
    double EndAngle() const;
    bool IsClockWise() const { return m_arc.isClockWise(); }
    const AcGeCircArc2d& PlanArc() const { return m_arc; }

private:
    AcGeCircArc2d m_arc;
};

// Placeholders of element kinds the alignment does not build.
class CCivilAlignmentSpiral : public CObject {
public:
    virtual int Length() const { return 0; }
    virtual Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const;
};

class CCivilBlendSegment {
public:
    virtual ~CCivilBlendSegment() = default;
};

class CCivilDbAlignment : public CCivilDbFeature {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbAlignment, 1);
    // The most groups and elements the 16-bit counts can file.
    static constexpr int kMaxListed = 0xFFFF;

    CCivilDbAlignment();
    explicit CCivilDbAlignment(double startStation);
    ~CCivilDbAlignment() override;
    CCivilDbAlignment(const CCivilDbAlignment&) = delete;
    CCivilDbAlignment& operator=(const CCivilDbAlignment&) = delete;

    const AcDbObjectIdArray& SampleLineGroups() const;
    // eInvalidInput past the count the record can file.
    Acad::ErrorStatus AddSampleLineGroup(const AcDbObjectId& id);
    Acad::ErrorStatus RemoveSampleLineGroup(const AcDbObjectId& id);

    double StartStation() const;
    // Every element's station moves by the change as well.
    Acad::ErrorStatus SetStartStation(double station);
    double EndStation() const;

    int CurveCount() const;
    // An index outside the elements throws CInvalidArgException.
    CCivilAlignmentCurve* GetCurveAt(int index) const;
    Acad::ErrorStatus RemoveCurve(int index);
    Acad::ErrorStatus RemoveAllCurves();
    // The new element (null past the count the record can file).
    CCivilAlignmentTangent* AddLine(const AcGePoint3d& start, const AcGePoint3d& end);
    CCivilAlignmentArc* AddArc(const AcGePoint3d& start, const AcGePoint3d& through, const AcGePoint3d& end);

    AcGePoint3d StartPoint() const;
    AcGePoint3d EndPoint() const;
    double Length() const;
    bool StationOffset(const AcGePoint3d& point, double& station, double& offset) const;
    bool PointAtStation(double station, double offset, AcGePoint3d& point) const;
    virtual bool Tangent(const AcGePoint3d& point, AcGeVector3d& tangent, const AcGeTol& tol) const;
    void UpdatePolyline();

    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // A host curve becomes tangents and arcs; anything else is refused with
    // eNotThatKindOfClass and nothing changes.
    Acad::ErrorStatus SetCurve(const AcDbCurve* curve) override;
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;
    Acad::ErrorStatus CollectReferences(Tarvel::CObjReferenceMap& references) const override;
    bool IsCurve() const override { return true; }
    AcDbCurve* GetCurve() const override { return m_polyline; }
    AcRxClass* GetStyleClass() const override;

private:
    void DeleteCurves();

    AcDbObjectIdArray m_groups;
    double m_startStation = 0.0;
    AcArray<CCivilAlignmentCurve*> m_curves;
    AcDbPolyline* m_polyline = nullptr;
};

class CCivilDbAlignmentStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbAlignmentStyle, 1);
    CCivilDbAlignmentStyle() = default;
    ~CCivilDbAlignmentStyle() override = default;

    const Tarvel::CDisplayComponent& LineComponent() const;
    const Tarvel::CDisplayComponent& ArcComponent() const;
    const Tarvel::CDisplayComponent& SpiralComponent() const;
    Acad::ErrorStatus SetLineComponent(const Tarvel::CDisplayComponent& component);
    Acad::ErrorStatus SetArcComponent(const Tarvel::CDisplayComponent& component);
    Acad::ErrorStatus SetSpiralComponent(const Tarvel::CDisplayComponent& component);

    // ("直线", "曲线", "螺线").
    void GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components, int kind) override;

private:
    Tarvel::CDisplayComponent m_line;
    Tarvel::CDisplayComponent m_arc;
    Tarvel::CDisplayComponent m_spiral;
};

namespace sitemodel {

// Allows the two element classes where an alignment reads one by name.
void AllowAlignmentClasses();

} // namespace sitemodel

#pragma GCC visibility pop
