// Sections and their style.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "dbframe/civilobject.h"
#include "sitemodel/model/classtable.h"

class AcDbPolyline;
class CCivilDbGraphCrossSection;

namespace Tarvel {
class CStreamAcad;
}

#include "db/dbgrip.h"
#include "ge/gearrays.h"

#include <memory>
#include <vector>

// A section: the ground profile of one surface along one sample line, as
// vertices (offset along the line from its station point, negative left;
// elevation; 0), ascending by offset. A dynamic section samples its surface
// again at every recompute; a static one keeps its vertices for editing.
//
// Filing (version 2): surface (soft pointer), sample line (hard pointer),
// the dynamic flag, the vertices (16-bit count), the section views (8-bit
// count of soft pointers; null ones dropped), the line's start and end
// offsets, the two label flags and the label data of the views (kept as
// read). Version 1 ends after the offsets.
class CCivilDbSection : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSection, 2);
    // The most views the 8-bit count files, and vertices the 16-bit count.
    static constexpr int kMaxViews = 0xFF;
    static constexpr int kMaxVertices = 0xFFFF;

    CCivilDbSection() = default;
    CCivilDbSection(const AcDbObjectId& surface, const AcDbObjectId& sampleLine);
    ~CCivilDbSection() override = default;

    AcDbObjectId GetSurfaceId() const;
    AcDbObjectId GetSampleLineId() const;
    const AcDbObjectIdArray& GetSectionViewIds() const;
    const AcGePoint3dArray& GetVertices() const;
    bool IsDynamic() const;
    Acad::ErrorStatus SetDynamic(bool dynamic);
    double GetMinElevation() const;
    double GetMaxElevation() const;
    double GetStartOffset() const;
    double GetEndOffset() const;
    double GetLineStartOffset() const;
    double GetLineEndOffset() const;
    bool GetIsDimenstionGradient() const;
    Acad::ErrorStatus SetIsDimenstionGradient(bool draw);
    bool GetIsDimenstionElevation() const;
    Acad::ErrorStatus SetIsDimenstionElevation(bool draw);
    void UpdateExtents();
    // eInvalidInput for a 256th view.
    Acad::ErrorStatus AddSectionView(const AcDbObjectId& id);
    Acad::ErrorStatus RemoveSectionView(const AcDbObjectId& id);
    // The profile drawn in the view as the section's vertices: the part of
    // the polyline over the view's grid, converted by the view; false for
    // an arc segment, for a polyline that is not a function of x, or one
    // wholly off the grid. The section turns static.
    bool SetFromPolyline(const AcDbPolyline* polyline, const CCivilDbGraphCrossSection* view);
    // The index of the first listed view holding the point inside it, with
    // the point's offset and elevation there; -1 when none does.
    int FindSectionView(const AcGePoint3d& point, double& offset, double& elevation) const;

    // Static editing.
    Acad::ErrorStatus SetFlat(double elevation);
    // The new vertex's index; -1 outside the line (1e-9 of slack).
    int InsertVertex(double offset, double elevation);
    bool DeleteVertex(int index);
    bool ClearVertices();
    int NearestVertex(double offset, double elevation) const;
    // The nearest vertex's index; removed only when it is an inner one.
    int DeleteVertexNear(double offset, double elevation);
    bool SetVertex(int index, double offset, double elevation);
    bool IsValidVertexOffset(int index, double offset) const;
    void RaiseVertices(double difference, double from, double to);
    void RaiseAll(double difference);
    void ReplaceRange(const CCivilDbSection& other, double from, double to, bool replaceAll);
    void ReplaceFrom(const CCivilDbSection& other, bool replaceAll);
    bool ElevationAtOffset(double offset, double& elevation) const;
    // The areas where the other section lies above and below this one.
    void CutFillAreas(const CCivilDbSection& other, double& above, double& below) const;

    // Segments less steep get no gradient label.
    static double m_MinGradient;

    // Drawn only in its section views, with its labels for a section of
    // the drawing's design surface.
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;
    virtual Acad::ErrorStatus DrawInView(Tarvel::CStreamAcad* stream, const CCivilDbGraphCrossSection* view) const;
    // Vertex grips per view, then (with gradient labels) label grips.
    virtual Acad::ErrorStatus GetViewGripPoints(AcGePoint3dArray& points) const;
    // Moves grip `index` (view by view: vertices then labels) by the offset;
    // a vertex only to a valid offset.
    virtual Acad::ErrorStatus MoveViewGrip(int index, const AcGeVector3d& offset, void* dimensionData);
    // 2 for a dynamic section (no grips).
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // The grip-data form: vertex grips carry the offset and elevation
    // dimensions (GripDimensions); the records live until gripStatus.
    Acad::ErrorStatus getGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                    const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                       const int bitflags) override;
    void gripStatus(const AcDb::GripStat status) override;
    // The offset (kind 0) and elevation (kind 1) dimensions of a vertex
    // grip, and the value typed into one: a refused offset (within 0.001 of
    // a neighbour's) answers the zero vector and changes nothing.
    static void GripDimensions(AcDbGripData* grip, const AcDbObjectId& sectionId, double scale,
                               AcDbDimDataPtrArray& dimensions);
    static AcGeVector3d DimensionValueChanged(AcDbDimData* dimension, AcDbEntity* entity, double value,
                                              const AcGeVector3d& offset);
    // Whether dragging a label has frozen the label data.
    bool AreLabelsFrozen() const { return m_labelsFrozen; }
    // The label data of the view at that index of the list.
    void GetLabelData(int view, AcGeDoubleArray& gradients, AcGePoint3dArray& positions) const;

    Acad::ErrorStatus subErase(bool erasing) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    void list() const override;
    CString GetName() const override;
    int Update() override;
    void OnRelationNotify(AcDbObject* changed, int type, int kind, bool& handled) override;
    Acad::ErrorStatus CollectReferences(Tarvel::CObjReferenceMap& references) const override;
    AcRxClass* GetStyleClass() const override;

