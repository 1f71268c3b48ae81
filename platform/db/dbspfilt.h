// AcDbSpatialFilter: the clip boundary of a block reference, kept in the
// reference's extension dictionary as the entry "SPATIAL" of the dictionary
// "ACAD_FILTER". The boundary is a polygon of plan points in the block's own
// coordinates, on the plane of a normal at an elevation; front and back
// clipping distances of kInfinity (or beyond) do not clip.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "ge/gearrays.h"
#include "ge/vector3d.h"

class AcDbSpatialFilter : public AcDbObject {
    ACRX_DECLARE_MEMBERS(AcDbSpatialFilter);

public:
    // Distances at or beyond this clip nothing.
    static constexpr double kInfinity = 1.0e300;

    AcDbSpatialFilter();
    AcDbSpatialFilter(const AcGePoint2dArray& points, const AcGeVector3d& normal, double elevation,
                      double frontClip, double backClip, Adesk::Boolean enabled);
    ~AcDbSpatialFilter() override;

    // eInvalidInput (nothing changed) for fewer than two points, a point that
    // is no number or a zero normal.
    Acad::ErrorStatus setDefinition(const AcGePoint2dArray& points, const AcGeVector3d& normal,
                                    double elevation, double frontClip, double backClip,
                                    Adesk::Boolean enabled);
    Acad::ErrorStatus getDefinition(AcGePoint2dArray& points, AcGeVector3d& normal, double& elevation,
                                    double& frontClip, double& backClip, Adesk::Boolean& enabled) const;
    bool isEnabled() const { return mEnabled; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcGePoint2dArray mPoints;
    AcGeVector3d mNormal{0, 0, 1};
    double mElevation = 0, mFront = kInfinity, mBack = -kInfinity;
    bool mEnabled = true;
};

#pragma GCC visibility pop
