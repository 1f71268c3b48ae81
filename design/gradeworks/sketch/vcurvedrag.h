// The vertical curve drag at one interior grade change point: the radius
// grows with the cursor's distance from the point up to the largest the
// neighbouring grades leave room for, or is typed after the keyword J.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/sketch/sketchmap.h"

#include "db/dbents.h"
#include "ed/jig.h"
#include "ge/acarray.h"
#include "ge/point2d.h"
#include "ge/point3d.h"

#include <utility>

class AcGiWorldDraw;

namespace gradeworks::sketch {

class CVSDesignLine;

// The drag reaches the largest radius this far (drawing units) from the
// grade change point; the classic dialog's drag too.
inline constexpr double kVCurveDragReach = 200;

// The radius a drag gives at a distance from the grade change point: the
// share distance / kVCurveDragReach of the largest radius (its magnitude),
// the largest from the reach on.
double VCurveRadiusAtDistance(double distance, double maxRadius);

// The curve shown during the drag: two verticals at its ends (from 10 above
// them to 15 below the base point) and the curve, in colour 4. Never added
// to a drawing.
class CVSDragVCurveEnt : public AcDbEntity {
public:
    CVSDragVCurveEnt() = default;
    ~CVSDragVCurveEnt() override = default;
    bool worldDraw(AcGiWorldDraw* mode) override;

    void SetBasePoint(const AcGePoint3d& point) { m_ptBase = point; }
    void SetPoints(const AcGePoint2dArray& points);

private:
    AcGePoint3d m_ptBase;
    AcGePoint2dArray m_arrPoints;
};

class CVSDragVCurveJig : public AcEdJig {
public:
    CVSDragVCurveJig();
    ~CVSDragVCurveJig() override;

    void SetGradeFile(const ZDM::CZdmSjgFile& data) { m_sjgFile = data; }
    void SetSketchParams(const SketchParam& params) { m_sketchParams = params; }
    void SetDesignLine(CVSDesignLine* line) { m_pDesignLine = line; }
    // The window that owns the refusal's message box, and the list row shown
    // while dragging (both may be absent).
    void SetOwner(CWnd* owner) { m_pOwner = owner; }
    void SetRowShow(VCurveRowShow show) { m_showRow = std::move(show); }

    // Drags the curve of point index (its drawing point gcp, the design
    // line's origin) until a pick or a typed radius; the radius and the
    // curve's drawing points. False for a point that allows no curve (the
    // message box), a cancel, an empty answer or fewer than two points.
    bool DoDrag(int index, const AcGePoint3d& origin, const AcGePoint3d& gcp, double& radius,
                AcGePoint2dArray& points);
    // The curve of the point with the radius into m_arrPoints (the
    // reference point labels follow); false when no curve comes of it.
    bool RebuildCurve(double radius);

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

private:
    CVSDragVCurveEnt* m_pEnt = nullptr;
    AcGePoint2dArray m_arrPoints;
    AcGePoint3d m_ptBase;
    AcGePoint3d m_ptGcp;
    int m_nIndex = 0;
    double m_dDist = 0;
    // The distance sampled before, -1 at the start of each drag.
    double m_dLastDist = -1;
    double m_dMaxRadius = 0;
    SketchParam m_sketchParams;
    ZDM::CZdmSjgFile m_sjgFile;
    CVSDesignLine* m_pDesignLine = nullptr;
    CWnd* m_pOwner = nullptr;
    VCurveRowShow m_showRow;
};

} // namespace gradeworks::sketch

#pragma GCC visibility pop
