// A shape: one symbol of a shape file placed like a text (name, position,
// size, rotation, width factor, obliquing). The host draws no shape files:
// its extents are the square of its size at its position, turned with it.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

class AcDbShape : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(AcDbShape);

public:
    AcDbShape() = default;
    AcDbShape(const AcGePoint3d& position, double size, double rotation = 0, double widthFactor = 1);

    AcGePoint3d position() const { return mPos; }
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    double size() const { return mSize; }
    Acad::ErrorStatus setSize(double size);
    const wchar_t* name() const { return mName.c_str(); }
    Acad::ErrorStatus setName(const wchar_t* name);
    double rotation() const { return mRotation; }
    Acad::ErrorStatus setRotation(double r);
    double widthFactor() const { return mWidth; }
    Acad::ErrorStatus setWidthFactor(double w);
    double oblique() const { return mOblique; }
    Acad::ErrorStatus setOblique(double o);
    double thickness() const { return mThickness; }
    Acad::ErrorStatus setThickness(double t);
    AcGeVector3d normal() const { return mNormal; }
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);

    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcGePoint3d mPos;
    double mSize = 1, mRotation = 0, mWidth = 1, mOblique = 0, mThickness = 0;
    std::wstring mName;
    AcGeVector3d mNormal = AcGeVector3d::kZAxis;
};

#pragma GCC visibility pop
