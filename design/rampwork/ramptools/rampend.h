// CEndOfRampDesignDlg, "端部圆角": the rounded end where two edges meet at a
// ramp nose: an end arc of radius R keeping the clearances C1 and C2 from
// the two edges and two taper lines back to the edges over L1 and L2,
// optionally with the edges trimmed to the new shape.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"

#include "db/dbid.h"
#include "ge/point3d.h"

namespace rampwork::ramptools {

class CEndOfRampDesignDlg : public CAcUiDialog {
public:
    enum {
        IDD = 201,
        IDC_ADJUST_VIEW = 4,
        IDC_L1 = 202,
        IDC_L2 = 203,
        IDC_C1 = 204,
        IDC_C2 = 205,
        IDC_REFRESH = 206,
        IDC_OK = 207,
        IDC_CANCEL = 208,
        IDC_TRIM = 219,
        IDC_REVERSE = 243,
        IDC_R = 1040,
    };

    explicit CEndOfRampDesignDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The two edges and the picks on them, edge 1 first.
    void SetEdges(AcDbObjectId edge1, AcDbObjectId edge2, const AcGePoint3d& pick1, const AcGePoint3d& pick2);

    double m_C1 = 0, m_C2 = 0, m_L1 = 0, m_L2 = 0, m_R = 0;
    int m_trim = 0, m_reverse = 0;
    // The entities of the last design (null when none).
    AcDbObjectId m_arc, m_line1, m_line2;

    // Draws the end: the points of edge 1 and edge 2 under the arc's middle;
    // false, nothing of the attempt left, when it cannot be drawn (the
    // reason printed).
    bool DesignEnd(AcGePoint3d& onEdge1, AcGePoint3d& onEdge2);
    void LoadSettings();
    void SaveSettings();

    BOOL OnInitDialog() override;
    // Enter is the OK path; Esc and the close box the cancel path.
    void OnOK() override;
    void OnCancel() override;

protected:
    void OnOKButton();
    void OnRefresh();
    void OnCancelButton();
    void OnAdjustView();

private:
    void ReadControls();
    void WriteControls();
    void EraseResult();
    void TrimEdge(AcDbObjectId edge, const AcGePoint3d& at);

    AcDbObjectId m_edge[2];
    AcGePoint3d m_pick[2];
    bool m_drawn = false;

    DECLARE_MESSAGE_MAP()
};

// "ic_drawendmostarc": the two edges picked, then the dialog; RTNORM.
int DrawEndMostArcFn();

} // namespace rampwork::ramptools

#pragma GCC visibility pop
