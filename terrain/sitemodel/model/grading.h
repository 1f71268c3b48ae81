// Gradings, grading groups and the grading style.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "sitemodel/model/feature.h"

class CCivilGrading;
class CCivilGradingCriteria;
class CCivilGeCurve3d;
class CCivilDbSurfaceTin;

// A grading: the grading record of one feature line drawn with a slope
// pattern (its style). Filing (version 2): the face's fields, the record's
// versioned fields, the reference and surface ids (soft pointers); a
// version-1 grading holds its record unversioned and nothing else.
class CCivilDbGrading : public CCivilDbFace {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGrading, 2);
    CCivilDbGrading();
    // The record built from the line's curve; takes the criteria.
    CCivilDbGrading(CCivilDbFeatureLine* line, CCivilGradingCriteria* criteria, int side);
    ~CCivilDbGrading() override;
    CCivilDbGrading(const CCivilDbGrading&) = delete;
    CCivilDbGrading& operator=(const CCivilDbGrading&) = delete;
    // The slope pattern class.
    AcRxClass* GetStyleClass() const override;

    AcDbObjectId GetReferenceId() const;
    Acad::ErrorStatus SetReferenceId(const AcDbObjectId& id);
    AcDbObjectId GetSurfaceId() const;
    Acad::ErrorStatus SetSurfaceId(const AcDbObjectId& id);
    const CCivilGrading* GetGrading() const;

    // Regrades and appends a new feature line (not in the drawing) per
    // daylight chain; false when the surface it needs does not open or
    // the record has nothing to grade.
    bool Grade(AcArray<CCivilDbFeatureLine*>& lines);
    int Volume(CCivilDbSurfaceTin* ground, double& first, double& second, double& third);
    int Area(double& surfaceArea, double& planArea) const;
    void FootPrint(AcArray<CCivilGeCurve3d*>& curves) const;
    void DayLight(AcArray<CCivilGeCurve3d*>& curves) const;
    virtual void AddTinData(AcGePoint3dArray& points, AcArray<AcGePoint3dArray*>& breakLines,
                            AcArray<AcGePoint3dArray*>& boundaries);

    // The elements with the style's pattern, or the default slope pattern
    // of the grading's own drawing.
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;
    bool IsViewportDependent() const override { return true; }
    void list() const override;
    Acad::ErrorStatus CollectReferences(Tarvel::CObjReferenceMap& references) const override;

private:
    AcDbObjectId m_reference;
    AcDbObjectId m_surface;
    CCivilGrading* m_grading;
};

// A named set of gradings tied to a ground surface, kept in the drawing's
// "GRADING_GROUP" dictionary under its name, with the volume figures of
// its last computation. Filing (version 1): the description, the design
// and ground surfaces (soft pointers), the gradings (16-bit count; null
// ids dropped on reading), the three volume figures.
class CCivilDbGradingGroup : public Tarvel::CCivilDbObject {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGradingGroup, 1);
    static constexpr int kMaxGradings = 0xFFFF;
    static const wchar_t* const kDictionaryKey; // "GRADING_GROUP"

    CCivilDbGradingGroup() = default;
    CCivilDbGradingGroup(const AcDbObjectId& designSurface, const AcDbObjectId& groundSurface)
        : m_design(designSurface), m_ground(groundSurface) {}
    ~CCivilDbGradingGroup() override = default;

    // The key the owner dictionary holds the group under; 222 without one.
    virtual Acad::ErrorStatus GetName(CString& name) const;
    virtual Acad::ErrorStatus SetName(const wchar_t* name);
    virtual CString GetDescription() const;
    virtual Acad::ErrorStatus SetDescription(const wchar_t* text);
    // The members' volumes over the ground surface, kept as the figures; 3
    // when a grading had a failed element.
    virtual Acad::ErrorStatus ComputeVolume();
    virtual Acad::ErrorStatus AddToDatabase(const wchar_t* name, AcDbObjectId& id, AcDbDatabase* db);

    Acad::ErrorStatus AddGrading(const AcDbObjectId& id);
    bool HasGrading(const AcDbObjectId& id) const;
    const AcDbObjectIdArray& GetGradings() const;
    AcDbObjectId GetDesignSurfaceId() const;
    AcDbObjectId GetGroundSurfaceId() const;
    Acad::ErrorStatus SetGroundSurfaceId(const AcDbObjectId& id);
    double GetVolumeA() const;
    double GetVolumeB() const;
    double GetVolumeC() const;
    // Adds the members' areas to the outputs (not reset); 3 when a grading
    // had a failed element.
    Acad::ErrorStatus Area(double& surfaceArea, double& planArea) const;
    // The design surface rebuilt from the members' faces, through the TIN
    // agent installed with the suite when there is one; the design surface
    // takes the new terrain only when the build succeeded ("\n构建曲面失败."
    // and 3 otherwise).
    Acad::ErrorStatus BuildDesignSurface();

    static AcDbObjectId GetGroupDictionaryId(AcDbDatabase* db);
    static Acad::ErrorStatus EnsureGroupDictionary(AcDbDatabase* db);
    static AcDbObject* OpenGroup(const wchar_t* name, AcDb::OpenMode mode, AcDbDatabase* db);
    // True also when the dictionary cannot be opened.
    static bool HasGroup(const wchar_t* name, AcDbDatabase* db);
    // 23 (eDuplicateKey) for a name in use; the dictionary's open error.
    static Acad::ErrorStatus Create(const wchar_t* name, const wchar_t* description, const AcDbObjectId& ground,
                                    AcDbObjectId& id, AcDbDatabase* db);

private:
    CString m_description;
    AcDbObjectIdArray m_gradings;
    AcDbObjectId m_design;
    AcDbObjectId m_ground;
    double m_volumes[3] = {0.0, 0.0, 0.0};
};

class CCivilDbGradingStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGradingStyle, 1);
    CCivilDbGradingStyle() = default;
    ~CCivilDbGradingStyle() override = default;
};

#pragma GCC visibility pop
