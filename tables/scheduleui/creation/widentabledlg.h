// The dialog of the widening table (路面加宽表, kind 15) and the vertical
// curve table (竖曲线表, kind 14): the source file (a widening file ".jk" or
// workbook ".xls", or a design profile ".bgs") and the output settings. Both
// kinds store their settings under the one dialog, so each comes back in
// the other.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "ui/controls.h"

class CWidenTableDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CWidenTableDlg)
public:
    enum {
        IDD = 143,
        IDC_FILE_LABEL = 336,
        IDC_FILE = 1105,
        IDC_BROWSE = 1109,
        IDC_MODEL = 328,
        IDC_SINGLE_LAYOUT = 329,
        IDC_LAYOUTS = 330,
        IDC_WORD = 331,
        IDC_EXCEL = 332,
        IDC_DRAW_BORDER = 333,
        IDC_FRAME = 334,
        IDC_STYLE = 335,
    };
    enum DlgType : int { kWidenDlg = 0, kVCurveDlg = 1 };

    explicit CWidenTableDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    int m_eDlgType = kWidenDlg;
    int m_nDrawtype = 0;
    BOOL m_bDrawBorder = FALSE;
    int m_nBorderType = 3;
    CString m_strFilePath;

    CComboBox m_cbFrame;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    void OnOutputChanged();
    void OnFrameChanged();
    void OnStyle();
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
