// "图面整理": which kinds of a junction's design results to erase, inside the
// junction, outside it in the current view, or both (resource 1010).
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"

namespace junctionwork {

class CClearDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CClearDlg)
public:
    enum {
        IDD = 1010,
        IDC_BOARDS = 1002,
        IDC_CONTOURS = 1003,
        IDC_CALCLINES = 1004,
        IDC_CORNERMARKS = 1005,
        IDC_CORNERLABELS = 1006,
        IDC_CONTROLPOINTS = 1007,
        IDC_INSIDE = 1013,
        IDC_OUTSIDE = 1014,
        IDC_RANGE_VIEW = 1015,
        IDC_RANGE_SCREEN = 1016,
        IDC_SURFACE = 1017,
    };

    // Without a resource instance the module's own template is used.
    explicit CClearDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    BOOL m_bInside = FALSE;
    BOOL m_bOutside = TRUE;
    BOOL m_bBoards = TRUE;
    BOOL m_bContours = TRUE;
    BOOL m_bCalcLines = TRUE;
    BOOL m_bCornerMarks = FALSE;
    BOOL m_bCornerLabels = FALSE;
    BOOL m_bControlPoints = FALSE;
    BOOL m_bSurface = TRUE;
    int m_nRange = 0; // 0 the current view, 1 on the screen
    // The kind bits of the checked kinds, set by OK.
    int m_nKinds = 0;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateEnabling();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()
};

} // namespace junctionwork

#pragma GCC visibility pop