protected:
    virtual Acad::ErrorStatus SectionViewDraw(Tarvel::CStreamAcad* stream, const CCivilDbGraphCrossSection* view,
                                              int index) const;

private:
    // Sets a vertex grip's dimension (its value record says which kind) to
    // the vertex at drawing point `at` of a view with that origin.
    static void PlaceDimension(AcDbDimData* dimension, const AcGePoint3d& origin, const AcGePoint3d& at,
                               const AcGePoint3d& vertex);
    void RecordReferences();
    // Recomputes the label data (unless frozen); `keep` keeps the label
    // positions as read.
    void UpdateData(bool keep);
    // Whether the section is one of its drawing's design surface.
    bool IsDesignSection() const;
    void DimensionGradient(Tarvel::CStreamAcad* stream, const CCivilDbGraphCrossSection* view, int index) const;
    void DimensionElevation(Tarvel::CStreamAcad* stream, const AcGePoint3dArray& points) const;
    // The vertices changed: extents and label data.
    void Changed();

    AcDbObjectId m_surface;
    AcDbObjectId m_sampleLine;
    AcDbObjectIdArray m_views;
    Adesk::UInt16 m_dynamic = 1;
    double m_minElevation = 3.4028234663852886e38;
    double m_maxElevation = 1.1754943508222875e-38;
    double m_startOffset = 0.0;
    double m_endOffset = 0.0;
    double m_lineStart = 0.0;
    double m_lineEnd = 0.0;
    AcGePoint3dArray m_vertices;
    bool m_gradientLabels = false;
    bool m_elevationLabels = false;
    std::vector<std::vector<AcGePoint3d>> m_labelPositions;
    std::vector<Adesk::Int32> m_labelCounts;
    std::vector<std::vector<double>> m_gradients;
    std::vector<std::vector<AcGeVector3d>> m_labelDirections;
    bool m_labelsFrozen = false;
    // One record per grip handed out, with the value records of its
    // dimensions and the dimensions themselves (the host's, until it frees
    // them), which a move of the grip updates or hides.
    struct GripRecord {
        int index;
        double scale;
        std::vector<std::unique_ptr<int>> values;
        std::vector<AcDbDimData*> dimensions;
    };
    mutable std::vector<std::unique_ptr<GripRecord>> m_gripRecords;
};

class CCivilDbSectionStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSectionStyle, 2);
    CCivilDbSectionStyle() = default;
    ~CCivilDbSectionStyle() override = default;

    const Tarvel::CDisplayComponent& GetComponent() const;
    Acad::ErrorStatus SetComponent(const Tarvel::CDisplayComponent& component);
    // ("段").
    void GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components, int kind) override;

private:
    Tarvel::CDisplayComponent m_component;
};

namespace sitemodel {

// The elevation at an offset between two (offset, elevation) pairs; the
// first pair's when their offsets are nearer than 0.00001.
double InterpolateElevation(const AcGePoint3d& first, const AcGePoint3d& second, double offset);
bool SameReal(double a, double b);
AcGePoint3d MidPoint(const AcGePoint3d& a, const AcGePoint3d& b);
// Whether the offset lies within the first and last offsets of the list
// (at least two points).
bool OffsetWithin(const AcGePoint3dArray& points, double offset);

} // namespace sitemodel

#pragma GCC visibility pop
