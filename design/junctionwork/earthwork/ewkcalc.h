// Cut and fill of a junction earthwork area over its net: the volumes of
// each triangle (a triangle whose corners lie both above and below ground
// split at its zero line), the area's totals, the volume labels, the
// quantity table and the erase tool; and the recalculation choice dialog.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"
#include "hostui/acui.h"

namespace junctionwork {

// Heights (design minus natural) below this in size are 0.
inline constexpr double kEwkZeroHeight = 0.001;

// The cut and fill of a triangle of plan area `area` with the corner
// heights; the zero line's two ends when the heights change sign (false
// when they do not).
struct TriangleVolume {
    double cut = 0, fill = 0;
    bool mixed = false;
    AcGePoint3d zeroFrom, zeroTo;
};
TriangleVolume TriangleEarthwork(const AcGePoint3d (&vertices)[3], const double (&heights)[3]);
// The split of a triangle with one corner (A) of its own sign: kind 'w' (A
// in cut) or 't' (A in fill); the zero line drawn on "PP-TF-0L" under the
// area application (none when `app` is empty).
void SplitMixedTriangle(wchar_t kind, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, double hA,
                        double hB, double hC, double& cut, double& fill, const CString& app,
                        AcGePoint3d* zeroFrom = nullptr, AcGePoint3d* zeroTo = nullptr);
// The area's corner points at the triangle's three vertices.
bool FindTriangleCorners(AcDbObjectId triangle, const CString& app, AcDbObjectIdArray& corners,
                         AcGePoint3dArray& vertices);
// The volumes of the area's triangles ("WF", "TF") and its totals
// ("TotalWf", "TotalTf" on the boundary); false when the boundary has no
// area.
bool CalcCrosswayEarthwork(AcDbObjectId boundary);
// Labels of the computed triangles' volumes at their centroids.
void LabelEwkTriangles(const AcDbObjectIdArray& triangles);
// The label of a triangle's volumes.
CString EwkVolumeLabel(double cut, double fill);

class CTfSelectDlg : public CAcUiDialog {
public:
    enum { IDD = 212, IDC_NATURAL = 220, IDC_DESIGN = 219 };
    explicit CTfSelectDlg(CWnd* parent = nullptr);
    int m_nDesign = 1;
    int m_nNatural = 1;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
};

// "dljcktf_dim", "dljcktf_tj", "dljcktf_deletetools".
int EwkDimFn();
int EwkTableFn();
int EwkDeleteToolsFn();

} // namespace junctionwork

#pragma GCC visibility pop
