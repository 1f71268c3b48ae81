// Surfaces: the surface root, the triangulated (TIN) surface that owns its
// terrain, and the surface style.
//
// Filing of a TIN surface: the civil entity's fields, the surface's
// version (1), the TIN surface's version (3), the number of triangles T
// and T × 72 bytes (three points of three doubles each, in the order of the
// surface's faces). Older records hold points (1) or points and break lines
// (2); they are triangulated when read and written back as triangles. The
// triangles are checked against the bytes left before anything is read.
//
// Filing of the style: the style's fields, its version (3), the boundary,
// triangle and the two contour components (each versioned), then the
// contour base and the two intervals. Versions 1 (components without their
// version words) and 2 still read, with the contour defaults.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "dbframe/civilobject.h"
#include "sitemodel/base/tin.h"
#include "sitemodel/model/classtable.h"

#include <memory>

class CCivilDbSurface : public Tarvel::CCivilDbEntity {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSurface, 1);
    CCivilDbSurface() = default;
    ~CCivilDbSurface() override = default;
    AcRxClass* GetStyleClass() const override;
};

class CCivilDbSurfaceTin : public CCivilDbSurface {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSurfaceTin, 3);
    // The filed size of a triangle and of a point.
    static constexpr unsigned kTriangleBytes = 72;
    static constexpr unsigned kPointBytes = 24;

    CCivilDbSurfaceTin();
    explicit CCivilDbSurfaceTin(const AcGePoint3dArray& points);
    ~CCivilDbSurfaceTin() override;
    CCivilDbSurfaceTin(const CCivilDbSurfaceTin&) = delete;
    CCivilDbSurfaceTin& operator=(const CCivilDbSurfaceTin&) = delete;

    // The owned terrain (read access), for use while the surface is open.
    Tin* GetTin() const;

    // Every change asks for write access and every query for read access;
    // a kernel exception gives false and leaves the terrain as the kernel
    // left it.
    // True when at least one point went in.
    bool InsertPoints(const AcGePoint3dArray& points);
    bool InsertBreakline(const AcGePoint3dArray& points);
    bool InsertBreakline(AcGePoint3d from, AcGePoint3d to);
    bool AddBoundary(const AcGePoint3dArray& ring, int a, int b, int c);
    void ClearTin();
    // This terrain becomes b's less a's over their overlap.
    bool CombineTins(const CCivilDbSurfaceTin* a, const CCivilDbSurfaceTin* b);
    // The other surface's terrain pasted into this one (copied when this
    // one has no points).
    bool PasteSurface(const CCivilDbSurfaceTin* other);
    bool IntersectRay(const AcGePoint3d& origin, const AcGeVector3d& direction, AcGePoint3d& hit) const;
    bool GetElevation(double x, double y, double& z) const;
    // The kernel's volume against the level inside the boundary (empty: the
    // whole surface), its first two outputs handed over the other way round.
    bool Volume(double level, const AcGePoint3dArray& boundary, double& first, double& second,
                double& third) const;
    // The surface profile along the plan polyline of the points: a pair
    // closer than the sample length gives its midpoint (when it is on the
    // surface); a longer one the section points, each joint once. True.
    bool DrapePoints(const AcGePoint3dArray& points, AcGePoint3dArray& profile) const;

    // The civil name without surrounding blanks; "曲面" and the handle when
    // that is empty.
    CString GetName() const override;
    AcRxClass* GetStyleClass() const override;
    // Triangles, boundary and contours as the style says; 44 (nothing
    // drawn) when the style does not open.
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;
    // One four-sided shell per edge of the ring down to elevation 0.
    void DrawSkirt(Tarvel::CStreamAcad* stream, const AcGePoint3dArray& ring) const;

    // Erase and unerase only when the host runs as Civil 3D (status 1
    // otherwise).
    Acad::ErrorStatus subErase(bool erasing) override;

    virtual Acad::ErrorStatus ReadTinV1(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus ReadTinV2(AcDbDwgFiler* filer);
    virtual Acad::ErrorStatus ReadTinV3(AcDbDwgFiler* filer);

private:
    std::unique_ptr<Tin> m_tin;
};

class CCivilDbSurfaceStyle : public Tarvel::CCivilDbStyle {
public:
    SITEMODEL_DECLARE_DB_CLASS(CCivilDbSurfaceStyle, 3);
    static constexpr double kDefaultContourBase = 0.0;
    static constexpr double kDefaultFirstContourInterval = 10.0;
    static constexpr double kDefaultSecondContourInterval = 2.0;

    CCivilDbSurfaceStyle() = default;
    ~CCivilDbSurfaceStyle() override = default;

    const Tarvel::CDisplayComponent& GetBoundaryDisplay() const;
    Acad::ErrorStatus SetBoundaryDisplay(const Tarvel::CDisplayComponent& component);
    const Tarvel::CDisplayComponent& GetTriangleDisplay() const;
    Acad::ErrorStatus SetTriangleDisplay(const Tarvel::CDisplayComponent& component);
    const Tarvel::CDisplayComponent& GetFirstContourDisplay() const;
    Acad::ErrorStatus SetFirstContourDisplay(const Tarvel::CDisplayComponent& component);
    const Tarvel::CDisplayComponent& GetSecondContourDisplay() const;
    Acad::ErrorStatus SetSecondContourDisplay(const Tarvel::CDisplayComponent& component);
    double GetContourBase() const;
    Acad::ErrorStatus SetContourBase(double elevation);
    // The step of the "首曲线" contours.
    double GetFirstContourInterval() const;
    Acad::ErrorStatus SetFirstContourInterval(double interval);
    // The step of the "计曲线" contours.
    double GetSecondContourInterval() const;
    Acad::ErrorStatus SetSecondContourInterval(double interval);

    // The style defaults, then boundary colour 2, triangles visible in
    // colour 3, "首曲线" hidden in colour 3, "计曲线" hidden in colour 42.
    void SetDefaults(AcDbDatabase* db) override;
    // ("边界", "三角形", "首曲线", "计曲线").
    void GetDisplayComponents(CStringArray& names, AcArray<Tarvel::CCivilObject*>& components, int kind) override;

private:
    Tarvel::CDisplayComponent m_boundary;
    Tarvel::CDisplayComponent m_triangles;
    Tarvel::CDisplayComponent m_firstContour;
    Tarvel::CDisplayComponent m_secondContour;
    double m_contourBase = kDefaultContourBase;
    double m_firstInterval = kDefaultFirstContourInterval;
    double m_secondInterval = kDefaultSecondContourInterval;
};

#pragma GCC visibility pop
