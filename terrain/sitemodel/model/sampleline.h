// Sample lines, their style and their groups.
#pragma once
#pragma GCC visibility push(default)

class CCivilDbGraphCrossSection;

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "dbframe/civilobject.h"
#include "sitemodel/model/classtable.h"

#include "db/dbents.h"
#include "ge/matrix3d.h"

// A sample line: where a cross section is cut across an alignment. Its
// vertices are kept in the frame of its station point S on the alignment:
// (x, y) is the offset across (negative left) and the shift along the
// alignment's direction t; the plan position is S + y t + x n, n being t
// turned to the right. The curve of the host's queries is the full vertex
// list: the left vertices outer end first, S when the line crosses the
// alignment, the right vertices.
//
// Filing (version 2): station, number, alignment and group (hard
// pointers), the section and section view ids (16-bit counts of soft
// pointers; null ones dropped on reading), the left and right vertices,
// the station point flag, S, the left and right plan vertices. Version 1
// holds two widths instead of vertices and no alignment.
class CCivilDbSurfaceTin;

class CCivilDbSampleLine : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSampleLine, 2);
    // The most ids and vertices a list's count can file.
    static constexpr int kMaxListed = 0xFFFF;
    // A polyline vertex this near the crossing is not a vertex of the line.
    static constexpr double kOnCrossing = 0.001;
    // How far beyond the alignment's ends a station may be dragged.
    static constexpr double kStationSlack = 0.0001;
    // The label text height.
    static constexpr double kLabelHeight = 2.5;

    CCivilDbSampleLine();
    CCivilDbSampleLine(Adesk::UInt16 number, const AcDbObjectId& alignment, const AcDbObjectId& group);
    CCivilDbSampleLine(Adesk::UInt16 number, const AcDbObjectId& alignment, const AcDbObjectId& group,
                       double station, double leftWidth, double rightWidth);
    ~CCivilDbSampleLine() override;
    CCivilDbSampleLine(const CCivilDbSampleLine&) = delete;
    CCivilDbSampleLine& operator=(const CCivilDbSampleLine&) = delete;

    Adesk::UInt16 GetNumber() const;
    Acad::ErrorStatus SetNumber(Adesk::UInt16 number);
    double GetStation() const;
    Acad::ErrorStatus SetStation(double station);
    AcDbObjectId GetAlignmentId() const;
    Acad::ErrorStatus SetAlignmentId(const AcDbObjectId& id);
    AcDbObjectId GetGroupId() const;
    const AcDbObjectIdArray& GetSectionIds() const;
    const AcDbObjectIdArray& GetSectionViewIds() const;
    AcGePoint3d GetStationPoint() const;
    bool GetStationPointFlag() const;
    Acad::ErrorStatus SetStationPointFlag(bool crosses);
    const AcArray<AcGePoint2d>& GetLeftVertices() const;
    const AcArray<AcGePoint2d>& GetRightVertices() const;
    // eInvalidInput past the count the record can file.
    Acad::ErrorStatus AddSection(const AcDbObjectId& id);
    // Appends the new view to model space as a view of this line: 124
    // outside a drawing, 2 before the line has sections, eInvalidInput for a
    // 65,536th view.
    Acad::ErrorStatus AddSectionView(CCivilDbGraphCrossSection* view, AcDbObjectId& id);
    // The point at the offset along the line from S, at the elevation.
    bool GetPointAtOffset(double offset, double elevation, AcGePoint3d& point) const;
    bool GetOffsetAtPoint(const AcGePoint3d& point, double& offset) const;
    double GetLeftLength() const;
    double GetRightLength() const;
    AcGePoint3d GetLeftEnd() const;
    AcGePoint3d GetRightEnd() const;
    void GetVertices(AcGePoint3dArray& vertices) const;
    void UpdateCurve();

    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    void list() const override;
    // A sample line is placed only through its station and vertices: 1.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& copy) const override;
    Acad::ErrorStatus getOffsetCurves(double distance, AcDbVoidPtrArray& curves) const override;
    CString GetName() const override;
    // Computes into temporaries and changes the line only when every step
    // succeeded.
    Acad::ErrorStatus SetCurve(const AcDbCurve* curve) override;
    int Update() override;
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;
    void OnRelationNotify(AcDbObject* changed, int type, int kind, bool& handled) override;
    Acad::ErrorStatus CollectReferences(Tarvel::CObjReferenceMap& references) const override;
    bool IsCurve() const override { return true; }
    AcDbCurve* GetCurve() const override { return m_curve; }
    AcRxClass* GetStyleClass() const override;

    virtual Acad::ErrorStatus DwgInFieldsVersion1(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus DwgInFieldsVersion2(AcDbDwgFiler* filer);

private:
    bool MoveStation(const AcGeVector3d& offset);
    bool MoveEnd(bool left, const AcGeVector3d& offset);
    // S and t at the station; false when the alignment does not answer.
    Acad::ErrorStatus Frame(double station, AcGePoint3d& point, AcGeVector3d& tangent) const;
    // A new line like this one at the station, updated.
    CCivilDbSampleLine* CopyAt(double station) const;

    AcDbObjectId m_alignment;
    AcDbObjectId m_group;
    AcDbObjectIdArray m_sections;
    AcDbObjectIdArray m_views;
    Adesk::UInt16 m_number = 0;
    double m_station = 0.0;
    AcArray<AcGePoint2d> m_left;
    AcArray<AcGePoint2d> m_right;
    bool m_crosses = true;
    AcGePoint3d m_stationPoint;
    AcGePoint3dArray m_leftPlan;
    AcGePoint3dArray m_rightPlan;
    AcDbPolyline* m_curve = nullptr;
};

class CCivilDbSampleLineStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSampleLineStyle, 2);
    CCivilDbSampleLineStyle() = default;
    ~CCivilDbSampleLineStyle() override = default;

    const Tarvel::CDisplayComponent& GetComponent() const;
    Acad::ErrorStatus SetComponent(const Tarvel::CDisplayComponent& component);
    // ("直线").
    void GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components, int kind) override;

private:
    Tarvel::CDisplayComponent m_component;
};

// A sample line group: the sample lines of one alignment, the surfaces
// they sample (each with its sections' style, layer and update mode), the
// style and layer of new lines, and the next line number. No graphics.
//
// Filing (version 2): alignment, sample line style and layer (hard
// pointers), the next number, the surfaces, section styles and section
// layers (8-bit counts of soft pointers), the dynamic flags (32-bit count
// of bools) and the sample lines (16-bit count of soft pointers). Version 1
// begins with a site instead of the alignment and has no flags (all
// dynamic).
class CCivilDbSampleLineGroup : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSampleLineGroup, 2);
    // The most surfaces the 8-bit counts file, and lines the 16-bit count.
    static constexpr int kMaxSurfaces = 0xFF;
    static constexpr int kMaxSampleLines = 0xFFFF;

    CCivilDbSampleLineGroup() = default;
    CCivilDbSampleLineGroup(const AcDbObjectId& alignment, const AcDbObjectId& lineStyle,
                            const AcDbObjectId& lineLayer);
    ~CCivilDbSampleLineGroup() override = default;

    AcDbObjectId GetAlignmentId() const;
    Acad::ErrorStatus SetAlignmentId(const AcDbObjectId& id);
    AcDbObjectId GetSampleLineStyleId() const;
    Acad::ErrorStatus SetSampleLineStyleId(const AcDbObjectId& id);
    AcDbObjectId GetSampleLineLayerId() const;
    Acad::ErrorStatus SetSampleLineLayerId(const AcDbObjectId& id);
    Adesk::UInt16 GetNextNumber() const;
    const AcDbObjectIdArray& GetSampleLines() const;

    // Nothing for a listed surface; eInvalidInput for a 256th.
    Acad::ErrorStatus AddSurface(const AcDbObjectId& surface, const AcDbObjectId& sectionStyle,
                                 const AcDbObjectId& sectionLayer, Adesk::UInt8 dynamic);
    void GetSurfaces(AcDbObjectIdArray& surfaces, AcDbObjectIdArray& styles, AcDbObjectIdArray& layers,
                     AcArray<Adesk::UInt8>& flags) const;
    // eKeyNotFound (22) for an unlisted surface.
    Acad::ErrorStatus RemoveSurface(const AcDbObjectId& surface);
    Acad::ErrorStatus SetSurface(const AcDbObjectId& surface, const AcDbObjectId& sectionStyle,
                                 const AcDbObjectId& sectionLayer, Adesk::UInt8 dynamic);
    // A new line advances the next number; eInvalidInput for a 65,536th.
    Acad::ErrorStatus AddSampleLine(const AcDbObjectId& id);
    Acad::ErrorStatus RemoveSampleLine(const AcDbObjectId& id);

    Acad::ErrorStatus CreateSampleLine(double station, double leftWidth, double rightWidth, AcDbObjectId& id);
    Acad::ErrorStatus CreateSampleLine(double station, double leftWidth, double rightWidth);
    Acad::ErrorStatus CreateSampleLineFromCurve(AcDbCurve* curve, AcDbObjectId& id, bool replace);
    // One section per surface entry, in entry order; 3 for a line not in
    // the group.
    Acad::ErrorStatus GenerateSections(const AcDbObjectId& sampleLine);
    Acad::ErrorStatus GenerateAllSections();
    Acad::ErrorStatus RenumberSampleLines();
    // The surface's sections as break lines of the TIN surface, through the
    // TIN agent when it is installed; 3 (after "\n构建曲面失败.") when the
    // agent fails.
    Acad::ErrorStatus AddSectionsToSurface(const AcDbObjectId& surface, CCivilDbSurfaceTin* target);

    void OnRelationNotify(AcDbObject* changed, int type, int kind, bool& handled) override;
    Acad::ErrorStatus CollectReferences(Tarvel::CObjReferenceMap& references) const override;

private:
    AcDbObjectIdArray AddSections(const AcDbObjectId& line);
    int SurfaceIndex(const AcDbObjectId& surface) const;

    AcDbObjectId m_alignment;
    AcDbObjectId m_lineStyle;
    AcDbObjectId m_lineLayer;
    Adesk::UInt16 m_nextNumber = 1;
    AcDbObjectIdArray m_surfaces;
    AcDbObjectIdArray m_sectionStyles;
    AcDbObjectIdArray m_sectionLayers;
    AcArray<Adesk::UInt8> m_dynamic;
    AcDbObjectIdArray m_lines;
};

#pragma GCC visibility pop
