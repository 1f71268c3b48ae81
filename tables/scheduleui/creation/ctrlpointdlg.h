// The road control point coordinate table (道路控制点坐标表, kind 16): the
// road nodes the user selects (block references of "DLVR" numbered by their
// "RJCDBH" data), each with its survey and drawing coordinates and the
// design elevation of the nearest road, and the dialog of its output
// settings, stored under "VORL::CCtrlPointDlg".
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/ctrlpnttable.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "ui/controls.h"

class CCtrlPointDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CCtrlPointDlg)
public:
    enum {
        IDD = 148,
        IDC_MODEL = 359,
        IDC_SINGLE_LAYOUT = 360,
        IDC_LAYOUTS = 361,
        IDC_WORD = 362,
        IDC_EXCEL = 363,
        IDC_DRAW_BORDER = 364,
        IDC_FRAME = 365,
        IDC_STYLE = 366,
    };

    explicit CCtrlPointDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    int m_nDrawtype = 0;
    BOOL m_bDrawBorder = FALSE;
    int m_nBorderType = 3;

    CComboBox m_cbFrame;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnOutputChanged();
    void OnFrameChanged();
    void OnStyle();
    DECLARE_MESSAGE_MAP()
};

namespace scheduleui {

// The design elevation of the road whose centre line (a curve passing the
// filter) passes nearest to the point, at the station of its nearest point,
// from the road's "<project folder>\<code>.bgs", on a vertical curve the
// curve's; 0 without such a curve, stake code or file. The view is
// panned to show the point.
double GetDesignElevationAt(const AcGePoint3d& point, const resbuf* roadFilter);

// The rows of the nodes, each inserted before the rows gathered so far (so
// the last node comes first); a node that does not open as a block
// reference gives none. Number, survey easting and northing, drawing x and
// y, design elevation ("%.6f").
void GatherCtrlPntRows(const AcDbObjectIdArray& nodes, CtrlPntArray& rows);

} // namespace scheduleui

#pragma GCC visibility pop
