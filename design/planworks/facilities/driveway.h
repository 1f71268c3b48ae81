// Driveway openings across the strip between two parallel road edges: the
// outer edge opened over the width W, two side lines across to the inner
// edge and the inner edge's new corners rounded with the radius R, with the
// width and radius dimensions on "PP-COM". `planworks_crk` shows
// CDrawCRKDlg and draws after "确定" under one undo mark; a host BREAK or
// FILLET that did not do its work takes the drawing back to it.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/junctiontools/junctiondims.h"

#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "hostui/acui.h"

namespace planworks {

// (planworks_crk): arguments ignored; no value.
int DrivewayOpeningFn();

class CDrawCRKDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1022,
        IDC_WIDTH = 1004,
        IDC_RADIUS = 1100,
        IDC_DIM_RADII = 1101,
        IDC_DIM_WIDTH = 1102,
        IDC_CONFIRM = 1103,
        IDC_CLOSE = 1104,
        IDC_SLIDE = 1105
    };

    explicit CDrawCRKDlg(CWnd* parent = nullptr);

    double m_dRadius = 5;
    double m_dWidth = 10;
    BOOL m_bDimWidth = FALSE;
    BOOL m_bDimRadius = FALSE;

    // The picks and the fit: true when the opening fits between the edges.
    bool PickEdgesAndCentre(AcDbObjectIdArray& picked);
    // The picks, the geometry and the dimensions; whether it was drawn.
    bool DrawOpening();
    // The points at curve lengths s − d and s + d, s the length up to the
    // point.
    static void PointsAroundOnCurve(AcGePoint3d point, AcDbObjectId curve, double distance,
                                    AcGePoint3dArray& points);
    // The smaller distance along the curve from the point to its ends.
    static bool GetDistToNearerEnd(AcGePoint3d point, AcDbObjectId curve, double& distance);

protected:
    BOOL OnInitDialog() override;
    void OnConfirm();

private:
    CSuperEdit m_editWidth;
    CSuperEdit m_editRadius;
    AcDbObjectId m_inner, m_outer;
    AcGePoint3d m_centre, m_innerCentre;
    double m_dSpacing = 0;
    double m_dRoom = 0;
    CAliDimArray m_aliDims;
    CRadiuDimArray m_radiuDims;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
