// The dialog of the slope area table (边坡面积表, kind 7): the road's
// earthwork result file (".ewk"), the stake range within its records,
// slope-face or projected areas, and the output settings, stored under
// "VORL::CSideSlopeAreaTableDlg". In the module's namespace, beside the
// report module's class of that name.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"

#include "hostui/acui.h"
#include "ui/controls.h"

namespace scheduleui {

class CSideSlopeAreaTableDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CSideSlopeAreaTableDlg)
public:
    enum {
        IDD = 142,
        IDC_FILE = 1215,
        IDC_BROWSE = 1109,
        IDC_START = 1106,
        IDC_END = 1107,
        IDC_SLOPE_FACE = 326,
        IDC_PROJECTED = 327,
        IDC_MODEL = 1103,
        IDC_SINGLE_LAYOUT = 1104,
        IDC_LAYOUTS = 1105,
        IDC_WORD = 1111,
        IDC_EXCEL = 1112,
        IDC_DRAW_BORDER = 1116,
        IDC_FRAME = 236,
        IDC_STYLE = 1274,
    };
    enum CountType : int { kSlopeFaceArea = 0, kProjectedArea = 1 };

    explicit CSideSlopeAreaTableDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CString m_strStakeCode;
    CBrokenChain m_BrokenChain;
    CString m_strFilePath;
    HDM::CEwkDataArray m_arrEwk;
    // The records' smallest and largest stake; after "绘制" the chosen range.
    double m_dFirstStake = 0.0;
    double m_dLastStake = 0.0;
    CString m_strStartStake;
    CString m_strEndStake;
    int m_nCountType = kSlopeFaceArea;
    int m_nDrawType = 0;
    BOOL m_bDrawBorder = TRUE;
    int m_nBorderType = 3;

    CComboBox m_cbFrame;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    void OnOutputChanged();
    void OnFrameChanged();
    void OnStyle();
    LRESULT OnAcadKeepFocus(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void ShowRange();
};

} // namespace scheduleui

#pragma GCC visibility pop
