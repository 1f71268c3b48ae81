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

class CCivilDbGradingGroup : public Tarvel::CCivilDbObject {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGradingGroup, 1);
    CCivilDbGradingGroup() = default;
    ~CCivilDbGradingGroup() override = default;
};

class CCivilDbGradingStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbGradingStyle, 1);
    CCivilDbGradingStyle() = default;
    ~CCivilDbGradingStyle() override = default;
};

#pragma GCC visibility pop
