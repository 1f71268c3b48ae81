// The dialog of the earthwork calculation table (土方统计表, kind 1): the
// road's earthwork result file (".ewk"), the stake range within its records,
// the statistics table wanted, the per-kilometre subtotals, the clearing
// counted by fill and cut sections, and the output settings, stored under
// "VORLEWKTBLDLG".
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"

#include "hostui/acui.h"
#include "ui/controls.h"

class CEwkTblDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CEwkTblDlg)
public:
    enum {
        IDD = 133,
        IDC_FILE = 1105,
        IDC_BROWSE = 1109,
        IDC_START = 1106,
        IDC_END = 1107,
        IDC_PER_KM = 1101,
        IDC_CLEARING = 1114,
        IDC_KIND = 1102,
        IDC_MODEL = 1103,
        IDC_SINGLE_LAYOUT = 1104,
        IDC_LAYOUTS = 1108,
        IDC_WORD = 1111,
        IDC_EXCEL = 1112,
        IDC_DRAW_BORDER = 1116,
        IDC_FRAME = 1100,
        IDC_STYLE = 1110,
    };
    // The statistics table that counts the clearing.
    static constexpr int kClearingTable = 7;

    explicit CEwkTblDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CString m_strStakeCode;
    CBrokenChain m_BrokenChain;
    CString m_strFilePath;
    HDM::CEwkDataArray m_arrEwk;
    // The records' smallest and largest stake; after "绘制" the chosen range.
    double m_dFirstStake = 0.0;
    double m_dLastStake = 0.0;
    CString m_strStartStake = L"0";
    CString m_strEndStake = L"0";
    int m_nTableKind = 0;
    BOOL m_bStatPerKm = FALSE;
    BOOL m_bClearingBySection = FALSE;
    int m_nDrawType = 0;
    BOOL m_bDrawBorder = FALSE;
    int m_nBorderType = 3;

    CComboBox m_cbKind;
    CComboBox m_cbFrame;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnBrowse();
    void OnKindChanged();
    void OnOutputChanged();
    void OnFrameChanged();
    void OnStyle();
    DECLARE_MESSAGE_MAP()

private:
    // The records of the file and their stake range; false, nothing
    // changed, for a missing file or one without records.
    bool LoadEwkFile();
    void ShowRange();
};

#pragma GCC visibility pop
