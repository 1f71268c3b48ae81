// CTinVORL: the terrain surface of the intersection module, over two engines:
// the terrain kernel (CTin) and the older elevation-model library's surface
// (KVDem::CTin). m_bOldTin chooses the engine of each operation (true, the
// older surface, after construction; IsUseOldTin tells the usual choice).
// Copies share both surfaces; they go with the last wrapper sharing them.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/demtin.h"

#include "base/hostconst.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "mfc/cstring.h"
#include "trimesh/tinhandles.h"

#include <memory>
#include <vector>

class AcDbCurve;
class CTin;
class CTinErrorReporter;
using TinStat = int;

class CTinVORL {
public:
    CTinVORL();
    CTinVORL(const CTinVORL& other) = default;
    CTinVORL& operator=(const CTinVORL& other) = default;
    ~CTinVORL() = default;

    // True only on the one system and host pair the older surface was kept
    // for ("Win2000" with "R15.0").
    bool IsUseOldTin();

    // Kernel: the surface of the points (kept as it was when the kernel
    // refuses them); the triangle cache refreshed on success.
    void SetPoints(const AcGePoint3dArray& points);
    bool Create();
    bool InsertBreakline(const AcGePoint3dArray& points, CTerrainPoint& vertex, CTinErrorReporter* reporter);
    // Always the kernel.
    TinStat InsertPoint(AcGePoint3d point, CTerrainPoint& vertex, CTinErrorReporter* reporter);
    // Kernel: the cache of the surface's triangles, in the kernel's order.
    void InterTriangle();
    // Kernel: the flat triangles between the contours (one
    // AcGePoint3dArray* each) removed; their number, 0 on failure.
    int MinimizeFlatTriangles(AcGeVoidPointerArray contours);
    int GetSize();
    // Appends the corners of triangle n (false outside), or of the triangle
    // holding the plan point (false outside the surface).
    bool GetTriangle(int n, AcGePoint3dArray& corners);
    bool GetTriangle(const AcGePoint2d& at, AcGePoint3dArray& corners);
    // Sets z at the point's plan position; the triangle's number, -1 outside.
    int Interpolate(AcGePoint3d& point);
    // Kernel: contours at the levels of the elevation range
    // (::CTin::ContourLevels).
    bool GetContour(double interval, KVDem::ContourArray& nodes);
    // Draws the triangles of `tin` (by its engine), or of the older surface,
    // as 3D faces in model space with z times the scale, those whose
    // centroid lies outside the boundary (when given) left out, on the layer
    // (when given); their ids appended. False at ESC (faces made stay).
    bool DrawTin(CTinVORL tin, unsigned scale, AcDbCurve* boundary, const wchar_t* layer,
                 AcDbObjectIdArray& ids);
    bool DrawTin(unsigned scale, AcDbCurve* boundary, const wchar_t* layer, AcDbObjectIdArray& ids);
    // The polyline's vertices with points every `step` along the pieces
    // longer than the step; eInvalidInput for a step below 1 or a curve that
    // is no lightweight polyline.
    Acad::ErrorStatus DivideCurveEnt(AcDbCurve* curve, AcGePoint3dArray& points, double step);

    bool m_bOldTin = true;
    bool m_bCreated = false;
    int m_nTriangles = 0;
    std::shared_ptr<CTin> m_pTin;
    std::shared_ptr<KVDem::CTin> m_DemTin;
    std::vector<CTinTriangle> m_arrTriangles;

private:
    CString GetOSVer();
    CString GetCADVer();
    bool FindGroundMaxAndMin(double& max, double& min);
    double Max(double a, double b, double c);
    double Min(double a, double b, double c);
};

#pragma GCC visibility pop
