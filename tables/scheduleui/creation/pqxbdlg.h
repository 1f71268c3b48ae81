// The dialog of the horizontal curve table (平曲线表, kind 2) and the
// interchange curve table (立交曲线表, kind 3): where the road's alignment
// comes from (an intersection point file, or a picked centre line), the
// stake range and the output settings. Its name "reporttables::CPqxbDlg" is
// the report module's curve table dialog's too: the two share their stored
// position and settings.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"

#include "hostui/acui.h"
#include "ui/controls.h"

namespace scheduleui {

class CPqxbDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CPqxbDlg)
public:
    enum {
        IDD = 136,
        IDC_FROM_FILE = 219,
        IDC_BROWSE = 220,
        IDC_FROM_DRAWING = 221,
        IDC_PICK = 222,
        IDC_FRAME = 236,
        IDC_START = 242,
        IDC_END = 243,
        IDC_DRAW_BORDER = 265,
        IDC_STYLE = 266,
        IDC_MODEL = 267,
        IDC_SINGLE_LAYOUT = 268,
        IDC_LAYOUTS = 269,
        IDC_WORD = 270,
        IDC_EXCEL = 271,
        IDC_FILE = 2004,
    };
    enum TableKind : int { kHorizontalCurves = 0, kInterchangeCurves = 1 };

    explicit CPqxbDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    int m_nTableKind = kHorizontalCurves;
    CString m_strFilePath;
    CString m_strStartStake = L"0";
    CString m_strEndStake = L"0";
    int m_nGetDataType = 1;
    int m_nBorderType = 3;
    int m_nDrawtype = 0;
    BOOL m_bDrawBorder = FALSE;
    // The current range (after OK the accepted one) and the road's own.
    double m_dMinStake = 0.0;
    double m_dMaxStake = 0.0;
    double m_dRoadMinStake = 0.0;
    double m_dRoadMaxStake = 0.0;
    CBrokenChain m_BrokenChain;
    CString m_strRoadName;
    CString m_strStakeCode;

    CComboBox m_cbFrame;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFromFile();
    void OnFromDrawing();
    void OnBrowse();
    void OnPick();
    void OnOutputChanged();
    void OnFrameChanged();
    void OnStyle();
    DECLARE_MESSAGE_MAP()

private:
    void EnableSource(bool file);
    // The range of the file's curve units; nothing changes when it does not
    // read.
    void ReadRangeFromFile();
    // The current and the road's range, the texts from the current one.
    void SetRange(double first, double last);
    void StoreSettings();
};

} // namespace scheduleui

#pragma GCC visibility pop
